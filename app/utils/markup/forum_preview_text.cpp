#include "utils/markup/forum_preview_text.h"

#include "utils/app_date_time.h"
#include "utils/markup/markup_patterns.h"
#include "utils/strict_id.h"

#include <QRegularExpression>

namespace {

QString forumPreviewReplace(const QString &text, const QRegularExpression &re,
                            const std::function<QString(const QRegularExpressionMatch &)> &replacement)
{
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).sliced(last, m.capturedStart() - last);
        out += replacement(m);
        last = m.capturedEnd();
    }
    out += QStringView(text).sliced(last);
    return out;
}

} // namespace

QString ForumPreviewText::oneLine(const QString &markup, const QList<Channel> &channels, const QList<MarkupEvent> &events,
                                  const AppLocalizations &l10n)
{
    static const QRegularExpression fences(QStringLiteral("```[\\s\\S]*?```"));
    static const QRegularExpression inlineCode(QStringLiteral("`([^`\\n]+)`"));
    static const QRegularExpression links(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)"));
    static const QRegularExpression headings(QStringLiteral("^[ \\t]{0,3}#{1,6}[ \\t]+|^[ \\t]{0,3}>[ \\t]?"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression marks(QStringLiteral("[*_~]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);

    QString text = forumPreviewReplace(markup, fences, [&](const QRegularExpressionMatch &) {
        return QStringLiteral(" [") + l10n.markupCodeWord() + QStringLiteral("] ");
    });
    text = forumPreviewReplace(text, inlineCode, [](const QRegularExpressionMatch &m) { return m.captured(1); });
    text = forumPreviewReplace(text, links, [](const QRegularExpressionMatch &m) { return m.captured(1); });
    text = forumPreviewReplace(text, MarkupPatterns::channelTag(), [&](const QRegularExpressionMatch &m) {
        const auto id = StrictId::positive(m.capturedView(1));
        for (const Channel &channel : channels)
            if (id && channel.id == *id)
                return u'#' + channel.name;
        return u'#' + l10n.markupChannelWord().toLower();
    });
    text = forumPreviewReplace(text, MarkupPatterns::eventTag(), [&](const QRegularExpressionMatch &m) {
        const auto id = StrictId::positive(m.capturedView(1));
        for (const MarkupEvent &event : events)
            if (id && event.id == *id)
                return u'!' + event.title;
        return u'!' + l10n.markupEventWord();
    });
    text = forumPreviewReplace(text, MarkupPatterns::timeTag(), [&](const QRegularExpressionMatch &m) {
        const bool longForm = m.capturedStart(4) >= 0;
        const QString value = longForm ? m.captured(4) : m.captured(2);
        QString style = longForm ? m.captured(5) : m.captured(3);
        if (style.isEmpty())
            style = QStringLiteral("f");
        if (value.contains(u':'))
            return AppDateTime::formatTimeTag(value, style, l10n);
        bool ok = false;
        const qint64 seconds = value.toLongLong(&ok);
        if (!ok || !AppDateTime::tryFromUnixSeconds(seconds))
            return m.captured(0);
        return AppDateTime::formatTimestampTag(seconds, style, l10n);
    });
    text.remove(headings);
    text.remove(marks);
    text.replace(spaces, QStringLiteral(" "));
    return text.trimmed();
}
