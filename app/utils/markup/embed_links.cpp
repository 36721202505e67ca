#include "utils/markup/embed_links.h"

#include "utils/app_settings.h"
#include "utils/markup/bounded_linked_map.h"
#include "utils/markup/markup_patterns.h"
#include "utils/markup/message_link_hosts.h"
#include "utils/strict_id.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

constexpr auto kEmbedCaseless = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

struct EmbedPatterns {
    quint64 generation = ~quint64(0);
    QRegularExpression invite;
    QRegularExpression academy;
    QRegularExpression event;
    QRegularExpression group;
    QRegularExpression groupInvite;
    QRegularExpression voiceInviteUrl;
    QString hostLabelDot;
};

const EmbedPatterns &embedPatterns()
{
    static EmbedPatterns p;
    const quint64 generation = AppSettings::generation();
    if (p.generation == generation)
        return p;
    const QString web = MessageLinkHosts::webPrefixPattern(false);
    const QString wide = MessageLinkHosts::webPrefixPattern(true);
    // A web link, an app link, or a bare path at the start or after white space.
    const QString any = QStringLiteral("(?:%1|korvel://|(?<!\\S))").arg(web);
    const QString anyWide = QStringLiteral("(?:%1|korvel://|(?<!\\S))").arg(wide);
    p.invite = QRegularExpression(any + QStringLiteral("invite/([a-zA-Z0-9_\\-]+)"), kEmbedCaseless);
    p.academy = QRegularExpression(any + QStringLiteral("(?:academies|academy)/([0-9]+)(?![0-9]|/(?:channels|channel)(?![A-Za-z0-9_]))"),
                                   kEmbedCaseless);
    p.event = QRegularExpression(anyWide + QStringLiteral("(?:events|event)/([0-9]+)(?:/(feedback))?(?:\\?([^\\s>]+))?"), kEmbedCaseless);
    p.group = QRegularExpression(any + QStringLiteral("(?:groups|group)/([0-9]+)(?:\\?([^\\s>]+))?"), kEmbedCaseless);
    p.groupInvite = QRegularExpression(any + QStringLiteral("(?:group-invites?/|invite/group/)([a-zA-Z0-9_\\-]+)"), kEmbedCaseless);
    p.voiceInviteUrl = QRegularExpression(
        QStringLiteral("(?:%1|korvel://)(?:academy|academies)/([0-9]+)/(?:channels|channel)/([0-9]+)(?:\\?([^\\s>]+))?").arg(web),
        kEmbedCaseless);
    p.hostLabelDot = MessageLinkHosts::hostLabel() + u'.';
    p.generation = generation;
    return p;
}

struct EmbedCaches {
    BoundedLinkedMap<QString, QList<QString>> inviteCodes;
    BoundedLinkedMap<QString, QList<qint64>> academyIds;
    BoundedLinkedMap<QString, QList<EventEmbedLink>> eventLinks;
    BoundedLinkedMap<QString, QList<GroupLink>> groupLinks;
    BoundedLinkedMap<QString, QList<VoiceChannelInvite>> voiceInvites;
    BoundedLinkedMap<QString, QList<ForumPostLink>> forumPostLinks;
};

EmbedCaches &embedCaches()
{
    static EmbedCaches caches;
    return caches;
}

bool embedContainsAny(const QString &content, std::initializer_list<QString> needles)
{
    for (const QString &needle : needles)
        if (!needle.isEmpty() && content.contains(needle, Qt::CaseInsensitive))
            return true;
    return false;
}

// The common shape of an extractor: empty content and content that fails the quick filter
// give an empty list and touch no cache; anything else is read once and cached.
template <typename T, typename Compute>
QList<T> embedExtractCached(BoundedLinkedMap<QString, QList<T>> &cache, const QString &content,
                       std::initializer_list<QString> filter, Compute compute)
{
    if (content.isEmpty())
        return {};
    if (const QList<T> *hit = cache.find(content))
        return *hit;
    if (!embedContainsAny(content, filter))
        return {};
    QList<T> result = compute();
    cache.putBounded(content, result, EmbedLinks::kCacheBound);
    return result;
}

