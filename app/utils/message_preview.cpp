#include "utils/message_preview.h"

#include "models/custom_emoji.h"
#include "models/sticker.h"
#include "utils/app_settings.h"
#include "utils/markup/message_link_hosts.h"

#include <QRegularExpression>

namespace {
struct PreviewLinkPatterns {
    quint64 generation = ~quint64(0);
    QRegularExpression teaching;
    QRegularExpression feedback;
};

QRegularExpression previewLinkPattern(const QString &body)
{
    const QString prefix = QStringLiteral("(?:%1|korvel://|/)?").arg(MessageLinkHosts::webPrefixPattern(true));
    const QString tail = QStringLiteral("(?:[/?#][^\\s<>()]*)?");
    return QRegularExpression(prefix + body + tail,
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// Compiled on first use and again only when the link hosts setting changes.
const PreviewLinkPatterns &previewLinkPatterns()
{
    static PreviewLinkPatterns p;
    const quint64 generation = AppSettings::generation();
    if (p.generation != generation) {
        p.teaching = previewLinkPattern(QStringLiteral("(?:academy|academies)/[0-9]+/(?:teaching|gradebook)"));
        p.feedback = previewLinkPattern(QStringLiteral("(?:academy|academies|event|events)/[0-9]+/feedback"));
        p.generation = generation;
    }
    return p;
}
} // namespace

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
    result.replace(previewLinkPatterns().teaching, table.teachingTitle());
    result.replace(previewLinkPatterns().feedback, table.eventFeedbackTitle());
    return result;
}

QString MessagePreview::plainText(const QString &content)
{
    return CustomEmoji::displayText(inlineText(content));
}
