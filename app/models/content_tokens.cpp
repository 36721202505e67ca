#include "models/content_tokens.h"

#include "models/emoji_tag.h"

#include <algorithm>

namespace {

// White space as the content grammar counts it (ECMAScript's \s).
bool isPatternSpace(char16_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

void ContentTokenizer::indexBacktickRuns()
{
    m_runsIndexed = true;
    const qsizetype n = m_content.size();
    for (qsizetype i = m_content.indexOf(u'`'); i >= 0 && i < n;) {
        qsizetype j = i;
        while (j < n && m_content[j] == u'`')
            ++j;
        m_runs.append({i, j - i});
        i = m_content.indexOf(u'`', j);
    }
    m_suffixMax.resize(m_runs.size() + 1);
    m_suffixMax[m_runs.size()] = 0;
    for (qsizetype r = m_runs.size() - 1; r >= 0; --r)
        m_suffixMax[r] = std::max(m_runs[r].length, m_suffixMax[r + 1]);
}

// A run of backticks, the shortest text after it, and a closing run of the same count not
// followed by another backtick. The opening count backs off (as a backtracking matcher does)
// when no later run is long enough; a short count can close inside the opening run itself.
qsizetype ContentTokenizer::codeSpanEnd(qsizetype from)
{
    if (!m_runsIndexed)
        indexBacktickRuns();
    auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), from,
                               [](qsizetype pos, const Run &run) { return pos < run.start; });
    if (it == m_runs.cbegin())
        return -1;
    const qsizetype index = (it - m_runs.cbegin()) - 1;
    const Run &own = m_runs[index];
    const qsizetype openEnd = own.start + own.length;
    if (from >= openEnd)
        return -1;
    const qsizetype open = openEnd - from;
    const qsizetype longestLater = m_suffixMax[index + 1];

    qsizetype wanted = 0;
    if (longestLater >= open)
        wanted = open;
    else if (2 * longestLater > open)
        wanted = longestLater;
    else
        return open >= 2 ? openEnd : -1;
    // The runs skipped here all lie inside the match, so the total work stays linear.
    for (qsizetype r = index + 1; r < m_runs.size(); ++r) {
        if (m_runs[r].length >= wanted)
            return m_runs[r].start + m_runs[r].length;
    }
    return -1; // unreachable: the suffix maximum promised a run
}

// A "~~~" fence at the start of the content or after a line feed: the opening line, then
// everything up to a closing fence line or the end of the content.
qsizetype ContentTokenizer::fenceEnd(qsizetype from) const
{
    const qsizetype n = m_content.size();
    auto fenceRun = [&](qsizetype i) -> qsizetype { // after up to 3 blanks and 3+ tildes, or -1
        for (int blanks = 0; blanks < 3 && i < n && isBlank(m_content[i]); ++blanks)
            ++i;
        const qsizetype tildes = i;
        while (i < n && m_content[i] == u'~')
            ++i;
        return i - tildes >= 3 ? i : -1;
    };
    auto fromLine = [&](qsizetype start) -> qsizetype {
        if (fenceRun(start) < 0)
            return -1;
        const qsizetype lineEnd = m_content.indexOf(u'\n', start);
        if (lineEnd < 0)
            return n;
        for (qsizetype q = m_content.indexOf(u'\n', lineEnd + 1); q >= 0; q = m_content.indexOf(u'\n', q + 1)) {
            qsizetype j = fenceRun(q + 1);
            if (j < 0)
                continue;
            while (j < n && isBlank(m_content[j]))
                ++j;
            if (j == n || m_content[j] == u'\n')
                return j;
        }
        return n;
    };
    qsizetype end = -1;
    if (from == 0)
        end = fromLine(0);
    if (end < 0 && from < n && m_content[from] == u'\n')
        end = fromLine(from + 1);
    return end;
}

qsizetype ContentTokenizer::linkEnd(qsizetype from) const
{
    const QStringView rest = QStringView(m_content).sliced(from);
    qsizetype i = 0;
    if (rest.startsWith(u"https://"))
        i = 8;
    else if (rest.startsWith(u"http://"))
        i = 7;
    else
        return -1;
    const qsizetype start = i;
    while (i < rest.size()) {
        const char16_t c = rest[i].unicode();
        if (c == u'<' || c == u'>' || isPatternSpace(c))
            break;
        ++i;
    }
    return i > start ? from + i : -1;
}

std::optional<ContentTokenizer::Token> ContentTokenizer::next()
{
    const qsizetype n = m_content.size();
    qsizetype p = m_pos;
    while (p < n) {
        const QChar c = m_content[p];
        qsizetype end = -1;
        if (c == u'`')
            end = codeSpanEnd(p);
        if (end < 0 && (p == 0 || c == u'\n'))
            end = fenceEnd(p);
        if (end >= 0) {
            p = end;
            continue;
        }
        switch (c.unicode()) {
        case u'h':
            end = linkEnd(p);
            break;
        case u'\\':
            if (p + 1 < n && m_content[p + 1] != u'\n')
                end = p + 2;
            break;
        case u'<':
            if (p < m_noTagBefore)
                break;
            end = EmojiTag::matchAt(m_content, p, m_noTagBefore);
            if (end >= 0) {
                m_pos = end;
                return Token{p, end, Kind::Tag};
            }
            break;
        case u':':
            end = EmojiTag::matchShortcodeAt(m_content, p);
            if (end >= 0) {
                m_pos = end;
                return Token{p, end, Kind::Shortcode};
            }
            break;
        default:
            break;
        }
        p = end >= 0 ? end : p + 1;
    }
    m_pos = n;
    return std::nullopt;
}
