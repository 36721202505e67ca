#pragma once

#include "korvel_app_export.h"
#include "method_result.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

class Engine;

// The host program's input channel ("com.korvel.windows/input"): clipboard reads and writes.
// Every call resolves; with no host (tests, a plain run) it resolves "not implemented", which
// callers treat as a failed call.
class KORVEL_APP_EXPORT InputChannel {
public:
    static inline const QString name = QStringLiteral("com.korvel.windows/input");
    using Caller = std::function<QCoro::Task<MethodResult>(QString method, QVariant arguments)>;

    static QCoro::Task<MethodResult> call(QString method, QVariant arguments = {});
    // Calls through the engine's messenger from now on.
    static void attach(Engine &engine);
    // Tests answer calls themselves; an empty caller detaches.
    static void setCaller(Caller caller);
};
