#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Neural-network colour quantisation (NeuQuant): learns a palette of 256 colours from a sample
// of the pixels. Input is packed RGB, three bytes a pixel; the sampling factor trades quality for
// speed (1 reads every pixel, 30 the fewest).
class NeuQuant {
public:
    static constexpr int kNetSize = 256;
    using Palette = std::array<std::array<uint8_t, 3>, kNetSize>;

    NeuQuant(const uint8_t *rgb, int byteLength, int sampleFactor);
    Palette learn();

private:
    int contest(int r, int g, int b);
    void alterSingle(int alpha, int i, int r, int g, int b);
    void alterNeighbours(int rad, int i, int r, int g, int b);

    const uint8_t *m_pixels;
    int m_length;
    int m_sampleFactor;
    // One array a channel (and for bias and frequency), so the contest runs four or eight neurons
    // a step.
    alignas(32) std::array<int32_t, kNetSize> m_red{};
    alignas(32) std::array<int32_t, kNetSize> m_green{};
    alignas(32) std::array<int32_t, kNetSize> m_blue{};
    alignas(32) std::array<int32_t, kNetSize> m_bias{};
    alignas(32) std::array<int32_t, kNetSize> m_freq{};
    std::array<int, 32> m_radPower{};
};
