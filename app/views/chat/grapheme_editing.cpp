#include "views/chat/grapheme_editing.h"

#include <algorithm>

namespace {

bool graphemeIsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

bool graphemeIsCombining(char32_t c)
{
    struct Range { char32_t from, to; };
    static constexpr Range ranges[] = {
        {0x0300, 0x036F},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x20D0, 0x20FF},   {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F},   {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges), [c](Range r) { return c >= r.from && c <= r.to; });
}

constexpr char32_t graphemeJoiner = 0x200D;

} // namespace

char32_t GraphemeEditing::runeBefore(QStringView text, int p)
{
    const char16_t unit = text[p - 1].unicode();
    if (p > 1 && unit >= 0xDC00 && unit <= 0xDFFF) {
        const char16_t high = text[p - 2].unicode();
        if (high >= 0xD800 && high <= 0xDBFF)
            return (char32_t(high) - 0xD800) * 0x400 + (char32_t(unit) - 0xDC00) + 0x10000;
    }
    return unit;
}

int GraphemeEditing::previousGraphemeStart(QStringView text, int p)
{
    p = std::clamp(p, 0, int(text.size()));
    while (p > 0) {
        const char32_t c = runeBefore(text, p);
        const int q = p - runeSize(c);
        const bool joinedBefore = q > 0 && runeBefore(text, q) == graphemeJoiner;
        if (c == graphemeJoiner && q > 0) {
            p = q;
            continue;
        }
        if (graphemeIsRegionalIndicator(c)) {
            int count = 0;
            for (int at = p; at > 0 && graphemeIsRegionalIndicator(runeBefore(text, at)); at -= runeSize(runeBefore(text, at)))
                ++count;
            if (count % 2 == 1 || q <= 0)
                return q;
            return q - runeSize(runeBefore(text, q));
        }
        if (graphemeIsCombining(c)) {
            p = joinedBefore ? q - 1 : q;
            continue;
        }
        if (c == graphemeJoiner) {
            p = q;
            continue;
        }
        if (joinedBefore) {
            p = q - 1;
            continue;
        }
        return q;
    }
    return p;
}

GraphemeEditing::Edit GraphemeEditing::deleteBackward(const QString &text, int selectionStart, int selectionEnd)
{
    if (text.isEmpty())
        return {text, 0};
    const int length = int(text.size());
    const int s = selectionStart < 0 ? length : selectionStart;
    const int e = selectionEnd < 0 ? length : selectionEnd;
    const int low = std::clamp(std::min(s, e), 0, length);
    const int high = std::clamp(std::max(s, e), 0, length);
    int from = low;
    if (low == high && low > 0)
        from = previousGraphemeStart(text, low);
    if (from == high)
        return {text, low};
    QString out = text;
    out.remove(from, high - from);
    return {out, from};
}

GraphemeEditing::Edit GraphemeEditing::replaceSelection(const QString &text, int selectionStart, int selectionEnd,
                                                        const QString &insert)
{
    const int length = int(text.size());
    const int s = std::clamp(selectionStart < 0 ? length : selectionStart, 0, length);
    const int e = std::clamp(selectionEnd < 0 ? length : selectionEnd, 0, length);
    const int low = std::min(s, e);
    QString out = text;
    out.replace(low, std::max(s, e) - low, insert);
    return {out, low + int(insert.size())};
}
