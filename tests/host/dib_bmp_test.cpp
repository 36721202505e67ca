#include "dib_bmp.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> dibHeader(std::uint32_t headerSize, std::uint16_t bits, std::uint32_t compression, std::uint32_t used,
                                    std::size_t pixelBytes)
{
    std::vector<std::uint8_t> d(headerSize + pixelBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = std::uint8_t(v >> (8 * i));
    };
    put32(0, headerSize);
    put32(4, 2);
    put32(8, 2);
    d[12] = 1;
    d[14] = std::uint8_t(bits);
    put32(16, compression);
    put32(32, used);
    return d;
}

std::uint32_t le32(const std::vector<std::uint8_t> &v, std::size_t at)
{
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (std::uint32_t(v[at + 3]) << 24);
}

} // namespace

TEST(DibToBmp, OffsetsFollowHeaderMasksAndColours)
{
    struct DibCase {
        std::uint32_t header;
        std::uint16_t bits;
        std::uint32_t compression;
        std::uint32_t used;
        std::size_t extra;
        std::uint32_t offset;
    };
    const DibCase cases[] = {
        {40, 32, 0, 0, 16, 54},           // plain 32-bit
        {40, 32, 3, 0, 28, 66},           // BI_BITFIELDS: 3 masks
        {40, 32, 6, 0, 32, 70},           // BI_ALPHABITFIELDS: 4 masks
        {124, 32, 3, 0, 16, 138},         // V5 header carries its masks inside
        {40, 8, 0, 0, 1024 + 4, 1078},    // 256-entry colour table
        {40, 1, 0, 0, 8 + 4, 62},         // 2 colours
        {40, 8, 0, 16, 64 + 4, 118},      // used-colour count wins
        {40, 24, 0, 1000, 1024 + 4, 1078}, // at most 256 counted
    };
    for (const auto &c : cases) {
        const auto dib = dibHeader(c.header, c.bits, c.compression, c.used, c.extra);
        const auto bmp = dibToBmpFile(dib.data(), dib.size());
        ASSERT_TRUE(bmp) << c.header << "/" << c.bits;
        EXPECT_EQ((*bmp)[0], 'B');
        EXPECT_EQ((*bmp)[1], 'M');
        EXPECT_EQ(le32(*bmp, 2), bmp->size());
        EXPECT_EQ(le32(*bmp, 6), 0u);
        EXPECT_EQ(le32(*bmp, 10), c.offset);
        EXPECT_TRUE(std::equal(dib.begin(), dib.end(), bmp->begin() + 14));
    }
}

TEST(DibToBmp, RefusesWhatIsNotAFittingDib)
{
    const auto ok = dibHeader(40, 32, 0, 0, 16);
    EXPECT_FALSE(dibToBmpFile(nullptr, 100));
    EXPECT_FALSE(dibToBmpFile(ok.data(), 39));                  // shorter than a header
    auto small = dibHeader(12, 24, 0, 0, 40);                   // header size below 40
    EXPECT_FALSE(dibToBmpFile(small.data(), small.size()));
    auto big = dibHeader(40, 32, 0, 0, 16);
    big[0] = 200;                                               // header larger than the data
    EXPECT_FALSE(dibToBmpFile(big.data(), big.size()));
    auto table = dibHeader(40, 8, 0, 0, 10);                    // colour table cut short
    EXPECT_FALSE(dibToBmpFile(table.data(), table.size()));
    EXPECT_FALSE(dibToBmpFile(ok.data(), 52428801));            // over the cap (size checked first)
}
