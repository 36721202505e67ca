#include "providers/reaction_mutations.h"

#include "services/api_client.h"

#include <QCoroSignal>
#include <QPointer>

namespace {
bool sameQueuedReaction(const MessageReaction &r, qint64 userId, const QString &identity)
{
    return r.userId == userId && CustomEmoji::reactionKey(r.emoji) == identity;
}

std::optional<MessageReaction> firstQueuedReaction(const QList<MessageReaction> &reactions, qint64 userId, const QString &identity)
{
    for (const MessageReaction &r : reactions) {
        if (sameQueuedReaction(r, userId, identity))
            return r;
    }
    return std::nullopt;
}
} // namespace

ReactionMutations::ReactionMutations(QObject *parent) : ReactionMutations(Send(), parent) {}

ReactionMutations::ReactionMutations(Send send, QObject *parent)
    : QObject(parent), m_send(send ? std::move(send) : Send(&ReactionMutations::sendThroughApi))
{
}

ReactionMutations::~ReactionMutations()
{
    clear();
}

QCoro::Task<std::pair<int, QJsonObject>> ReactionMutations::sendThroughApi(bool add, QString path, QString emoji)
{
    const QJsonValue body(QJsonObject{{QStringLiteral("emoji"), emoji}});
    ApiResponse response;
    if (add) {
        response = co_await ApiClient::post(path, body);
    } else {
        // The query value is percent-encoded by the address builder ("+" and "#" survive).
        const ApiQueryParams query{{QStringLiteral("emoji"), emoji}};
        response = co_await ApiClient::del(path, body, query);
    }
    co_return std::pair<int, QJsonObject>(response.statusCode(), response.json());
}

QCoro::Task<bool> ReactionMutations::set(bool wanted, QString emoji, qint64 messageId, QString path, Find find, qint64 userId,
                                         Write write)
{
    if (userId <= 0 || messageId <= 0 || emoji.trimmed().isEmpty())
        co_return false;
    const ReactionQueueKey key = ReactionQueueKey::of(emoji, messageId, userId);
    const std::optional<Message> found = find ? find() : std::nullopt;
    std::shared_ptr<Pending> entry = m_pending.value(key);
    if (!entry) {
        entry = std::make_shared<Pending>();
        if (found)
            entry->serverReaction = firstQueuedReaction(found->reactions, userId, key.identity);
        entry->localReaction.userId = userId;
        entry->localReaction.emoji = emoji;
        m_pending.insert(key, entry);
        m_order.append(key);
    }
    entry->wanted = wanted;
    entry->emoji = emoji;
    entry->path = path;
    entry->find = find;
    entry->write = write;
    const int version = ++entry->version;
    auto waiter = std::make_shared<Waiter>();
    entry->waiters.emplace(version, waiter);
    if (found && write)
        write(overlay(*found));
    if (!entry->draining) {
        entry->draining = true;
        drain(key, entry, m_epoch);
    }
    QPointer<ReactionMutations> self(this);
    while (!waiter->result && self)
        co_await qCoro(this, &ReactionMutations::waitersSettled);
    co_return waiter->result.value_or(false);
}

QCoro::Task<void> ReactionMutations::drain(ReactionQueueKey key, std::shared_ptr<Pending> entry, int epoch)
{
    QPointer<ReactionMutations> self(this);
    for (;;) {
        if (!self || m_epoch != epoch || m_pending.value(key) != entry)
            co_return;
        const int version = entry->version;
        const bool wanted = entry->wanted;
        const QString emoji = entry->emoji;
        const QString path = entry->path;
        const std::pair<int, QJsonObject> answer = co_await m_send(wanted, path, emoji);
        if (!self || m_epoch != epoch || m_pending.value(key) != entry)
            co_return;
        const bool ok = answer.first >= 200 && answer.first < 300;
        if (ok) {
            if (!wanted) {
                entry->serverReaction.reset();
            } else {
                entry->serverReaction = entry->localReaction;
                if (answer.second.value(QStringLiteral("emoji")).isString()) {
                    const MessageReaction served = MessageReaction::fromJson(answer.second);
                    if (sameQueuedReaction(served, key.userId, key.identity))
                        entry->serverReaction = served;
                }
            }
        }
        for (auto it = entry->waiters.begin(); it != entry->waiters.end() && it->first <= version;) {
            it->second->result = ok;
            it = entry->waiters.erase(it);
        }
        emit waitersSettled();
        if (!self || m_epoch != epoch || m_pending.value(key) != entry)
            co_return;
        if (entry->version != version)
            continue;
        m_pending.remove(key);
        m_order.removeOne(key);
        if (const std::optional<Message> message = entry->find ? entry->find() : std::nullopt) {
            QList<MessageReaction> reactions;
            for (const MessageReaction &r : message->reactions) {
                if (!sameQueuedReaction(r, key.userId, key.identity))
                    reactions.append(r);
            }
            if (entry->serverReaction)
                reactions.append(*entry->serverReaction);
            Message::Changes changes;
            changes.reactions = reactions;
            if (entry->write)
                entry->write(overlay(message->copyWith(changes)));
        }
        co_return;
    }
}

Message ReactionMutations::overlay(const Message &message, bool observe)
{
    std::optional<QList<MessageReaction>> reactions;
    for (const ReactionQueueKey &key : std::as_const(m_order)) {
        if (key.messageId != message.id)
            continue;
        const std::shared_ptr<Pending> &entry = m_pending[key];
        if (!reactions)
            reactions = message.reactions;
        if (observe)
            entry->serverReaction = firstQueuedReaction(*reactions, key.userId, key.identity);
        reactions->removeIf([&](const MessageReaction &r) { return sameQueuedReaction(r, key.userId, key.identity); });
        if (entry->wanted)
            reactions->append(entry->serverReaction.value_or(entry->localReaction));
    }
    if (!reactions)
        return message;
    Message::Changes changes;
    changes.reactions = *reactions;
    return message.copyWith(changes);
}

void ReactionMutations::clear()
{
    ++m_epoch;
    const auto pending = std::exchange(m_pending, {});
    m_order.clear();
    for (const std::shared_ptr<Pending> &entry : pending) {
        for (auto &[version, waiter] : entry->waiters)
            waiter->result = false;
        entry->waiters.clear();
    }
    emit waitersSettled();
}
