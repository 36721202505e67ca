#include "file_drop_block.h"

#include "channel_contract.h"
#include "utf_text.h"

namespace {

void putLe32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint32_t getLe32(const std::uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

} // namespace

namespace FileDropBlock {

std::vector<std::uint8_t> build(const std::vector<std::string> &utf8Paths)
{
    std::vector<std::u16string> wide;
    for (const std::string &p : utf8Paths) {
        std::u16string w = UtfText::utf8ToUtf16(p);
        // A path stops at its first zero unit in the block; one with a zero inside would split.
        if (!w.empty() && w.find(char16_t(0)) == std::u16string::npos)
            wide.push_back(std::move(w));
    }
    if (wide.empty())
        return {};
    std::vector<std::uint8_t> out;
    putLe32(out, 20);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 1);
    for (const std::u16string &w : wide) {
        for (char16_t u : w) {
            out.push_back(std::uint8_t(u & 0xFF));
            out.push_back(std::uint8_t(u >> 8));
        }
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::vector<std::string> parse(const std::uint8_t *block, std::size_t size)
{
    if (!block || size < 20)
        return {};
    const std::uint32_t offset = getLe32(block);
    const bool wideChars = getLe32(block + 16) != 0;
    if (offset < 20 || offset >= size)
        return {};
    std::vector<std::string> paths;
    std::size_t count = 0;
    std::size_t pos = offset;
    const std::size_t unit = wideChars ? 2 : 1;
    while (pos + unit <= size) {
        std::u16string name;
        while (pos + unit <= size) {
            const char16_t u = wideChars ? char16_t(block[pos] | (block[pos + 1] << 8)) : char16_t(block[pos]);
            pos += unit;
            if (u == 0)
                break;
            name += u;
        }
        if (name.empty())
            break; // the closing empty entry
        if (++count > std::size_t(HostContract::maxDropPaths))
            return {};
        std::string utf8 = UtfText::utf16ToUtf8(name);
        if (!utf8.empty())
            paths.push_back(std::move(utf8));
    }
    return paths;
}

} // namespace FileDropBlock
