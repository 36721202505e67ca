#pragma once

#include <QJsonArray>

class SampleStore;

// "#markup-samples" in the first sample academy: one message for each family of message markup
// (mentions, channel references, custom emoji tags and shortcodes, a sticker, voice invites,
// time tags, event and teaching links, code spans and fences, markdown, pictures), so that a
// local run shows how each is drawn. Tokens inside code are there too, to show they stay text.
namespace MarkupSamples {
inline constexpr qint64 kAcademyId = 1100000000000000001;
inline constexpr qint64 kChannelId = 1300000000000000021;
inline constexpr qint64 kFirstMessageId = 1420000000000000001;

// The messages newest first, written by the academy's first member.
QJsonArray messages(const QJsonObject &author);
// Adds the channel (in the academy's first category with a name) and its messages.
void install(SampleStore &store);
} // namespace MarkupSamples
