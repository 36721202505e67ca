#pragma once

// UTF-16 and UTF-8 conversions of the host, the same on every backend.

#include <cstddef>
#include <string>
#include <string_view>

namespace UtfText {

// Strict: invalid UTF-16 (a lone surrogate) gives the empty string.
std::string utf16ToUtf8Strict(std::u16string_view text);
// Lenient: an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

// A command-line argument: null gives "", the length is bounded by 32,767 units, invalid
// UTF-16 gives "" (the argument keeps its position).
std::string argumentToUtf8(const char16_t *text);

// The first at most `maxUnits` units of `text`, never ending inside a surrogate pair.
std::u16string cutUtf16(std::u16string_view text, std::size_t maxUnits);

// True when the text holds a byte above 0x20 (not only blanks and control characters).
bool hasVisibleByte(std::string_view text);

} // namespace UtfText
