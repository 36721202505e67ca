#include "dib_bmp.h"

#include "channel_contract.h"

namespace {

std::uint32_t readLe32(const std::uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t readLe16(const std::uint8_t *p) { return std::uint16_t(p[0] | (p[1] << 8)); }
void writeLe32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

} // namespace

std::optional<std::vector<std::uint8_t>> dibToBmpFile(const std::uint8_t *dib, std::size_t n)
{
    constexpr std::uint64_t cap = HostContract::clipboardByteCap;
    if (!dib || n < 40 || n > cap)
        return std::nullopt;
    const std::uint32_t h = readLe32(dib);
    if (h < 40 || h > n)
        return std::nullopt;
    const std::uint32_t compression = readLe32(dib + 16);
    std::uint64_t masks = 0;
    if (h == 40 && compression == 3)
        masks = 12;
    else if (h == 40 && compression == 6)
        masks = 16;
    std::uint64_t colours = readLe32(dib + 32);
    const std::uint16_t bits = readLe16(dib + 14);
    if (colours == 0 && bits <= 8)
        colours = std::uint64_t(1) << bits;
    if (colours > 256)
        colours = 256;
    const std::uint64_t offset = 14 + std::uint64_t(h) + masks + 4 * colours;
    const std::uint64_t fileSize = std::uint64_t(n) + 14;
    if (fileSize < offset || fileSize > cap + 14)
        return std::nullopt;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    writeLe32(out, std::uint32_t(fileSize));
    writeLe32(out, 0);
    writeLe32(out, std::uint32_t(offset));
    out.insert(out.end(), dib, dib + n);
    return out;
}
