#pragma once

#include "korvel_app_export.h"
#include "method_result.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

class Engine;

// One of the host program's channels as the app calls it. Every call resolves; with no host
// (tests, a plain run) it resolves "not implemented", which callers treat as a failed call.
class KORVEL_APP_EXPORT HostCallChannel {
public:
    using Caller = std::function<QCoro::Task<MethodResult>(QString method, QVariant arguments)>;

    explicit HostCallChannel(QString name) : m_name(std::move(name)) {}

    QCoro::Task<MethodResult> call(QString method, QVariant arguments) const;
    // Calls through the engine's messenger from now on.
    void attach(Engine &engine);
    // Tests answer calls themselves; an empty caller detaches.
    void setCaller(Caller caller) { m_caller = std::move(caller); }

private:
    QString m_name;
    Caller m_caller;
};
