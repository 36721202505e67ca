// The link a kind is kept as while it waits for its handler, and its debounce key.
#include "services/deep_link_service.h"

#include <QUrl>

namespace {

using LinkKind = ParsedLink::Kind;

QString encodedLinkPart(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString idText(qint64 id)
{
    return QString::number(id);
}

QString optionalIdText(const std::optional<qint64> &id)
{
    return QString::number(id.value_or(0));
}

QString storedTeachingLink(const TeachingLink &t)
{
    if (t.feedback && t.eventId.value_or(0) >= 1) {
        QString link = QStringLiteral("korvel://events/") + idText(*t.eventId) + QStringLiteral("/feedback");
        if (t.sessionId.value_or(0) >= 1)
            link += QStringLiteral("?session=") + idText(*t.sessionId);
        return link;
    }
    if (t.academyId <= 0) {
        const QString tab = t.tab == 2 ? QStringLiteral("?tab=review") : t.tab == 1 ? QStringLiteral("?tab=homework") : QString();
        return QStringLiteral("korvel://teaching") + tab;
    }
    if (t.feedback)
        return QStringLiteral("korvel://academies/") + idText(t.academyId) + QStringLiteral("/feedback");
    QStringList parts;
    if (t.groupId.value_or(0) > 0)
        parts.append(QStringLiteral("group_id=") + idText(*t.groupId));
    if (t.tab >= 1 && t.tab <= 3) {
        static const char *const tabs[] = {"review", "roster", "grades"};
        parts.append(QStringLiteral("tab=") + QLatin1StringView(tabs[t.tab - 1]));
    }
    QString link = QStringLiteral("korvel://academies/") + idText(t.academyId) + QStringLiteral("/teaching");
    if (!parts.isEmpty())
        link += u'?' + parts.join(u'&');
    return link;
}

} // namespace

QString DeepLinkService::storedLinkFor(const ParsedLink &link)
{
    switch (link.kind) {
    case LinkKind::academyInvite:
        return QStringLiteral("korvel://invite/") + encodedLinkPart(link.code);
    case LinkKind::userInvite:
        return QStringLiteral("korvel://join/") + encodedLinkPart(link.code);
    case LinkKind::gift:
        return QStringLiteral("korvel://gift/") + encodedLinkPart(link.code);
    case LinkKind::event:
        return QStringLiteral("korvel://events/") + idText(link.id);
    case LinkKind::academy:
        return QStringLiteral("korvel://academy/") + idText(link.id);
    case LinkKind::channel:
        return QStringLiteral("korvel://channels/") + idText(link.id);
    case LinkKind::voiceInvite: {
        const VoiceChannelInvite &v = link.voiceInvite;
        QString out = QStringLiteral("korvel://academy/") + idText(v.academyId) + QStringLiteral("/channels/") + idText(v.channelId);
        if (!v.invite.value_or(QString()).isEmpty())
            out += QStringLiteral("?invite=") + encodedLinkPart(*v.invite);
        return out;
    }
    case LinkKind::group: {
        const GroupLink &g = link.group;
        if (g.groupId < 1)
            return QStringLiteral("korvel://group-invites/") + encodedLinkPart(g.inviteCode);
        QString out = QStringLiteral("korvel://groups/") + idText(g.groupId);
        if (!g.inviteCode.isEmpty())
            out += QStringLiteral("?invite=") + encodedLinkPart(g.inviteCode);
        return out;
    }
    case LinkKind::message:
        return QStringLiteral("korvel://channels/") + idText(link.message.channelId) + QStringLiteral("/messages/")
               + idText(link.message.messageId);
    case LinkKind::forumPost: {
        const ForumPostLink &p = link.forumPost;
        QString out = QStringLiteral("korvel://channels/") + idText(p.channelId) + QStringLiteral("/posts/") + idText(p.postId);
        if (p.replyId.value_or(0) >= 1)
            out += QStringLiteral("?reply=") + idText(*p.replyId);
        return out;
    }
    case LinkKind::teaching:
        return storedTeachingLink(link.teaching);
    case LinkKind::none:
    case LinkKind::signInCallback:
        break;
    }
    return {};
}

QString DeepLinkService::debounceKeyFor(const ParsedLink &link)
{
    const QChar sep = u':';
    switch (link.kind) {
    case LinkKind::academyInvite:
        return QStringLiteral("invite:") + link.code;
    case LinkKind::userInvite:
        return QStringLiteral("user_invite:") + link.code;
    case LinkKind::gift:
        return QStringLiteral("gift:") + link.code;
    case LinkKind::event:
        return QStringLiteral("event:") + idText(link.id);
    case LinkKind::academy:
        return QStringLiteral("academy:") + idText(link.id);
    case LinkKind::channel:
        return QStringLiteral("channel:") + idText(link.id);
    case LinkKind::voiceInvite:
        return QStringLiteral("vc:") + idText(link.voiceInvite.academyId) + sep + idText(link.voiceInvite.channelId) + sep
               + link.voiceInvite.invite.value_or(QString());
    case LinkKind::group:
        return QStringLiteral("group:") + idText(link.group.groupId) + sep + link.group.inviteCode;
    case LinkKind::message:
        return QStringLiteral("msg:") + idText(link.message.channelId) + sep + idText(link.message.messageId);
    case LinkKind::forumPost:
        return QStringLiteral("forum_post:") + idText(link.forumPost.channelId) + sep + idText(link.forumPost.postId) + sep
               + optionalIdText(link.forumPost.replyId);
    case LinkKind::teaching: {
        const TeachingLink &t = link.teaching;
        return QStringLiteral("teaching:") + idText(t.academyId) + sep + optionalIdText(t.groupId) + sep + QString::number(t.tab)
               + sep + (t.feedback ? QStringLiteral("true") : QStringLiteral("false")) + sep + optionalIdText(t.eventId) + sep
               + optionalIdText(t.sessionId);
    }
    case LinkKind::none:
    case LinkKind::signInCallback:
        break;
    }
    return {};
}
