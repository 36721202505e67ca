#include "providers/dm_conversation_merge.h"

#include <algorithm>

namespace DmConversationMerge {

std::optional<Timestamp> knownTime(const DmConversation &conversation)
{
    if (conversation.lastMessage)
        return conversation.lastMessage->createdAt;
    return conversation.lastMessageAt;
}

Timestamp activityTime(const DmConversation &conversation)
{
    return knownTime(conversation).value_or(Timestamp());
}

bool sentBy(const Message &message, qint64 userId)
{
    return userId > 0 && (message.userId == userId || (message.user && message.user->id == userId));
}

void sortConversations(QList<DmConversation> &conversations)
{
    // Keys taken once, so the comparator reads nothing that could change.
    QList<std::pair<Timestamp, qsizetype>> keys;
    keys.reserve(conversations.size());
    for (qsizetype i = 0; i < conversations.size(); ++i)
        keys.append({activityTime(conversations[i]), i});
    std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return conversations[a.second].partnerId < conversations[b.second].partnerId;
    });
    QList<DmConversation> sorted;
    sorted.reserve(conversations.size());
    for (const auto &key : std::as_const(keys))
        sorted.append(std::move(conversations[key.second]));
    conversations = std::move(sorted);
}

namespace {

DmConversation mergeOne(const DmConversation &server, const DmConversation *local, const Context &context)
{
    const bool own = (server.lastMessage && sentBy(*server.lastMessage, context.currentUserId))
                     || (local && local->lastMessage && context.currentUserId > 0
                         && local->lastMessage->userId == context.currentUserId);
    const bool readByCheckpoint = context.checkpointedPartners.contains(server.partnerId)
                                  && (!server.lastMessage
                                      || server.lastMessage->id <= context.lastReadByPartner.value(server.partnerId, 0));
    const std::optional<Timestamp> localTime = local ? knownTime(*local) : std::nullopt;
    const std::optional<Timestamp> serverTime = knownTime(server);
    const bool localNewer = localTime && (!serverTime || *serverTime < *localTime);
    const bool localCaughtUp = local && local->unreadCount == 0 && localTime && serverTime && !(*localTime < *serverTime);

    DmConversation merged = server;
    if (context.activePartnerId == server.partnerId || own || readByCheckpoint || localCaughtUp)
        merged.unreadCount = 0;
    else if (localNewer)
        merged.unreadCount = std::max(server.unreadCount, local->unreadCount);
    if (!local)
        return merged;
    if (!merged.recipient)
        merged.recipient = local->recipient; // a list without the record keeps the known one
    if (localNewer) {
        if (local->lastMessage)
            merged.lastMessage = local->lastMessage;
        if (local->lastMessageAt)
            merged.lastMessageAt = local->lastMessageAt;
    }
    return merged;
}

} // namespace

QList<DmConversation> merge(const QList<DmConversation> &server, const QList<DmConversation> &local, const Context &context)
{
    QHash<qint64, qsizetype> localIndex;
    localIndex.reserve(local.size());
    for (qsizetype i = 0; i < local.size(); ++i)
        localIndex.insert(local[i].partnerId, i);

    QList<DmConversation> merged;
    merged.reserve(server.size() + local.size());
    QSet<qint64> listed;
    listed.reserve(server.size());
    for (const DmConversation &fresh : server) {
        if (listed.contains(fresh.partnerId))
            continue;
        listed.insert(fresh.partnerId);
        const auto at = localIndex.constFind(fresh.partnerId);
        merged.append(mergeOne(fresh, at == localIndex.cend() ? nullptr : &local[*at], context));
    }
    for (const DmConversation &held : local) {
        if (!listed.contains(held.partnerId))
            merged.append(held);
    }
    sortConversations(merged);
    return merged;
}

} // namespace DmConversationMerge
