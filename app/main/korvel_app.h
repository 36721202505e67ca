#pragma once

#include "korvel_app_export.h"

#include <QStringList>

class Engine;

// The application's one entry: the host calls it with its engine and the command-line
// arguments (without the program name) and returns its result as the exit code.
KORVEL_APP_EXPORT int korvelAppRun(Engine &engine, const QStringList &arguments);

// The start-up's settings step: applies `--server` (else KORVEL_SERVER) to the settings and
// reports every refused setting, one "[Main] " log line each. Returns the same short lines for
// the home view.
KORVEL_APP_EXPORT QStringList applyLaunchSettings(const QStringList &arguments);
