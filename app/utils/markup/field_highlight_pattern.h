#pragma once

#include "korvel_app_export.h"
#include "utils/markup/message_format_context.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

// The names the message field highlights after "@", "#" and "!".
struct KORVEL_APP_EXPORT FieldHighlightNames {
    QStringList mentions;
    QStringList channels;
    QStringList events;

    // "everyone", "here", role names, and (when any list is given) the academy's group names and
    // slugs and each member's shown name, user name and display name; all trimmed, blank dropped.
    static FieldHighlightNames from(const QList<Channel> &channels, const QList<Member> &members, const QList<Role> &roles,
                                    const QList<MarkupEvent> &events, const QList<MarkupGroup> &academyGroups);
};

// The message field's highlighter pattern: every run starts the text or follows white space or
// "(", and is "@" + a known name or word, "#" + a known channel or word (Cyrillic letters too),
// a channel tag, a time tag, "!" + a known event or word (only when events are known), an event
// tag, or a message link on a public web host or "msg://". Case-insensitive.
class KORVEL_APP_EXPORT FieldHighlightPattern {
public:
    static QRegularExpression compile(const FieldHighlightNames &names);
    // Used while no pattern has been compiled.
    static const QRegularExpression &fallback();

    // The cheap tests that skip matching: any mention-like or emoji-like character sequence.
    static bool hasMentionLikeContent(QStringView text);
    static bool hasEmojiLikeContent(QStringView text);
};
