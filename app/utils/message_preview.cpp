#include "utils/message_preview.h"

#include "models/custom_emoji.h"
#include "models/sticker.h"

#include <QRegularExpression>

namespace {
struct LinkPatterns {
    QStringList hosts;
    QRegularExpression teaching;
    QRegularExpression feedback;
};

QRegularExpression linkPattern(const QStringList &hosts, const QString &body)
{
    QStringList escaped;
    for (const QString &host : hosts)
        if (!host.trimmed().isEmpty())
            escaped << QRegularExpression::escape(host.trimmed());
    const QString web = escaped.isEmpty() ? QString()
                                          : QStringLiteral("(?:https?://)?(?:www\\.|app\\.)?(?:%1)/|").arg(escaped.join(u'|'));
    const QString prefix = QStringLiteral("(?:%1korvel://|/)?").arg(web);
    const QString tail = QStringLiteral("(?:[/?#][^\\s<>()]*)?");
    return QRegularExpression(prefix + body + tail,
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// Compiled on first use and again only when the hosts setting changes.
LinkPatterns &linkPatterns()
{
    static LinkPatterns p = [] {
        LinkPatterns initial;
        initial.teaching = linkPattern({}, QStringLiteral("(?:academy|academies)/[0-9]+/(?:teaching|gradebook)"));
        initial.feedback = linkPattern({}, QStringLiteral("(?:academy|academies|event|events)/[0-9]+/feedback"));
        return initial;
    }();
    return p;
}
} // namespace

void MessagePreview::setAcceptedWebHosts(const QStringList &hosts)
{
    LinkPatterns &p = linkPatterns();
    if (p.hosts == hosts)
        return;
    p.hosts = hosts;
    p.teaching = linkPattern(hosts, QStringLiteral("(?:academy|academies)/[0-9]+/(?:teaching|gradebook)"));
    p.feedback = linkPattern(hosts, QStringLiteral("(?:academy|academies|event|events)/[0-9]+/feedback"));
}

QStringList MessagePreview::acceptedWebHosts()
{
    return linkPatterns().hosts;
}

QString MessagePreview::inlineText(const QString &content, const std::optional<AppLocalizations> &l10n)
{
    const AppLocalizations table = l10n.value_or(AppLocalizations::current());
    if (const auto sticker = Sticker::tryParse(content))
        return table.stickerPreview(sticker->name);
    const QString lower = content.toLower();
    if (!lower.contains(QLatin1String("teaching")) && !lower.contains(QLatin1String("gradebook"))
        && !lower.contains(QLatin1String("/feedback")))
        return content;
    QString result = content;
    result.replace(linkPatterns().teaching, table.teachingTitle());
    result.replace(linkPatterns().feedback, table.eventFeedbackTitle());
    return result;
}

QString MessagePreview::plainText(const QString &content)
{
    return CustomEmoji::displayText(inlineText(content));
}
