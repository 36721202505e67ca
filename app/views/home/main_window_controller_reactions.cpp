// Reaction toggles of the channel and conversation lists.
#include "views/home/main_window_controller.h"

#include "providers/dm_provider.h"
#include "providers/message_provider.h"
#include "services/recent_emojis_service.h"

#include <QJSValue>

namespace {

std::optional<qint64> reactionMessageId(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Message>())
        return value.value<Message>().id;
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QVariantMap>())
        v = v.toMap().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 id = v.toString().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

void MainWindowController::reactToMessage(const QVariant &message, const QString &emoji, bool add)
{
    const std::optional<qint64> id = reactionMessageId(message);
    if (!id || !m_mounted || emoji.trimmed().isEmpty())
        return;
    // Removals count as use too: the emoji was reached for.
    startDetached(RecentEmojisService::recordReaction(emoji));
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(reactToMessageTask(*id, emoji, add)));
}

QCoro::Task<bool> MainWindowController::reactToMessageTask(qint64 messageId, QString emoji, bool add)
{
    if (!m_mounted)
        co_return false;
    const Life l = life();
    MessageProvider *store = m_messageProvider;
    // The store has put the last confirmed reactions back; it names the refusal.
    // Named first: the compiler mishandles a task made inside a conditional that is awaited.
    QCoro::Task<bool> request = add ? store->addReaction(messageId, emoji) : store->removeReaction(messageId, emoji);
    const bool ok = co_await std::move(request);
    if (!ok && alive(l))
        failureToast(store->error());
    co_return ok;
}

void MainWindowController::reactToDmMessage(const QVariant &message, const QString &emoji, bool add)
{
    const std::optional<qint64> id = reactionMessageId(message);
    if (!id || !m_mounted || emoji.trimmed().isEmpty())
        return;
    startDetached(RecentEmojisService::recordReaction(emoji));
    DmProvider *store = m_dmProvider;
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
        add ? store->addReaction(*id, emoji) : store->removeReaction(*id, emoji)));
}
