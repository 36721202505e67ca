#pragma once

#include "korvel_engine_export.h"

#include "channel_messenger.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace QCoro { template<typename T> class Task; }

// A named channel end. Both sides hold one with the same name: the host registers a handler,
// the application invokes methods on it.
class KORVEL_ENGINE_EXPORT MethodChannel {
public:
    MethodChannel(ChannelMessenger *messenger, QString name);

    const QString &name() const { return m_name; }

    void setMethodCallHandler(ChannelMessenger::Handler handler);
    void invokeMethod(const QString &method, const QVariant &arguments, ChannelMessenger::Reply reply) const;

    // The coroutine form of invokeMethod; resolves "not implemented" when the messenger is gone.
    QCoro::Task<MethodResult> call(const QString &method, const QVariant &arguments = {}) const;

private:
    QPointer<ChannelMessenger> m_messenger;
    QString m_name;
};
