#include "channel_messenger.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <memory>

ChannelMessenger::ChannelMessenger(QObject *parent) : QObject(parent) {}

void ChannelMessenger::setHandler(const QString &channel, Handler handler)
{
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool ChannelMessenger::hasHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

void ChannelMessenger::send(const QString &channel, MethodCall call, Reply reply)
{
    QPointer<ChannelMessenger> self(this);
    QTimer::singleShot(0, this, [self, channel, call = std::move(call), reply = std::move(reply)]() mutable {
        if (!self)
            return;
        const auto it = self->m_handlers.constFind(channel);
        if (it == self->m_handlers.constEnd()) {
            if (reply)
                reply(MethodResult::notImplemented());
            return;
        }
        // The handler may answer later; the guard makes a second answer a no-op.
        auto answered = std::make_shared<bool>(false);
        Reply once = [answered, reply = std::move(reply)](MethodResult result) {
            if (*answered)
                return;
            *answered = true;
            if (reply)
                reply(std::move(result));
        };
        const Handler handler = *it; // a copy: the handler may replace itself
        try {
            handler(call, once);
        } catch (const std::exception &e) {
            qDebug() << "[ChannelMessenger] handler of" << channel << "threw:" << e.what();
            once(MethodResult::error(QStringLiteral("handler_exception"), QString::fromUtf8(e.what())));
        }
    });
}
