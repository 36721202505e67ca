#pragma once

#include "korvel_app_export.h"
#include "models/dm_conversation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

// How the direct-message store orders its conversations and takes in a conversation list from
// the server without losing what it learned locally (a newer message, a read checkpoint, a
// conversation the server does not list yet).
namespace DmConversationMerge {

// What the merge needs to know of the store.
struct Context {
    qint64 currentUserId = 0; // 0: nobody signed in
    std::optional<qint64> activePartnerId;
    QSet<qint64> checkpointedPartners;
    QHash<qint64, qint64> lastReadByPartner;
};

// The last message's time, else the conversation's last-message time, else none.
KORVEL_APP_EXPORT std::optional<Timestamp> knownTime(const DmConversation &conversation);
// knownTime, the epoch when unknown.
KORVEL_APP_EXPORT Timestamp activityTime(const DmConversation &conversation);
// Whether the signed-in user (id above 0) wrote the message, by its author id or author record.
KORVEL_APP_EXPORT bool sentBy(const Message &message, qint64 userId);

// Newest activity first; equal times put the smaller partner id first.
KORVEL_APP_EXPORT void sortConversations(QList<DmConversation> &conversations);

// The server's conversations (in its order) merged with the local ones, then every local
// conversation the server did not list, all sorted. A partner listed twice is taken once.
KORVEL_APP_EXPORT QList<DmConversation> merge(const QList<DmConversation> &server, const QList<DmConversation> &local,
                                              const Context &context);

} // namespace DmConversationMerge
