#include "utils/markup/markdown_code_ranges.h"

namespace {

struct MarkdownLine {
    qsizetype start;
    qsizetype end; // at the line feed or the end of the text
};

QList<MarkdownLine> codeRangesMarkdownLines(QStringView text)
{
    QList<MarkdownLine> lines;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        lines.append({start, end});
        start = end + 1;
    }
    return lines;
}

bool codeRangesIsBlankLine(QStringView line)
{
    for (QChar c : line)
        if (c != u' ' && c != u'\t' && c != u'\r')
            return false;
    return true;
}

// Four columns of indent: four spaces, or a tab within the first four characters.
bool codeRangesIsIndentedCodeLine(QStringView line)
{
    int spaces = 0;
    for (QChar c : line) {
        if (c == u'\t')
            return true;
        if (c != u' ')
            return false;
        if (++spaces == 4)
            return true;
    }
    return false;
}

// A fence line: up to three spaces, then three or more of one fence character. Returns the
// fence character and its count, or a count of 0.
std::pair<QChar, qsizetype> codeRangesFenceOf(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i] == u' ')
        ++i;
    if (i >= line.size() || (line[i] != u'`' && line[i] != u'~'))
        return {QChar(), 0};
    const QChar fence = line[i];
    const qsizetype from = i;
    while (i < line.size() && line[i] == fence)
        ++i;
    const qsizetype count = i - from;
    if (count < 3)
        return {QChar(), 0};
    // A backtick fence's info text holds no backtick.
    if (fence == u'`' && line.sliced(i).contains(u'`'))
        return {QChar(), 0};
    return {fence, count};
}

bool codeRangesClosesFence(QStringView line, QChar fence, qsizetype count)
{
    const auto [c, n] = codeRangesFenceOf(line);
    if (c != fence || n < count)
        return false;
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    return codeRangesIsBlankLine(line.sliced(i + n));
}

// Code spans inside one stretch of text that holds no block code.
void codeRangesAddCodeSpans(QStringView text, qsizetype from, qsizetype to, QList<MarkdownCodeRanges::Range> &out)
{
    qsizetype i = from;
    while (i < to) {
        const qsizetype tick = text.sliced(i, to - i).indexOf(u'`');
        if (tick < 0)
            return;
        qsizetype open = i + tick;
        // An escaped backtick opens nothing.
        qsizetype slashes = 0;
        for (qsizetype b = open - 1; b >= from && text[b] == u'\\'; --b)
            ++slashes;
        qsizetype runEnd = open;
        while (runEnd < to && text[runEnd] == u'`')
            ++runEnd;
        if (slashes % 2 == 1) {
            ++open;
            if (open >= runEnd) {
                i = runEnd;
                continue;
            }
        }
        const qsizetype length = runEnd - open;
        qsizetype j = runEnd;
        qsizetype closeEnd = -1;
        while (j < to) {
            const qsizetype next = text.sliced(j, to - j).indexOf(u'`');
            if (next < 0)
                break;
            const qsizetype runStart = j + next;
            qsizetype k = runStart;
            while (k < to && text[k] == u'`')
                ++k;
            if (k - runStart == length) {
                closeEnd = k;
                break;
            }
            j = k;
        }
        if (closeEnd < 0) {
            i = runEnd; // a run without its closing twin is text
            continue;
        }
        out.append({open, closeEnd});
        i = closeEnd;
    }
}

} // namespace

QList<MarkdownCodeRanges::Range> MarkdownCodeRanges::find(QStringView text)
{
    QList<Range> ranges;
    if (!text.contains(u'`') && !text.contains(u'~') && !text.contains(u'\t') && !text.contains(QLatin1StringView("    ")))
        return ranges;
    const QList<MarkdownLine> lines = codeRangesMarkdownLines(text);
    qsizetype inlineFrom = 0; // start of the stretch not yet searched for code spans
    bool previousBlank = true;
    qsizetype l = 0;
    auto blockCode = [&](qsizetype start, qsizetype end) {
        codeRangesAddCodeSpans(text, inlineFrom, start, ranges);
        ranges.append({start, end});
        inlineFrom = end;
    };
    while (l < lines.size()) {
        const QStringView line = text.sliced(lines[l].start, lines[l].end - lines[l].start);
        if (const auto [fence, count] = codeRangesFenceOf(line); count > 0) {
            qsizetype close = l + 1;
            while (close < lines.size()
                   && !codeRangesClosesFence(text.sliced(lines[close].start, lines[close].end - lines[close].start), fence, count))
                ++close;
            const qsizetype last = std::min(close, lines.size() - 1);
            blockCode(lines[l].start, lines[last].end);
            l = last + 1;
            previousBlank = false;
            continue;
        }
        if (previousBlank && !codeRangesIsBlankLine(line) && codeRangesIsIndentedCodeLine(line)) {
            qsizetype last = l;
            for (qsizetype k = l + 1; k < lines.size(); ++k) {
                const QStringView next = text.sliced(lines[k].start, lines[k].end - lines[k].start);
                if (codeRangesIsIndentedCodeLine(next))
                    last = k;
                else if (!codeRangesIsBlankLine(next))
                    break;
            }
            blockCode(lines[l].start, lines[last].end);
            l = last + 1;
            previousBlank = false;
            continue;
        }
        previousBlank = codeRangesIsBlankLine(line);
        ++l;
    }
    codeRangesAddCodeSpans(text, inlineFrom, text.size(), ranges);
    return ranges;
}
