#pragma once

#include "utils/markdown/markdown_emoji_scan.h"

// What a shortcode names for the message views: a custom emoji of the user's academies, else a
// built-in shortcut, else a catalogue emoji. The grammar library takes this role later.
namespace MarkdownEmojiLookup {
MarkdownEmojiScan::ShortcodeLookup shortcodes();
std::optional<MarkdownEmoji> resolve(const QString &lowerName);
} // namespace MarkdownEmojiLookup
