#pragma once

#include "views/common/emoji_details_lookup.h"

#include <QHash>
#include <QList>

// Stands in for the media service behind EmojiDetailsLookup: records every id asked for, keeps
// the answers pending until the test releases them, and answers from a table it is given.
class EmojiDetailsLookupStandIn {
public:
    EmojiDetailsLookupStandIn();
    ~EmojiDetailsLookupStandIn();

    void setKnown(const CustomEmoji &emoji) { m_known.insert(emoji.id, emoji); }
    const QList<qint64> &requests() const { return m_requests; }
    // Answers every pending request: the known emoji, else none.
    void releaseAll();

private:
    QList<qint64> m_requests;
    QList<std::pair<qint64, EmojiDetailsLookup::Answer>> m_pending;
    QHash<qint64, CustomEmoji> m_known;
};