std::optional<QString> embedDecodeQueryPiece(QStringView piece)
{
    QByteArray bytes = piece.toUtf8();
    bytes.replace('+', ' ');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%')
            continue;
        if (i + 2 >= bytes.size() || !isxdigit(uchar(bytes[i + 1])) || !isxdigit(uchar(bytes[i + 2])))
            return std::nullopt;
        i += 2;
    }
    const QByteArray decoded = QByteArray::fromPercentEncoding(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> embedTrimmedValue(const std::optional<QHash<QString, QString>> &query, const QString &key)
{
    if (!query)
        return std::nullopt;
    const auto it = query->constFind(key);
    if (it == query->constEnd())
        return std::nullopt;
    const QString value = it->trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

VoiceChannelInvite embedMakeVoiceInvite(qint64 academyId, qint64 channelId, std::optional<QString> type, std::optional<QString> role,
                                   std::optional<QString> invite)
{
    VoiceChannelInvite v;
    v.academyId = academyId;
    v.channelId = channelId;
    v.type = std::move(type);
    v.role = std::move(role);
    v.invite = std::move(invite);
    return v;
}

} // namespace

std::optional<QHash<QString, QString>> EmbedLinks::decodeQuery(QStringView query)
{
    static const QRegularExpression trailing(QStringLiteral("[.,!?;:)\\]]+$"));
    QString cut = query.toString();
    cut.remove(trailing);
    QHash<QString, QString> out;
    for (QStringView pair : QStringView(cut).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const auto key = embedDecodeQueryPiece(eq < 0 ? pair : pair.first(eq));
        const auto value = embedDecodeQueryPiece(eq < 0 ? QStringView() : pair.sliced(eq + 1));
        if (!key || !value)
            return std::nullopt;
        out.insert(*key, *value);
    }
    return out;
}

QList<QString> EmbedLinks::extractInviteCodes(const QString &content)
{
    const EmbedPatterns &p = embedPatterns();
    return embedExtractCached(embedCaches().inviteCodes, content, {QStringLiteral("invite/"), p.hostLabelDot}, [&] {
        QList<QString> codes;
        for (auto it = p.invite.globalMatch(content); it.hasNext();) {
            const QString code = it.next().captured(1);
            if (code.compare(QLatin1StringView("group"), Qt::CaseInsensitive) != 0 && !codes.contains(code))
                codes.append(code);
        }
        return codes;
    });
}

QList<qint64> EmbedLinks::extractAcademyIds(const QString &content)
{
    const EmbedPatterns &p = embedPatterns();
    return embedExtractCached(embedCaches().academyIds, content,
                         {QStringLiteral("academy/"), QStringLiteral("academies/"), p.hostLabelDot, QStringLiteral("korvel://")}, [&] {
        static const QLatin1StringView skipped[] = {QLatin1StringView("/channels/"), QLatin1StringView("/channel/"),
                                                     QLatin1StringView("/gradebook"), QLatin1StringView("/teaching")};
        QList<qint64> ids;
        for (auto it = p.academy.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id || ids.contains(*id))
                continue;
            const QStringView after = QStringView(content).sliced(m.capturedEnd());
            bool skip = false;
            for (const QLatin1StringView word : skipped)
                skip = skip || after.startsWith(word, Qt::CaseInsensitive);
            if (!skip)
                ids.append(*id);
        }
        return ids;
    });
}

QList<EventEmbedLink> EmbedLinks::extractEventLinks(const QString &content)
{
    const EmbedPatterns &p = embedPatterns();
    return embedExtractCached(embedCaches().eventLinks, content,
                         {QStringLiteral("events/"), QStringLiteral("event/"), p.hostLabelDot, QStringLiteral("korvel://")}, [&] {
        QList<EventEmbedLink> links;
        for (auto it = p.event.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id)
                continue;
            EventEmbedLink link;
            link.eventId = *id;
            link.isFeedback = m.capturedStart(2) >= 0;
            if (link.isFeedback && m.capturedStart(3) >= 0) {
                const auto query = decodeQuery(m.capturedView(3));
                for (const char *key : {"session", "session_id", "sessionId"}) {
                    const auto value = embedTrimmedValue(query, QString::fromLatin1(key));
                    if (!value)
                        continue;
                    link.sessionId = StrictId::positive(*value);
                    break;
                }
            }
            // Without feedback the session says nothing, so such links are one card.
            if (!links.contains(link))
                links.append(link);
        }
        return links;
    });
}

QList<GroupLink> EmbedLinks::extractGroupLinks(const QString &content)
{
    const EmbedPatterns &p = embedPatterns();
    return embedExtractCached(embedCaches().groupLinks, content,
                         {QStringLiteral("groups/"), QStringLiteral("group/"), QStringLiteral("group-invite"),
                          QStringLiteral("invite/group/"), p.hostLabelDot, QStringLiteral("korvel://")}, [&] {
        QList<GroupLink> links;
        for (auto it = p.group.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id)
                continue;
            const QString code = m.capturedStart(2) >= 0
                                     ? embedTrimmedValue(decodeQuery(m.capturedView(2)), QStringLiteral("invite")).value_or(QString())
                                     : QString();
            auto existing = std::find_if(links.begin(), links.end(), [&](const GroupLink &l) { return l.groupId == *id; });
            if (existing == links.end())
                links.append({*id, code});
            else if (existing->inviteCode.isEmpty())
                existing->inviteCode = code;
        }
        QSet<QString> seen;
        for (const GroupLink &link : links)
            if (!link.inviteCode.isEmpty())
                seen.insert(link.inviteCode);
        for (auto it = p.groupInvite.globalMatch(content); it.hasNext();) {
            const QString code = it.next().captured(1).trimmed();
            if (code.isEmpty() || seen.contains(code))
                continue;
            seen.insert(code);
            links.append({0, code});
        }
        return links;
    });
}

