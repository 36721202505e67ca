#include "utils/markup/markup_patterns.h"

#include "utils/app_settings.h"
#include "utils/markup/message_link_hosts.h"

#include <algorithm>

namespace {

constexpr auto kMarkupUnicode = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto kMarkupCaseless = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

struct MarkupHostPatterns {
    quint64 generation = ~quint64(0);
    QRegularExpression forumPost;
    QRegularExpression message;
};

MarkupHostPatterns &markupHostPatterns()
{
    static MarkupHostPatterns patterns;
    const quint64 generation = AppSettings::generation();
    if (patterns.generation != generation) {
        const QString reply = QStringLiteral("(?:\\?(?:[^#\\s]*&)?reply=([0-9]+))?");
        patterns.forumPost = QRegularExpression(
            QStringLiteral("(?:%1|korvel://)?channels/([0-9]+)/posts/([0-9]+)%2|post://([0-9]+)/([0-9]+)%2")
                .arg(MessageLinkHosts::webPrefixPattern(true), reply),
            kMarkupCaseless);
        patterns.message = QRegularExpression(
            QStringLiteral("(?:%1)?channels/([0-9]+)/messages/([0-9]+)|msg://(?:channels/)?([0-9]+)/(?:messages/)?([0-9]+)")
                .arg(MessageLinkHosts::webPrefixPattern(false)),
            kMarkupCaseless);
        patterns.generation = generation;
    }
    return patterns;
}

} // namespace

const QRegularExpression &MarkupPatterns::channelTag()
{
    static const QRegularExpression re(QStringLiteral("<#([0-9]+)>"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::channelIdHash()
{
    static const QRegularExpression re(QStringLiteral("(?<!\\S)#([0-9]{15,21})(?![A-Za-z0-9_])"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::channelIdAt()
{
    static const QRegularExpression re(QStringLiteral("(?<!\\S)@([0-9]{15,21})(?![A-Za-z0-9_])"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::eventTag()
{
    static const QRegularExpression re(QStringLiteral("<event:([0-9]+)>"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::timeTag()
{
    static const QRegularExpression re(
        QStringLiteral("<t:(?:(daily|recurring):)?([0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?|[0-9]+)(?::([a-zA-Z0-9]+))?>"
                       "|<time:([0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?)(?::([a-zA-Z0-9]+))?>"),
        kMarkupCaseless);
    return re;
}

const QRegularExpression &MarkupPatterns::genericMention()
{
    static const QRegularExpression re(QStringLiteral("(?<!\\S)@([^\\s!@#$%^&*()+=\\[\\]{};:\"\\\\|,.<>?]+)"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::customEmojiTag()
{
    static const QRegularExpression re(QStringLiteral("<(a)?:([a-zA-Z0-9_]{2,32}):([0-9]+)(?:\\|([^>\\r\\n]+))?>"), kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::voiceInviteTag()
{
    static const QRegularExpression re(
        QStringLiteral("<vc_invite:([0-9]+):([0-9]+)(?::([a-zA-Z0-9_\\-]+))?(?::([a-zA-Z0-9_\\-]+))?(?::([a-zA-Z0-9_\\-]+))?>"),
        kMarkupUnicode);
    return re;
}

const QRegularExpression &MarkupPatterns::forumPostLink()
{
    return markupHostPatterns().forumPost;
}

const QRegularExpression &MarkupPatterns::messageLink()
{
    return markupHostPatterns().message;
}

QString MarkupPatterns::nameAlternation(QStringList names)
{
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString &n) { return n.trimmed().isEmpty(); }), names.end());
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    names.removeDuplicates();
    QStringList escaped;
    escaped.reserve(names.size());
    for (const QString &name : names)
        escaped << QRegularExpression::escape(name);
    return escaped.join(u'|');
}

QRegularExpression MarkupPatterns::namePattern(QChar sigil, const QString &alternation, bool hyphenEnds)
{
    const QString guard = hyphenEnds ? QStringLiteral("(?![A-Za-z0-9_\\-])") : QStringLiteral("(?![A-Za-z0-9_])");
    return QRegularExpression(QStringLiteral("(?<!\\S)") + QRegularExpression::escape(QString(sigil)) + u'(' + alternation + u')' + guard,
                              kMarkupCaseless);
}
