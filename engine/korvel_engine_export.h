#pragma once

#include <QtCore/qglobal.h>

#if defined(KORVEL_ENGINE_BUILD)
#define KORVEL_ENGINE_EXPORT Q_DECL_EXPORT
#else
#define KORVEL_ENGINE_EXPORT Q_DECL_IMPORT
#endif
