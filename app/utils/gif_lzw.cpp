#include "utils/gif_lzw.h"

#include <vector>

namespace {
constexpr int kMaxCodes = 4096;
constexpr int kHashSize = 5003; // a prime above 4096 * 1.2

class GifBitWriter {
public:
    void put(int code, int bits)
    {
        m_accumulator |= uint32_t(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_bytes.append(char(m_accumulator & 0xFF));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_accumulator & 0xFF));
        m_accumulator = 0;
        m_bits = 0;
        return m_bytes;
    }

private:
    uint32_t m_accumulator = 0;
    int m_bits = 0;
    QByteArray m_bytes;
};
} // namespace

QByteArray GifLzw::compress(const QByteArray &indices, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    std::vector<int> keys(kHashSize, -1);
    std::vector<int> codes(kHashSize, 0);
    GifBitWriter writer;
    writer.put(clearCode, codeSize);

    if (!indices.isEmpty()) {
        const auto *data = reinterpret_cast<const unsigned char *>(indices.constData());
        int prefix = data[0] & (clearCode - 1);
        for (qsizetype i = 1; i < indices.size(); ++i) {
            const int k = data[i] & (clearCode - 1);
            const int key = (prefix << 8) | k;
            int slot = int((unsigned(k) << 4 ^ unsigned(prefix)) % kHashSize);
            bool found = false;
            while (keys[size_t(slot)] >= 0) {
                if (keys[size_t(slot)] == key) {
                    found = true;
                    break;
                }
                slot = slot == 0 ? kHashSize - 1 : slot - 1;
            }
            if (found) {
                prefix = codes[size_t(slot)];
                continue;
            }
            writer.put(prefix, codeSize);
            if (nextCode < kMaxCodes) {
                keys[size_t(slot)] = key;
                codes[size_t(slot)] = nextCode++;
                // The decoder adds each entry one code later, so it widens exactly when the entry
                // just added needs the wider code.
                if (nextCode > (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                writer.put(clearCode, codeSize);
                std::fill(keys.begin(), keys.end(), -1);
                nextCode = clearCode + 2;
                codeSize = minCodeSize + 1;
            }
            prefix = k;
        }
        writer.put(prefix, codeSize);
    }
    writer.put(endCode, codeSize);
    const QByteArray packed = writer.finish();

    QByteArray out;
    out.reserve(packed.size() + packed.size() / 255 + 2);
    for (qsizetype pos = 0; pos < packed.size(); pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, packed.size() - pos);
        out.append(char(n));
        out.append(packed.constData() + pos, n);
    }
    out.append('\0');
    return out;
}
