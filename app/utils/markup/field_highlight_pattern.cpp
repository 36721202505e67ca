#include "utils/markup/field_highlight_pattern.h"

#include "utils/markup/markup_patterns.h"
#include "utils/markup/message_link_hosts.h"

namespace {

constexpr auto kFieldCaseless = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;
const QString kFieldLead = QStringLiteral("(?:^|(?<=[\\s(]))(?:");

} // namespace

FieldHighlightNames FieldHighlightNames::from(const QList<Channel> &channels, const QList<Member> &members, const QList<Role> &roles,
                                              const QList<MarkupEvent> &events, const QList<MarkupGroup> &academyGroups)
{
    FieldHighlightNames names;
    auto add = [](QStringList &list, const QString &raw) {
        const QString name = raw.trimmed();
        if (!name.isEmpty())
            list << name;
    };
    names.mentions << QStringLiteral("everyone") << QStringLiteral("here");
    for (const Role &role : roles)
        add(names.mentions, role.name);
    if (!channels.isEmpty() || !roles.isEmpty() || !members.isEmpty()) {
        for (const MarkupGroup &group : academyGroups) {
            add(names.mentions, group.name);
            add(names.mentions, group.slug);
        }
    }
    for (const Member &member : members) {
        add(names.mentions, member.effectiveName());
        if (member.user) {
            add(names.mentions, member.user->username);
            add(names.mentions, member.user->displayName);
        }
    }
    for (const Channel &channel : channels)
        add(names.channels, channel.name);
    for (const MarkupEvent &event : events)
        add(names.events, event.title);
    return names;
}

QRegularExpression FieldHighlightPattern::compile(const FieldHighlightNames &names)
{
    const QString channelWord = QStringLiteral("[a-zA-Z0-9_\\-\\x{0400}-\\x{04FF}]+");
    const QString mentionNames = MarkupPatterns::nameAlternation(names.mentions);
    const QString channelNames = MarkupPatterns::nameAlternation(names.channels);
    const QString eventNames = MarkupPatterns::nameAlternation(names.events);

    const QString mentions = QStringLiteral("@(?:") + (mentionNames.isEmpty() ? QString() : mentionNames + u'|') + QStringLiteral("[a-zA-Z0-9_.-]+)");
    const QString channels = channelNames.isEmpty() ? u'#' + channelWord + QStringLiteral("|<#[0-9]+>")
                                                    : QStringLiteral("#(?:") + channelNames + u'|' + channelWord + QStringLiteral(")|<#[0-9]+>");
    const QString times = QStringLiteral("<t:(?:(?:daily|recurring):)?(?:[0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?|[0-9]+)(?::[a-zA-Z0-9]+)?>"
                                         "|<time:[0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?(?::[a-zA-Z0-9]+)?>");
    const QString events = eventNames.isEmpty() ? QStringLiteral("<event:[0-9]+>")
                                                : QStringLiteral("!(?:") + eventNames + QStringLiteral("|[a-zA-Z0-9_\\-]+)|<event:[0-9]+>");
    const QString links = MessageLinkHosts::webPrefixPattern(false) + QStringLiteral("channels/[0-9]+/messages/[0-9]+|msg://[0-9]+/[0-9]+");
    return QRegularExpression(kFieldLead + mentions + u'|' + channels + u'|' + times + u'|' + events + u'|' + links + u')', kFieldCaseless);
}

const QRegularExpression &FieldHighlightPattern::fallback()
{
    static const QRegularExpression re(
        kFieldLead + QStringLiteral("@[a-zA-Z0-9_.-]+|#[a-zA-Z0-9_\\-\\x{0400}-\\x{04FF}]+|<#[0-9]+>|<t:[^>]+>|<time:[^>]+>)"), kFieldCaseless);
    return re;
}

bool FieldHighlightPattern::hasMentionLikeContent(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'@' || u == u'#' || u == u'!')
            return true;
    }
    return text.contains(u"<t:") || text.contains(u"<time:") || text.contains(u"<event:") || text.contains(u"msg://")
        || text.contains(u"/channels/");
}

bool FieldHighlightPattern::hasEmojiLikeContent(QStringView text)
{
    return text.contains(u'<') || text.contains(u':');
}
