#include "utf_text.h"

#include <cstdint>

namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Returns false at the first unpaired surrogate when `strict`; otherwise replaces it.
bool convertUtf16(std::u16string_view text, std::string &out, bool strict)
{
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            if (strict)
                return false;
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return true;
}

} // namespace

namespace UtfText {

std::string utf16ToUtf8Strict(std::u16string_view text)
{
    std::string out;
    return convertUtf16(text, out, true) ? out : std::string();
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    convertUtf16(text, out, false);
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        char32_t cp = 0;
        std::size_t len = 0;
        char32_t min = 0;
        if (b < 0x80) { cp = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; min = 0x800; }
        else if ((b & 0xF8) == 0xF0 && b <= 0xF4) { cp = b & 0x07; len = 4; min = 0x10000; }
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok && len > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += char16_t(0xFFFD);
            // Skip the lead byte and any continuation bytes that belong to the broken sequence.
            ++i;
            while (i < n && (s[i] & 0xC0) == 0x80 && len > 1) {
                ++i;
                --len;
            }
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += len;
    }
    return out;
}

std::string argumentToUtf8(const char16_t *text)
{
    if (!text)
        return {};
    std::size_t len = 0;
    while (len < 32767 && text[len] != 0)
        ++len;
    return utf16ToUtf8Strict(std::u16string_view(text, len));
}

std::u16string cutUtf16(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return std::u16string(text);
    std::size_t end = maxUnits;
    if (end > 0 && isHighSurrogate(text[end - 1]) && isLowSurrogate(text[end]))
        --end;
    return std::u16string(text.substr(0, end));
}

bool hasVisibleByte(std::string_view text)
{
    for (unsigned char c : text) {
        if (c > 0x20)
            return true;
    }
    return false;
}

} // namespace UtfText
