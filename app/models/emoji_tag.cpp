#include "models/emoji_tag.h"

#include <algorithm>
#include <limits>

namespace EmojiTag {
namespace {

constexpr qsizetype kMinName = 2;
constexpr qsizetype kMaxName = 32;

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// ":name:" at `from`; returns one past the closing colon, or -1.
qsizetype colonNameColon(QStringView text, qsizetype from)
{
    const qsizetype n = text.size();
    if (from >= n || text[from] != u':')
        return -1;
    qsizetype i = from + 1;
    while (i < n && isNameChar(text[i]))
        ++i;
    const qsizetype len = i - from - 1;
    if (len < kMinName || len > kMaxName || i >= n || text[i] != u':')
        return -1;
    return i + 1;
}

struct Span {
    qsizetype nameStart = 0, nameEnd = 0, idStart = 0, idEnd = 0, extraStart = -1, extraEnd = -1;
    bool animated = false;
    qsizetype end = -1;
    qsizetype resume = -1; // on a miss: first position after the start where a tag could begin
};

Span scan(QStringView text, qsizetype from)
{
    Span s;
    const qsizetype n = text.size();
    if (from >= n || text[from] != u'<')
        return s;
    qsizetype i = from + 1;
    if (i < n && text[i] == u'a') {
        s.animated = true;
        ++i;
    }
    const qsizetype afterName = colonNameColon(text, i);
    if (afterName < 0)
        return s;
    s.nameStart = i + 1;
    s.nameEnd = afterName - 1;
    i = afterName;
    s.idStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    if (i == s.idStart || i >= n)
        return s;
    s.idEnd = i;
    if (text[i] == u'|') {
        const qsizetype start = ++i;
        while (i < n && text[i] != u'>' && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        if (i == start || i >= n || text[i] != u'>') {
            // No ">" before this line end, and a tag never spans one.
            s.resume = i;
            return s;
        }
        s.extraStart = start;
        s.extraEnd = i;
    } else if (text[i] != u'>') {
        return s;
    }
    s.end = i + 1;
    return s;
}

} // namespace

qsizetype matchAt(QStringView text, qsizetype from)
{
    return scan(text, from).end;
}

qsizetype matchAt(QStringView text, qsizetype from, qsizetype &resume)
{
    const Span s = scan(text, from);
    resume = s.end >= 0 ? s.end : std::max(s.resume, from + 1);
    return s.end;
}

qsizetype matchShortcodeAt(QStringView text, qsizetype from)
{
    return colonNameColon(text, from);
}

std::optional<Parsed> parse(QStringView text)
{
    const QStringView t = text.trimmed();
    const Span s = scan(t, 0);
    if (s.end != t.size())
        return std::nullopt;
    // Digits only, so overflow is the one failure left.
    qint64 id = 0;
    for (qsizetype i = s.idStart; i < s.idEnd; ++i) {
        const int d = t[i].unicode() - u'0';
        if (id > (std::numeric_limits<qint64>::max() - d) / 10)
            return std::nullopt;
        id = id * 10 + d;
    }
    if (id <= 0)
        return std::nullopt;
    Parsed p;
    p.id = id;
    p.animated = s.animated;
    p.name = t.sliced(s.nameStart, s.nameEnd - s.nameStart).toString();
    if (s.extraStart >= 0)
        p.extra = t.sliced(s.extraStart, s.extraEnd - s.extraStart).toString();
    return p;
}

} // namespace EmojiTag
