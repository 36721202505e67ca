#include "utils/markup/markup_rewrite_steps.h"

#include "utils/app_date_time.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/markup_patterns.h"
#include "utils/markup/message_formatter.h"
#include "utils/strict_id.h"

#include <QRegularExpression>

QString MarkupRewriteSteps::markdownLink(const QString &label, const QString &target)
{
    QString out;
    out.reserve(label.size() * 2 + target.size() + 4);
    out += u'[';
    MessageFormatter::appendEscapedLabel(out, label);
    out += QLatin1String("](");
    out += target;
    out += u')';
    return out;
}

bool MarkupRewriteSteps::isLinkTarget(const QString &text, qsizetype start)
{
    return start >= 2 && text[start - 2] == u']' && text[start - 1] == u'(';
}

std::optional<QString> MarkupRewriteSteps::timestampLink(const QString &seconds, const QString &written, const AppLocalizations &l10n)
{
    bool ok = false;
    const qint64 value = seconds.toLongLong(&ok);
    if (!ok || !AppDateTime::tryFromUnixSeconds(value))
        return std::nullopt;
    const QString style = written.isEmpty() ? QStringLiteral("f") : written;
    return markdownLink(AppDateTime::formatTimestampTag(value, style, l10n), InAppLink::timestamp(value, style));
}

bool MarkupRewriteSteps::forumPostLinks(MarkupRewriteText &text, const AppLocalizations &l10n, bool protect)
{
    if (!text.contains(QLatin1StringView("posts/")) && !text.contains(QLatin1StringView("post://")))
        return false;
    return text.replaceAll(MarkupPatterns::forumPostLink(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
        if (isLinkTarget(text.text(), m.capturedStart()))
            return std::nullopt;
        const bool app = m.capturedStart(4) >= 0;
        const auto channel = StrictId::positive(m.capturedView(app ? 4 : 1));
        const auto post = StrictId::positive(m.capturedView(app ? 5 : 2));
        if (!channel || !post)
            return std::nullopt;
        const auto reply = StrictId::positive(m.capturedView(app ? 6 : 3));
        return markdownLink(l10n.forumPostLinkLabel(*post), InAppLink::forumPost(*channel, *post, reply));
    }, protect);
}

bool MarkupRewriteSteps::messageLinks(MarkupRewriteText &text, bool protect)
{
    if (!text.contains(QLatin1StringView("messages/")) && !text.contains(QLatin1StringView("msg://")))
        return false;
    return text.replaceAll(MarkupPatterns::messageLink(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
        if (isLinkTarget(text.text(), m.capturedStart()))
            return std::nullopt;
        const bool app = m.capturedStart(3) >= 0;
        const auto channel = StrictId::positive(m.capturedView(app ? 3 : 1));
        const auto message = StrictId::positive(m.capturedView(app ? 4 : 2));
        if (!channel || !message)
            return std::nullopt;
        return markdownLink(QStringLiteral("\U0001F4AC Message #") + QString::number(*message), InAppLink::message(*channel, *message));
    }, protect);
}
