#include "views/input/mention_edit_reconciler.h"

#include <algorithm>

namespace {

// The nearer edge of the token `offset` is strictly inside, the start on a tie; else the offset.
int reconcilerSnapNearer(int offset, const QList<MentionAtomicRange> &tokens)
{
    for (const MentionAtomicRange &t : tokens)
        if (t.start < offset && offset < t.end)
            return int(offset - t.start <= t.end - offset ? t.start : t.end);
    return offset;
}

const MentionAtomicRange *reconcilerTokenAround(int offset, const QList<MentionAtomicRange> &tokens)
{
    for (const MentionAtomicRange &t : tokens)
        if (t.start < offset && offset < t.end)
            return &t;
    return nullptr;
}

} // namespace

MentionEditValue MentionEditReconciler::apply(const MentionEditValue &stored, const MentionEditValue &next, const TokenFinder &tokens)
{
    if (next.composing())
        return next;
    MentionEditValue out = next;
    const QString &t = stored.text;
    const QString &n = next.text;
    if (n != t) {
        const qsizetype tl = t.size(), nl = n.size();
        qsizetype p = 0;
        while (p < tl && p < nl && t[p] == n[p])
            ++p;
        qsizetype s = 0;
        const qsizetype maxSuffix = std::min(tl, nl) - p;
        while (s < maxSuffix && t[tl - 1 - s] == n[nl - 1 - s])
            ++s;
        qsizetype a = p, b = tl - s;
        bool widened = false;
        const QList<MentionAtomicRange> oldTokens = tokens(t);
        QList<MentionAtomicRange> newTokens;
        bool newTokensFound = false;
        for (const MentionAtomicRange &token : oldTokens) {
            const bool hit = (a < token.end && b > token.start) || (a == b && token.start < a && a < token.end);
            if (!hit)
                continue;
            if (!newTokensFound) {
                newTokens = tokens(n);
                newTokensFound = true;
            }
            const bool wholeInNew = std::any_of(newTokens.cbegin(), newTokens.cend(), [&](const MentionAtomicRange &c) {
                return c.start <= p && c.end >= nl - s && (!next.selectionValid() || next.selectionExtent >= c.end);
            });
            if (wholeInNew)
                continue;
            a = std::min(a, token.start);
            b = std::max(b, token.end);
            widened = true;
        }
        if (widened) {
            const QStringView inserted = QStringView(n).sliced(p, nl - s - p);
            QString text;
            text.reserve(a + inserted.size() + (tl - b));
            text.append(QStringView(t).first(a)).append(inserted).append(QStringView(t).sliced(b));
            out.text = std::move(text);
            out.selectionBase = out.selectionExtent = int(a + inserted.size());
            out.composingStart = out.composingEnd = -1;
        }
    }
    const int length = int(out.text.size());
    if (!out.selectionValid() || out.selectionBase > length || out.selectionExtent > length)
        return out;
    const QList<MentionAtomicRange> finalTokens = tokens(out.text);
    if (finalTokens.isEmpty())
        return out;
    if (out.selectionBase == out.selectionExtent) {
        const int caret = out.selectionExtent;
        const MentionAtomicRange *token = reconcilerTokenAround(caret, finalTokens);
        if (!token)
            return out;
        int snapped = reconcilerSnapNearer(caret, finalTokens);
        const int moved = stored.selectionValid() ? caret - stored.selectionExtent : 0;
        if (out.text == t && (moved == 1 || moved == -1))
            snapped = int(moved == 1 ? token->end : token->start);
        out.selectionBase = out.selectionExtent = snapped;
    } else {
        out.selectionBase = reconcilerSnapNearer(out.selectionBase, finalTokens);
        out.selectionExtent = reconcilerSnapNearer(out.selectionExtent, finalTokens);
    }
    return out;
}
