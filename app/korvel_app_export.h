#pragma once

#include <QtCore/qglobal.h>

#if defined(KORVEL_APP_BUILD)
#define KORVEL_APP_EXPORT Q_DECL_EXPORT
#else
#define KORVEL_APP_EXPORT Q_DECL_IMPORT
#endif
