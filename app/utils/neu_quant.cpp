#include "utils/neu_quant.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int kPrime1 = 499;
constexpr int kPrime2 = 491;
constexpr int kPrime3 = 487;
constexpr int kPrime4 = 503;
constexpr int kMinPictureBytes = 3 * kPrime4;
constexpr int kNetBiasShift = 4;
constexpr int kCycles = 100;
constexpr int kIntBiasShift = 16;
constexpr int kIntBias = 1 << kIntBiasShift;
constexpr int kGammaShift = 10;
constexpr int kBetaShift = 10;
constexpr int kBeta = kIntBias >> kBetaShift;
constexpr int kBetaGamma = kIntBias << (kGammaShift - kBetaShift);
constexpr int kInitRad = NeuQuant::kNetSize >> 3;
constexpr int kRadiusBiasShift = 6;
constexpr int kRadiusBias = 1 << kRadiusBiasShift;
constexpr int kInitRadius = kInitRad * kRadiusBias;
constexpr int kRadiusDec = 30;
constexpr int kAlphaBiasShift = 10;
constexpr int kInitAlpha = 1 << kAlphaBiasShift;
constexpr int kRadBiasShift = 8;
constexpr int kRadBias = 1 << kRadBiasShift;
constexpr int kAlphaRadBShift = kAlphaBiasShift + kRadBiasShift;
constexpr int kAlphaRadBias = 1 << kAlphaRadBShift;
} // namespace

NeuQuant::NeuQuant(const uint8_t *rgb, int byteLength, int sampleFactor)
    : m_pixels(rgb), m_length(byteLength), m_sampleFactor(std::clamp(sampleFactor, 1, 30))
{
    for (int i = 0; i < kNetSize; ++i) {
        const int v = (i << (kNetBiasShift + 8)) / kNetSize;
        m_network[i] = {v, v, v};
        m_freq[i] = kIntBias / kNetSize;
        m_bias[i] = 0;
    }
}

int NeuQuant::contest(int r, int g, int b)
{
    int bestDistance = INT_MAX;
    int bestBiasDistance = INT_MAX;
    int bestPos = 0;
    int bestBiasPos = 0;
    for (int i = 0; i < kNetSize; ++i) {
        const auto &n = m_network[i];
        const int distance = std::abs(n[0] - r) + std::abs(n[1] - g) + std::abs(n[2] - b);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestPos = i;
        }
        const int biasDistance = distance - (m_bias[i] >> (kIntBiasShift - kNetBiasShift));
        if (biasDistance < bestBiasDistance) {
            bestBiasDistance = biasDistance;
            bestBiasPos = i;
        }
        const int betaFreq = m_freq[i] >> kBetaShift;
        m_freq[i] -= betaFreq;
        m_bias[i] += betaFreq << kGammaShift;
    }
    m_freq[bestPos] += kBeta;
    m_bias[bestPos] -= kBetaGamma;
    return bestBiasPos;
}

void NeuQuant::alterSingle(int alpha, int i, int r, int g, int b)
{
    auto &n = m_network[i];
    n[0] -= (alpha * (n[0] - r)) / kInitAlpha;
    n[1] -= (alpha * (n[1] - g)) / kInitAlpha;
    n[2] -= (alpha * (n[2] - b)) / kInitAlpha;
}

void NeuQuant::alterNeighbours(int rad, int i, int r, int g, int b)
{
    const int lo = std::max(i - rad, -1);
    const int hi = std::min(i + rad, kNetSize);
    int j = i + 1;
    int k = i - 1;
    int m = 1;
    while (j < hi || k > lo) {
        const int a = m_radPower[m++];
        if (j < hi) {
            auto &p = m_network[j++];
            p[0] -= (a * (p[0] - r)) / kAlphaRadBias;
            p[1] -= (a * (p[1] - g)) / kAlphaRadBias;
            p[2] -= (a * (p[2] - b)) / kAlphaRadBias;
        }
        if (k > lo) {
            auto &p = m_network[k--];
            p[0] -= (a * (p[0] - r)) / kAlphaRadBias;
            p[1] -= (a * (p[1] - g)) / kAlphaRadBias;
            p[2] -= (a * (p[2] - b)) / kAlphaRadBias;
        }
    }
}

NeuQuant::Palette NeuQuant::learn()
{
    const int pixels = m_length / 3;
    if (pixels > 0) {
        const int sampleFactor = m_length < kMinPictureBytes ? 1 : m_sampleFactor;
        const int alphaDec = 30 + (sampleFactor - 1) / 3;
        const int samplePixels = std::max(m_length / (3 * sampleFactor), 1);
        const int delta = std::max(samplePixels / kCycles, 1);
        int alpha = kInitAlpha;
        int radius = kInitRadius;
        int rad = radius >> kRadiusBiasShift;
        if (rad <= 1)
            rad = 0;
        const auto fillRadPower = [this](int rad, int alpha) {
            for (int i = 0; i < rad; ++i)
                m_radPower[i] = alpha * (((rad * rad - i * i) * kRadBias) / (rad * rad));
        };
        fillRadPower(rad, alpha);

        int step;
        if (m_length < kMinPictureBytes)
            step = 3;
        else if (pixels % kPrime1 != 0)
            step = 3 * kPrime1;
        else if (pixels % kPrime2 != 0)
            step = 3 * kPrime2;
        else if (pixels % kPrime3 != 0)
            step = 3 * kPrime3;
        else
            step = 3 * kPrime4;

        const int limit = pixels * 3;
        int pos = 0;
        for (int i = 1; i <= samplePixels; ++i) {
            const int r = m_pixels[pos] << kNetBiasShift;
            const int g = m_pixels[pos + 1] << kNetBiasShift;
            const int b = m_pixels[pos + 2] << kNetBiasShift;
            const int j = contest(r, g, b);
            alterSingle(alpha, j, r, g, b);
            if (rad != 0)
                alterNeighbours(rad, j, r, g, b);
            pos += step;
            while (pos >= limit)
                pos -= limit;
            if (i % delta == 0) {
                alpha -= alpha / alphaDec;
                radius -= radius / kRadiusDec;
                rad = radius >> kRadiusBiasShift;
                if (rad <= 1)
                    rad = 0;
                fillRadPower(rad, alpha);
            }
        }
    }
    Palette palette{};
    for (int i = 0; i < kNetSize; ++i) {
        for (int c = 0; c < 3; ++c)
            palette[i][c] = uint8_t(std::clamp(m_network[i][c] >> kNetBiasShift, 0, 255));
    }
    return palette;
}
