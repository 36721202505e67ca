#include "utils/neu_quant.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KORVEL_NEU_QUANT_SSE2 1
#endif
#if defined(KORVEL_NEU_QUANT_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KORVEL_NEU_QUANT_AVX2 1
#endif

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

#ifdef KORVEL_NEU_QUANT_AVX2
// The contest eight neurons a step, on processors that have AVX2 (checked once at run time).
// Each lane keeps its first (lowest) index on a tie, and the lanes are merged in index order,
// so the winners are those of the plain loop.
__attribute__((target("avx2"))) void neuQuantContestAvx2(const int32_t *red, const int32_t *green, const int32_t *blue,
                                                          int32_t *bias, int32_t *freq, int r, int g, int b, int &bestPos,
                                                          int &bestBiasPos)
{
    const __m256i vr = _mm256_set1_epi32(r);
    const __m256i vg = _mm256_set1_epi32(g);
    const __m256i vb = _mm256_set1_epi32(b);
    const __m256i step = _mm256_set1_epi32(8);
    __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i bestDistance = _mm256_set1_epi32(INT_MAX);
    __m256i bestBiasDistance = _mm256_set1_epi32(INT_MAX);
    __m256i bestIndex = _mm256_setzero_si256();
    __m256i bestBiasIndex = _mm256_setzero_si256();
    for (int i = 0; i < NeuQuant::kNetSize; i += 8) {
        // No lambda here: it would not carry the function's AVX2 target.
        const __m256i red8 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(red + i));
        const __m256i green8 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(green + i));
        const __m256i blue8 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(blue + i));
        const __m256i distance = _mm256_add_epi32(_mm256_add_epi32(_mm256_abs_epi32(_mm256_sub_epi32(red8, vr)),
                                                                   _mm256_abs_epi32(_mm256_sub_epi32(green8, vg))),
                                                  _mm256_abs_epi32(_mm256_sub_epi32(blue8, vb)));
        const __m256i closer = _mm256_cmpgt_epi32(bestDistance, distance);
        bestDistance = _mm256_min_epi32(distance, bestDistance);
        bestIndex = _mm256_blendv_epi8(bestIndex, index, closer);
        const __m256i biasNow = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bias + i));
        const __m256i biasDistance = _mm256_sub_epi32(distance, _mm256_srai_epi32(biasNow, kIntBiasShift - kNetBiasShift));
        const __m256i biasCloser = _mm256_cmpgt_epi32(bestBiasDistance, biasDistance);
        bestBiasDistance = _mm256_min_epi32(biasDistance, bestBiasDistance);
        bestBiasIndex = _mm256_blendv_epi8(bestBiasIndex, index, biasCloser);
        const __m256i freqNow = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(freq + i));
        const __m256i betaFreq = _mm256_srai_epi32(freqNow, kBetaShift);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(freq + i), _mm256_sub_epi32(freqNow, betaFreq));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(bias + i), _mm256_add_epi32(biasNow, _mm256_slli_epi32(betaFreq, kGammaShift)));
        index = _mm256_add_epi32(index, step);
    }
    alignas(32) int32_t d[8], p[8], bd[8], bp[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(d), bestDistance);
    _mm256_store_si256(reinterpret_cast<__m256i *>(p), bestIndex);
    _mm256_store_si256(reinterpret_cast<__m256i *>(bd), bestBiasDistance);
    _mm256_store_si256(reinterpret_cast<__m256i *>(bp), bestBiasIndex);
    bestPos = p[0];
    bestBiasPos = bp[0];
    int bestD = d[0];
    int bestBD = bd[0];
    for (int lane = 1; lane < 8; ++lane) {
        if (d[lane] < bestD || (d[lane] == bestD && p[lane] < bestPos)) {
            bestD = d[lane];
            bestPos = p[lane];
        }
        if (bd[lane] < bestBD || (bd[lane] == bestBD && bp[lane] < bestBiasPos)) {
            bestBD = bd[lane];
            bestBiasPos = bp[lane];
        }
    }
}

bool neuQuantHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
} // namespace

NeuQuant::NeuQuant(const uint8_t *rgb, int byteLength, int sampleFactor)
    : m_pixels(rgb), m_length(byteLength), m_sampleFactor(std::clamp(sampleFactor, 1, 30))
{
    for (int i = 0; i < kNetSize; ++i) {
        const int v = (i << (kNetBiasShift + 8)) / kNetSize;
        m_red[i] = v;
        m_green[i] = v;
        m_blue[i] = v;
        m_freq[i] = kIntBias / kNetSize;
        m_bias[i] = 0;
    }
}

