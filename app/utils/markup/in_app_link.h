#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QStringView>
#include <optional>

// The in-app link targets message formatting writes into markdown links, and their reader for
// the tap dispatcher. Read by slicing the text, never through QUrl: QUrl takes the digits after
// "//" for a numeric host ("time://1700000000" becomes 101.83.241.0).
struct KORVEL_APP_EXPORT InAppTarget {
    enum class Kind { None, Channel, Mention, TimeOfDay, Timestamp, ForumPost, Message, Event };
    Kind kind = Kind::None;
    qint64 id = 0;        // channel, event, timestamp seconds, forum post's channel, message's channel
    qint64 secondId = 0;  // forum post id, message id
    std::optional<qint64> replyId;
    QString name;  // mention: decoded
    QString value; // time of day as written
    QString style;

    bool operator==(const InAppTarget &) const = default;
};

class KORVEL_APP_EXPORT InAppLink {
public:
    static QString channel(qint64 channelId);
    static QString mention(const QString &name);
    static QString timeOfDay(const QString &value, const QString &style);
    static QString timestamp(qint64 seconds, const QString &style);
    // The forum view's time of day: "time://recurring?val=" + encoded value; read as TimeOfDay.
    static QString recurringTime(const QString &value, const QString &style);
    // "?reply=" only for a reply id of 1 or more.
    static QString forumPost(qint64 channelId, qint64 postId, std::optional<qint64> replyId = std::nullopt);
    static QString message(qint64 channelId, qint64 messageId);
    static QString event(qint64 eventId);

    // Kind None for anything the writers above do not write.
    static InAppTarget read(QStringView target);

    // Percent-encodes a text as a URI component: ASCII letters, digits and - _ . ! ~ * ' stay;
    // "(" and ")" are encoded too, so a name can never close a markdown link target. Lone
    // surrogates become U+FFFD first.
    static QString safeEncodeComponent(const QString &text);
    // A high surrogate followed by a low one passes as a pair; every other surrogate unit becomes
    // U+FFFD. A text without such units comes back unchanged.
    static QString sanitizeUtf16(const QString &text);
};
