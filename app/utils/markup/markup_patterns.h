#pragma once

#include "korvel_app_export.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The token patterns of message markup, each compiled once (PCRE2 with Unicode properties; a
// "word" character is [A-Za-z0-9_], a digit [0-9]). Patterns that name the public web hosts
// are compiled again when the settings change. UI thread only.
class KORVEL_APP_EXPORT MarkupPatterns {
public:
    static const QRegularExpression &channelTag();      // <#id>: 1 id
    static const QRegularExpression &channelIdHash();   // #id of 15..21 digits: 1 id
    static const QRegularExpression &channelIdAt();     // @id of 15..21 digits: 1 id
    static const QRegularExpression &eventTag();        // <event:id>: 1 id
    // Time tags, case-insensitive: 1 prefix, 2 value, 3 style; 4 value, 5 style (<time:...>).
    static const QRegularExpression &timeTag();
    // "@" + a name made of anything but white space, '"' and ! @ # $ % ^ & * ( ) + = [ ] { } ; : \ | , . < > ?
    static const QRegularExpression &genericMention();
    static const QRegularExpression &customEmojiTag();  // 1 animated, 2 name, 3 id, 4 extra
    static const QRegularExpression &voiceInviteTag();  // 1 academy, 2 channel, 3 type, 4 role, 5 invite
    // Message view forum post links: 1 channel, 2 post, 3 reply (web, app or bare "channels/");
    // 4 channel, 5 post, 6 reply ("post://").
    static const QRegularExpression &forumPostLink();
    // Message view message links: 1 channel, 2 message (web or bare "channels/"); 3 channel,
    // 4 message ("msg://").
    static const QRegularExpression &messageLink();

    // Names escaped and joined with "|", longest first, blank ones dropped, each once.
    static QString nameAlternation(QStringList names);
    // "(?<!\S)" + sigil + "(" + names + ")" + the end guard; case-insensitive, Unicode.
    // `hyphenEnds` makes "-" end a name too (channel names, event titles).
    static QRegularExpression namePattern(QChar sigil, const QString &alternation, bool hyphenEnds);
};
