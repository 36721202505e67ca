#include "utils/message_preview.h"

#include <QRegularExpression>
#include <QUrl>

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
LinkPatterns &patterns()
{
    static LinkPatterns p = [] {
        LinkPatterns initial;
        initial.teaching = linkPattern({}, QStringLiteral("(?:academy|academies)/[0-9]+/(?:teaching|gradebook)"));
        initial.feedback = linkPattern({}, QStringLiteral("(?:academy|academies|event|events)/[0-9]+/feedback"));
        return initial;
    }();
    return p;
}

bool isAsciiDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

void MessagePreview::setAcceptedWebHosts(const QStringList &hosts)
{
    LinkPatterns &p = patterns();
    if (p.hosts == hosts)
        return;
    p.hosts = hosts;
    p.teaching = linkPattern(hosts, QStringLiteral("(?:academy|academies)/[0-9]+/(?:teaching|gradebook)"));
    p.feedback = linkPattern(hosts, QStringLiteral("(?:academy|academies|event|events)/[0-9]+/feedback"));
}

QStringList MessagePreview::acceptedWebHosts()
{
    return patterns().hosts;
}

std::optional<QString> MessagePreview::stickerName(const QString &content)
{
    const QString text = content.trimmed();
    if (!text.startsWith(QLatin1String("[sticker:")) || !text.endsWith(u']'))
        return std::nullopt;
    const QStringList fields = text.mid(9, text.size() - 10).split(u'|');
    if (fields.size() != 5)
        return std::nullopt;
    bool ok = false;
    if (!isAsciiDigits(fields[0]) || fields[0].toLongLong(&ok) <= 0 || !ok)
        return std::nullopt;
    const QUrl url(fields[1], QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return std::nullopt;
    if (fields[2].trimmed().isEmpty())
        return std::nullopt;
    static const QStringList formats = {QStringLiteral("webp"), QStringLiteral("png"), QStringLiteral("gif")};
    if (!formats.contains(fields[3].toLower()))
        return std::nullopt;
    const QString animated = fields[4].toLower();
    if (animated != QLatin1String("true") && animated != QLatin1String("false"))
        return std::nullopt;
    return fields[2];
}

QString MessagePreview::customEmojiDisplayText(const QString &content)
{
    if (!content.contains(u'<'))
        return content;
    static const QRegularExpression tag(QStringLiteral("<a?:([A-Za-z0-9_]{2,32}):([0-9]+)(?:\\|[^>\\r\\n]*)?>"));
    QString out;
    qsizetype last = 0;
    auto it = tag.globalMatch(content);
    while (it.hasNext()) {
        const auto match = it.next();
        bool ok = false;
        const qint64 id = match.captured(2).toLongLong(&ok);
        if (!ok || id <= 0)
            continue;
        out += QStringView(content).mid(last, match.capturedStart() - last);
        out += u':' + match.captured(1) + u':';
        last = match.capturedEnd();
    }
    out += QStringView(content).mid(last);
    return out;
}

QString MessagePreview::inlineText(const QString &content, const std::optional<AppLocalizations> &l10n)
{
    const AppLocalizations table = l10n.value_or(AppLocalizations::current());
    if (const auto name = stickerName(content))
        return table.stickerPreview(*name);
    const QString lower = content.toLower();
    if (!lower.contains(QLatin1String("teaching")) && !lower.contains(QLatin1String("gradebook"))
        && !lower.contains(QLatin1String("/feedback")))
        return content;
    QString result = content;
    result.replace(patterns().teaching, table.teachingTitle());
    result.replace(patterns().feedback, table.eventFeedbackTitle());
    return result;
}

QString MessagePreview::plainText(const QString &content)
{
    return customEmojiDisplayText(inlineText(content));
}
