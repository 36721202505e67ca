#pragma once

#include "korvel_app_export.h"

#include <QString>

// What the composer inserts into message content. Custom emoji tags, sticker codes and voice
// invites are written by their records (CustomEmoji::tag, Sticker::messageCode,
// VoiceChannelInvite::toTag / toUrl).
class KORVEL_APP_EXPORT MarkupWriters {
public:
    // "@" + name + " ".
    static QString nameMention(const QString &name);
    // "#" + name + " ".
    static QString channelName(const QString &name);
    // "<#" + id + ">", the "Copy channel mention" text.
    static QString channelTag(qint64 channelId);
    // "[!" + title + "](event://" + id + ") ": the title's backslashes and brackets escaped and
    // its line breaks turned into spaces, so any title stays one link.
    static QString eventReferenceLink(const QString &title, qint64 eventId);
    // The public web origin + "/channels/" + channel + "/messages/" + message + " ".
    static QString messageLink(qint64 channelId, qint64 messageId);
    // "<t:HH:MM>" or, relative, "<t:HH:MM:R>"; none outside 0..23 and 0..59.
    static QString timeOfDayTag(int hour, int minute, bool relative);
};
