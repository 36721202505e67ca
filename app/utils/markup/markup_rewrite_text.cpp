#include "utils/markup/markup_rewrite_text.h"

#include <algorithm>

MarkupRewriteText::MarkupRewriteText(QString text, QList<Range> protectedRanges)
    : m_text(std::move(text)), m_protected(std::move(protectedRanges))
{
}

qsizetype MarkupRewriteText::indexOf(QLatin1StringView needle) const
{
    // Every step asks for its trigger texts; Qt widens a Latin-1 needle on each search, so the
    // first character is found with the fast character search and the rest compared in place.
    if (needle.isEmpty())
        return 0;
    const QStringView text(m_text);
    const qsizetype last = text.size() - needle.size();
    for (qsizetype i = 0; i <= last; ++i) {
        i = text.indexOf(QLatin1Char(needle.front()), i);
        if (i < 0 || i > last)
            return -1;
        qsizetype k = 1;
        while (k < needle.size() && text[i + k] == QLatin1Char(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return -1;
}

void MarkupRewriteText::protect(const QRegularExpression &re)
{
    QList<Range> added;
    for (auto it = re.globalMatch(m_text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() > 0)
            added.append({m.capturedStart(), m.capturedEnd()});
    }
    mergeProtected(std::move(added));
}

void MarkupRewriteText::mergeProtected(QList<Range> added)
{
    if (added.isEmpty())
        return;
    added += m_protected;
    std::sort(added.begin(), added.end(), [](const Range &a, const Range &b) { return a.start < b.start; });
    QList<Range> merged;
    for (const Range &r : added) {
        if (!merged.isEmpty() && r.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, r.end);
        else
            merged.append(r);
    }
    m_protected = std::move(merged);
}

bool MarkupRewriteText::replaceAll(const QRegularExpression &re, const Rewrite &rewrite, bool protectReplacements, qsizetype from)
{
    struct Edit {
        qsizetype start, end;
        QString text;
    };
    QList<Edit> edits;
    qsizetype index = 0;
    for (auto it = re.globalMatch(m_text, from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype s = m.capturedStart(), e = m.capturedEnd();
        while (index < m_protected.size() && m_protected[index].end <= s)
            ++index;
        if (index < m_protected.size() && m_protected[index].start < e)
            continue; // touches a protected range
        if (auto replacement = rewrite(m))
            edits.append({s, e, std::move(*replacement)});
    }
    if (edits.isEmpty())
        return false;
    QString out;
    out.reserve(m_text.size() + 64 * edits.size());
    qsizetype last = 0;
    qsizetype delta = 0;
    qsizetype e = 0;
    for (Range &range : m_protected) {
        while (e < edits.size() && edits[e].end <= range.start) {
            delta += edits[e].text.size() - (edits[e].end - edits[e].start);
            ++e;
        }
        range.start += delta;
        range.end += delta;
    }
    QList<Range> written;
    for (const Edit &edit : edits) {
        out += QStringView(m_text).sliced(last, edit.start - last);
        if (protectReplacements)
            written.append({out.size(), out.size() + edit.text.size()});
        out += edit.text;
        last = edit.end;
    }
    out += QStringView(m_text).sliced(last);
    m_text = std::move(out);
    if (!written.isEmpty())
        mergeProtected(std::move(written));
    return true;
}
