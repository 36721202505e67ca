#include "method_channel.h"

#include <QCoroSignal>
#include <QCoroTask>

MethodChannel::MethodChannel(ChannelMessenger *messenger, QString name)
    : m_messenger(messenger), m_name(std::move(name))
{
}

void MethodChannel::setMethodCallHandler(ChannelMessenger::Handler handler)
{
    if (m_messenger)
        m_messenger->setHandler(m_name, std::move(handler));
}

void MethodChannel::invokeMethod(const QString &method, const QVariant &arguments, ChannelMessenger::Reply reply) const
{
    if (!m_messenger) {
        if (reply)
            reply(MethodResult::notImplemented());
        return;
    }
    m_messenger->send(m_name, MethodCall{method, arguments}, std::move(reply));
}

namespace {
// Carries one answer from the callback world into a coroutine.
class PendingReply : public QObject {
    Q_OBJECT
public:
    std::optional<MethodResult> result;
    void resolve(MethodResult r)
    {
        result = std::move(r);
        emit resolved();
    }
Q_SIGNALS:
    void resolved();
};
} // namespace

QCoro::Task<MethodResult> MethodChannel::call(const QString &method, const QVariant &arguments) const
{
    if (!m_messenger)
        co_return MethodResult::notImplemented();
    auto pending = std::make_unique<PendingReply>();
    QPointer<PendingReply> guard(pending.get());
    invokeMethod(method, arguments, [guard](MethodResult r) {
        if (guard)
            guard->resolve(std::move(r));
    });
    // The messenger answers on a later turn, so the signal cannot fire before we wait on it.
    co_await qCoro(pending.get(), &PendingReply::resolved);
    co_return std::move(*pending->result);
}

#include "method_channel.moc"
