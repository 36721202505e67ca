#pragma once

#include "utils/neu_quant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Nearest palette entry of a colour (the sum of the channel differences; the lowest index among
// equals), memoised on 5 bits a channel: a cell keeps the answer for the first colour asked in
// it (so a flat colour the palette holds maps exactly), the dither carries what the coarser key
// leaves out, and the table is small enough to stay in the processor's cache.
class GifPaletteLookup {
public:
    explicit GifPaletteLookup(const NeuQuant::Palette &palette);

    int nearest(int r, int g, int b)
    {
        const int key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        int16_t &slot = m_cache[std::size_t(key)];
        if (slot < 0)
            slot = int16_t(exactNearest(r, g, b));
        return slot;
    }

    // Every entry compared, eight or sixteen at a time where the processor allows.
    int exactNearest(int r, int g, int b) const;

private:
    alignas(32) std::array<int16_t, NeuQuant::kNetSize> m_red{};
    alignas(32) std::array<int16_t, NeuQuant::kNetSize> m_green{};
    alignas(32) std::array<int16_t, NeuQuant::kNetSize> m_blue{};
    std::vector<int16_t> m_cache;
};