QList<VoiceChannelInvite> EmbedLinks::extractVoiceInvites(const QString &content)
{
    const EmbedPatterns &p = embedPatterns();
    return embedExtractCached(embedCaches().voiceInvites, content,
                         {QStringLiteral("channels/"), QStringLiteral("channel/"), QStringLiteral("vc_invite"), p.hostLabelDot,
                          QStringLiteral("korvel://")}, [&] {
        auto optionalPart = [](const QRegularExpressionMatch &m, int group) -> std::optional<QString> {
            return m.capturedStart(group) >= 0 ? std::optional<QString>(m.captured(group)) : std::nullopt;
        };
        auto noMemberRole = [](std::optional<QString> role) {
            return role && role->compare(QLatin1StringView("member"), Qt::CaseInsensitive) == 0 ? std::nullopt : role;
        };
        QList<VoiceChannelInvite> invites;
        for (auto it = MarkupPatterns::voiceInviteTag().globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto academy = StrictId::positive(m.capturedView(1));
            const auto channel = StrictId::positive(m.capturedView(2));
            if (!academy || !channel)
                continue;
            invites.append(embedMakeVoiceInvite(*academy, *channel, optionalPart(m, 3), noMemberRole(optionalPart(m, 4)), optionalPart(m, 5)));
        }
        for (auto it = p.voiceInviteUrl.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto academy = StrictId::positive(m.capturedView(1));
            const auto channel = StrictId::positive(m.capturedView(2));
            if (!academy || !channel)
                continue;
            std::optional<QHash<QString, QString>> query;
            if (m.capturedStart(3) >= 0)
                query = decodeQuery(m.capturedView(3));
            const VoiceChannelInvite invite = embedMakeVoiceInvite(*academy, *channel, embedTrimmedValue(query, QStringLiteral("type")),
                                                              noMemberRole(embedTrimmedValue(query, QStringLiteral("role"))),
                                                              embedTrimmedValue(query, QStringLiteral("invite")));
            if (!invites.contains(invite))
                invites.append(invite);
        }
        return invites;
    });
}

QList<ForumPostLink> EmbedLinks::extractForumPostLinks(const QString &content)
{
    return embedExtractCached(embedCaches().forumPostLinks, content, {QStringLiteral("posts/"), QStringLiteral("post://")}, [&] {
        QList<ForumPostLink> links;
        QSet<std::pair<qint64, qint64>> seen;
        for (auto it = MarkupPatterns::forumPostLink().globalMatch(content); it.hasNext() && links.size() < 3;) {
            const QRegularExpressionMatch m = it.next();
            const bool app = m.capturedStart(4) >= 0;
            const auto channel = StrictId::positive(m.capturedView(app ? 4 : 1));
            const auto post = StrictId::positive(m.capturedView(app ? 5 : 2));
            if (!channel || !post)
                continue;
            const auto reply = StrictId::positive(m.capturedView(app ? 6 : 3));
            if (seen.contains({*post, reply.value_or(0)}))
                continue;
            seen.insert({*post, reply.value_or(0)});
            links.append({*channel, *post, reply});
        }
        return links;
    });
}

QList<EmbedCard> EmbedLinks::buildEmbedCards(const QString &content)
{
    if (content.isEmpty())
        return {};
    if (!embedContainsAny(content, {QStringLiteral("/"), embedPatterns().hostLabelDot, QStringLiteral("vc_invite"),
                               QStringLiteral("group-invite")}))
        return {};
    QList<EmbedCard> cards;
    for (const QString &code : extractInviteCodes(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::AcademyInvite;
        card.inviteCode = code;
        cards.append(card);
    }
    for (qint64 id : extractAcademyIds(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::Academy;
        card.academyId = id;
        cards.append(card);
    }
    for (const EventEmbedLink &link : extractEventLinks(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::Event;
        card.event = link;
        cards.append(card);
    }
    for (const GroupLink &link : extractGroupLinks(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::Group;
        card.group = link;
        cards.append(card);
    }
    for (const VoiceChannelInvite &invite : extractVoiceInvites(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::VoiceInvite;
        card.voiceInvite = invite;
        cards.append(card);
    }
    for (const ForumPostLink &link : extractForumPostLinks(content)) {
        EmbedCard card;
        card.kind = EmbedCard::Kind::ForumPost;
        card.forumPost = link;
        cards.append(card);
    }
    return cards;
}

void EmbedLinks::clearCaches()
{
    EmbedCaches &c = embedCaches();
    c.inviteCodes.clear();
    c.academyIds.clear();
    c.eventLinks.clear();
    c.groupLinks.clear();
    c.voiceInvites.clear();
    c.forumPostLinks.clear();
}

qsizetype EmbedLinks::cachedEntries()
{
    const EmbedCaches &c = embedCaches();
    return c.inviteCodes.size() + c.academyIds.size() + c.eventLinks.size() + c.groupLinks.size() + c.voiceInvites.size()
           + c.forumPostLinks.size();
}
