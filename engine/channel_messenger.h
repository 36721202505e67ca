#pragma once

#include "korvel_engine_export.h"

#include "method_call.h"
#include "method_result.h"

#include <QHash>
#include <QObject>
#include <functional>

// Routes method calls to the handler registered for a channel name. Calls are always
// delivered on a later turn of the event loop, so a caller never re-enters its handler.
class KORVEL_ENGINE_EXPORT ChannelMessenger : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(MethodResult)>;
    using Handler = std::function<void(const MethodCall &, Reply)>;

    explicit ChannelMessenger(QObject *parent = nullptr);

    // An empty handler removes the channel's handler.
    void setHandler(const QString &channel, Handler handler);
    bool hasHandler(const QString &channel) const;

    // `reply` runs exactly once on the event loop: with the handler's answer, or with
    // "not implemented" when nobody handles the channel.
    void send(const QString &channel, MethodCall call, Reply reply);

private:
    QHash<QString, Handler> m_handlers;
};
