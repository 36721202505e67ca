#include "providers/message_page_merge.h"

#include <QSet>
#include <algorithm>

namespace MessagePageMerge {

void sortNewestFirst(QList<MessagePtr> &messages)
{
    std::stable_sort(messages.begin(), messages.end(), [](const MessagePtr &a, const MessagePtr &b) {
        if (a->createdAt != b->createdAt)
            return a->createdAt > b->createdAt;
        return a->id > b->id;
    });
}

QList<MessagePtr> mergeFirstPage(const QList<MessagePtr> &page, const QList<MessagePtr> &cached,
                                 const QHash<qint64, MessagePtr> &snapshot)
{
    QHash<qint64, MessagePtr> cachedById;
    cachedById.reserve(cached.size());
    for (const MessagePtr &m : cached)
        cachedById.insert(m->id, m);

    QList<MessagePtr> merged;
    merged.reserve(page.size() + cached.size());
    QSet<qint64> seen;
    seen.reserve(page.size());
    for (const MessagePtr &fresh : page) {
        if (seen.contains(fresh->id))
            continue;
        seen.insert(fresh->id);
        const MessagePtr held = cachedById.value(fresh->id);
        const bool keepHeld = held && (held->updatedAt > fresh->updatedAt || snapshot.value(fresh->id) != held);
        merged.append(keepHeld ? held : fresh);
    }
    for (const MessagePtr &m : cached) {
        if (!seen.contains(m->id))
            merged.append(m);
    }
    sortNewestFirst(merged);
    return merged;
}

QList<MessagePtr> mergeOlderPage(const QList<MessagePtr> &cached, const QList<MessagePtr> &page)
{
    QSet<qint64> known;
    known.reserve(cached.size() + page.size());
    for (const MessagePtr &m : cached)
        known.insert(m->id);
    QList<MessagePtr> merged = cached;
    for (const MessagePtr &m : page) {
        if (known.contains(m->id))
            continue;
        known.insert(m->id);
        merged.append(m);
    }
    sortNewestFirst(merged);
    return merged;
}

} // namespace MessagePageMerge
