#pragma once

#include "korvel_app_export.h"
#include "models/forum_post_link.h"
#include "models/group_link.h"
#include "models/voice_channel_invite.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// A link to an event, or to its feedback page for one session.
struct KORVEL_APP_EXPORT EventEmbedLink {
    qint64 eventId = 0;
    bool isFeedback = false;
    std::optional<qint64> sessionId; // only on feedback links
    bool operator==(const EventEmbedLink &) const = default;
};

// One preview card below a message body, in the order the cards are shown.
struct KORVEL_APP_EXPORT EmbedCard {
    enum class Kind { AcademyInvite, Academy, Event, Group, VoiceInvite, ForumPost };
    Kind kind = Kind::AcademyInvite;
    QString inviteCode;     // AcademyInvite
    qint64 academyId = 0;   // Academy
    EventEmbedLink event;   // Event
    GroupLink group;        // Group: id 0 for an invite code without a group
    VoiceChannelInvite voiceInvite;
    ForumPostLink forumPost;
    bool operator==(const EmbedCard &) const = default;
};

// The links in message content that get preview cards: six extractors, each with a quick
// substring filter and a cache of its last 1,000 contents, and the card list built from them.
// Content is the markup as stored, before formatting. UI thread only.
class KORVEL_APP_EXPORT EmbedLinks {
public:
    static constexpr qsizetype kCacheBound = 1000;

    static QList<QString> extractInviteCodes(const QString &content);
    static QList<qint64> extractAcademyIds(const QString &content);
    static QList<EventEmbedLink> extractEventLinks(const QString &content);
    static QList<GroupLink> extractGroupLinks(const QString &content);
    static QList<VoiceChannelInvite> extractVoiceInvites(const QString &content);
    // At most three.
    static QList<ForumPostLink> extractForumPostLinks(const QString &content);

    // Invite codes, academies, events, groups, voice invites, forum posts, in that order.
    static QList<EmbedCard> buildEmbedCards(const QString &content);

    // A query after "?": trailing . , ! ? ; : ) ] cut, pairs split at "&", "+" read as a space,
    // percent escapes decoded, a later key replacing an earlier one. None when any piece does
    // not decode.
    static std::optional<QHash<QString, QString>> decodeQuery(QStringView query);

    static void clearCaches();
    // Entries held by all six caches together; for tests.
    static qsizetype cachedEntries();
};
