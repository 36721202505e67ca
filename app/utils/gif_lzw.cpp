#include "utils/gif_lzw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr int kMaxCodes = 4096;
// Twice the most codes a table holds, so probe runs stay short, and small enough to clear
// often (noisy pictures fill the table every few thousand pixels); a power of two to mask.
constexpr uint32_t kSlotBits = 13;
constexpr uint32_t kSlots = 1u << kSlotBits;

class GifBitWriter {
public:
    void put(int code, int bits)
    {
        m_accumulator |= uint32_t(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_bytes.push_back(uint8_t(m_accumulator & 0xFF));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }
    const std::vector<uint8_t> &finish()
    {
        if (m_bits > 0)
            m_bytes.push_back(uint8_t(m_accumulator & 0xFF));
        m_accumulator = 0;
        m_bits = 0;
        return m_bytes;
    }

    void reserve(qsizetype bytes) { m_bytes.reserve(size_t(bytes)); }

private:
    uint32_t m_accumulator = 0;
    int m_bits = 0;
    std::vector<uint8_t> m_bytes;
};
} // namespace

QByteArray GifLzw::compress(const QByteArray &indices, int minCodeSize)
{
    QByteArray out;
    compressInto(out, indices, minCodeSize);
    return out;
}

void GifLzw::compressInto(QByteArray &out, const QByteArray &indices, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    // A slot holds (prefix << 8 | symbol) + 1 above its 12-bit code; 0 is an empty slot.
    std::vector<uint32_t> table(kSlots, 0);
    GifBitWriter writer;
    writer.reserve(indices.size());
    writer.put(clearCode, codeSize);

    if (!indices.isEmpty()) {
        const auto *data = reinterpret_cast<const unsigned char *>(indices.constData());
        uint32_t prefix = data[0] & uint32_t(clearCode - 1);
        for (qsizetype i = 1; i < indices.size(); ++i) {
            const uint32_t k = data[i] & uint32_t(clearCode - 1);
            const uint32_t tag = ((prefix << 8) | k) + 1;
            uint32_t slot = (tag * 2654435761u) >> (32 - kSlotBits);
            bool found = false;
            while (table[slot] != 0) {
                if ((table[slot] >> 12) == tag) {
                    found = true;
                    break;
                }
                slot = (slot + 1) & (kSlots - 1);
            }
            if (found) {
                prefix = table[slot] & 0xFFF;
                continue;
            }
            writer.put(int(prefix), codeSize);
            if (nextCode < kMaxCodes) {
                table[slot] = (tag << 12) | uint32_t(nextCode++);
                // The decoder adds each entry one code later, so it widens exactly when the entry
                // just added needs the wider code.
                if (nextCode > (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                writer.put(clearCode, codeSize);
                std::fill(table.begin(), table.end(), 0u);
                nextCode = clearCode + 2;
                codeSize = minCodeSize + 1;
            }
            prefix = k;
        }
        writer.put(int(prefix), codeSize);
    }
    writer.put(endCode, codeSize);
    const std::vector<uint8_t> &packed = writer.finish();

    // Straight into the caller's buffer, cut into sub-blocks, with no copy in between.
    const qsizetype size = qsizetype(packed.size());
    const qsizetype start = out.size();
    out.resize(start + size + (size + 254) / 255 + 1);
    char *at = out.data() + start;
    for (qsizetype pos = 0; pos < size; pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, size - pos);
        *at++ = char(n);
        std::copy_n(packed.data() + pos, n, at);
        at += n;
    }
    *at = '\0';
}