int NeuQuant::contest(int r, int g, int b)
{
    // Finds the closest neuron (and the closest once biased by how often each has won), and
    // lets every neuron's frequency decay a little, moving it into its bias.
    int bestPos = 0;
    int bestBiasPos = 0;
#ifdef KORVEL_NEU_QUANT_AVX2
    if (neuQuantHasAvx2()) {
        neuQuantContestAvx2(m_red.data(), m_green.data(), m_blue.data(), m_bias.data(), m_freq.data(), r, g, b, bestPos,
                            bestBiasPos);
        m_freq[bestPos] += kBeta;
        m_bias[bestPos] -= kBetaGamma;
        return bestBiasPos;
    }
#endif
#ifdef KORVEL_NEU_QUANT_SSE2
    const __m128i vr = _mm_set1_epi32(r);
    const __m128i vg = _mm_set1_epi32(g);
    const __m128i vb = _mm_set1_epi32(b);
    const __m128i step = _mm_set1_epi32(4);
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    __m128i bestDistance = _mm_set1_epi32(INT_MAX);
    __m128i bestBiasDistance = _mm_set1_epi32(INT_MAX);
    __m128i bestIndex = _mm_setzero_si128();
    __m128i bestBiasIndex = _mm_setzero_si128();
    const auto absolute = [](__m128i x) {
        const __m128i sign = _mm_srai_epi32(x, 31);
        return _mm_sub_epi32(_mm_xor_si128(x, sign), sign);
    };
    const auto pick = [](__m128i mask, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    };
    for (int i = 0; i < kNetSize; i += 4) {
        const auto load = [i](const std::array<int32_t, kNetSize> &a) {
            return _mm_load_si128(reinterpret_cast<const __m128i *>(a.data() + i));
        };
        const __m128i distance = _mm_add_epi32(_mm_add_epi32(absolute(_mm_sub_epi32(load(m_red), vr)),
                                                             absolute(_mm_sub_epi32(load(m_green), vg))),
                                               absolute(_mm_sub_epi32(load(m_blue), vb)));
        // Strictly closer only, so each lane keeps its first (lowest) index on a tie.
        const __m128i closer = _mm_cmplt_epi32(distance, bestDistance);
        bestDistance = pick(closer, distance, bestDistance);
        bestIndex = pick(closer, index, bestIndex);
        const __m128i bias = load(m_bias);
        const __m128i biasDistance = _mm_sub_epi32(distance, _mm_srai_epi32(bias, kIntBiasShift - kNetBiasShift));
        const __m128i biasCloser = _mm_cmplt_epi32(biasDistance, bestBiasDistance);
        bestBiasDistance = pick(biasCloser, biasDistance, bestBiasDistance);
        bestBiasIndex = pick(biasCloser, index, bestBiasIndex);
        const __m128i freq = load(m_freq);
        const __m128i betaFreq = _mm_srai_epi32(freq, kBetaShift);
        _mm_store_si128(reinterpret_cast<__m128i *>(m_freq.data() + i), _mm_sub_epi32(freq, betaFreq));
        _mm_store_si128(reinterpret_cast<__m128i *>(m_bias.data() + i),
                        _mm_add_epi32(bias, _mm_slli_epi32(betaFreq, kGammaShift)));
        index = _mm_add_epi32(index, step);
    }
    alignas(16) int32_t d[4], p[4], bd[4], bp[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(d), bestDistance);
    _mm_store_si128(reinterpret_cast<__m128i *>(p), bestIndex);
    _mm_store_si128(reinterpret_cast<__m128i *>(bd), bestBiasDistance);
    _mm_store_si128(reinterpret_cast<__m128i *>(bp), bestBiasIndex);
    // Across the lanes: the smallest distance, the lowest index among equals (the scalar order).
    bestPos = p[0];
    bestBiasPos = bp[0];
    int bestD = d[0];
    int bestBD = bd[0];
    for (int lane = 1; lane < 4; ++lane) {
        if (d[lane] < bestD || (d[lane] == bestD && p[lane] < bestPos)) {
            bestD = d[lane];
            bestPos = p[lane];
        }
        if (bd[lane] < bestBD || (bd[lane] == bestBD && bp[lane] < bestBiasPos)) {
            bestBD = bd[lane];
            bestBiasPos = bp[lane];
        }
    }
#else
    int bestDistance = INT_MAX;
    int bestBiasDistance = INT_MAX;
    for (int i = 0; i < kNetSize; ++i) {
        const int distance = std::abs(m_red[i] - r) + std::abs(m_green[i] - g) + std::abs(m_blue[i] - b);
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
#endif
    m_freq[bestPos] += kBeta;
    m_bias[bestPos] -= kBetaGamma;
    return bestBiasPos;
}

void NeuQuant::alterSingle(int alpha, int i, int r, int g, int b)
{
    m_red[i] -= (alpha * (m_red[i] - r)) / kInitAlpha;
    m_green[i] -= (alpha * (m_green[i] - g)) / kInitAlpha;
    m_blue[i] -= (alpha * (m_blue[i] - b)) / kInitAlpha;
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
        const auto alter = [&](int n) {
            m_red[n] -= (a * (m_red[n] - r)) / kAlphaRadBias;
            m_green[n] -= (a * (m_green[n] - g)) / kAlphaRadBias;
            m_blue[n] -= (a * (m_blue[n] - b)) / kAlphaRadBias;
        };
        if (j < hi)
            alter(j++);
        if (k > lo)
            alter(k--);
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
        palette[i][0] = uint8_t(std::clamp(m_red[i] >> kNetBiasShift, 0, 255));
        palette[i][1] = uint8_t(std::clamp(m_green[i] >> kNetBiasShift, 0, 255));
        palette[i][2] = uint8_t(std::clamp(m_blue[i] >> kNetBiasShift, 0, 255));
    }
    return palette;
}
