#pragma once

#include "korvel_app_export.h"
#include "utils/markup/bounded_linked_map.h"
#include "utils/markup/markup_name_maps.h"
#include "utils/markup/message_format_context.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

// The key of a formatted content: message id, content hash and candidate key.
struct KORVEL_APP_EXPORT FormattedContentKey {
    qint64 messageId = 0;
    quint64 contentHash = 0;
    quint64 candidateKey = 0;
    bool operator==(const FormattedContentKey &) const = default;
};

inline size_t qHash(const FormattedContentKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.messageId, key.contentHash, key.candidateKey);
}

// The process-wide caches of message formatting: formatted contents, the compiled name
// expressions and name lookups per candidate key, mention tests, and (through EmbedLinks) the embed link lists.
// UI thread only; emptied on memory pressure and at sign-out.
class KORVEL_APP_EXPORT MentionFormatCache {
public:
    static constexpr qsizetype kFormattedBound = 2000;
    static constexpr qsizetype kRegexBound = 50;
    static constexpr qsizetype kMentionedBound = 2000;

    // A 64-bit key that changes whenever anything the name expressions depend on changes:
    // language, members, roles, channels, events and the academy's groups. Within one frame the
    // same lists (by identity and length) give the memoized key.
    static quint64 computeCandidateKey(const MessageFormatContext &context);
    // The memoized key when this frame's memo holds for the context; nothing is computed.
    static std::optional<quint64> memoizedCandidateKey(const MessageFormatContext &context);

    // The current frame's time stamp, or 0 outside a frame (no memo then). Tests and the view
    // layer set it; none means 0.
    using FrameStamp = std::function<quint64()>;
    static void setFrameStampSource(FrameStamp source);

    // Empties every cache and forgets the memo.
    static void clear();

    static BoundedLinkedMap<FormattedContentKey, QString> &formatted();
    static BoundedLinkedMap<quint64, QRegularExpression> &nameRegexes();
    static BoundedLinkedMap<quint64, QRegularExpression> &channelRegexes();
    static BoundedLinkedMap<quint64, QRegularExpression> &eventRegexes();
    // The channel and event lookups per candidate key, kept like the expressions.
    static BoundedLinkedMap<quint64, MarkupNameMaps> &nameMaps();
    static BoundedLinkedMap<QString, bool> &mentioned();
    // How many keys were computed in full (not taken from the memo); for tests.
    static quint64 keyComputations();

    // The string hash of keys: stable within a run.
    static quint64 hashText(QStringView text);
};
