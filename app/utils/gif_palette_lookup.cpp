#include "utils/gif_palette_lookup.h"

#include <climits>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KORVEL_GIF_LOOKUP_SSE2 1
#endif
#if defined(KORVEL_GIF_LOOKUP_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KORVEL_GIF_LOOKUP_AVX2 1
#endif

namespace {
#ifdef KORVEL_GIF_LOOKUP_AVX2
// Sixteen entries a step on processors with AVX2 (checked once at run time): the smallest
// distance, then the lowest index holding it, as the plain loop finds them.
__attribute__((target("avx2"))) int gifNearestAvx2(const int16_t *red, const int16_t *green, const int16_t *blue, int r,
                                                   int g, int b)
{
    const __m256i vr = _mm256_set1_epi16(int16_t(r));
    const __m256i vg = _mm256_set1_epi16(int16_t(g));
    const __m256i vb = _mm256_set1_epi16(int16_t(b));
    const __m256i step = _mm256_set1_epi16(16);
    __m256i index = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m256i best = _mm256_set1_epi16(SHRT_MAX);
    __m256i bestIndex = _mm256_setzero_si256();
    for (int i = 0; i < NeuQuant::kNetSize; i += 16) {
        // No lambda here: it would not carry the function's AVX2 target.
        const __m256i red16 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(red + i));
        const __m256i green16 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(green + i));
        const __m256i blue16 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(blue + i));
        const __m256i distance = _mm256_add_epi16(_mm256_add_epi16(_mm256_abs_epi16(_mm256_sub_epi16(red16, vr)),
                                                                   _mm256_abs_epi16(_mm256_sub_epi16(green16, vg))),
                                                  _mm256_abs_epi16(_mm256_sub_epi16(blue16, vb)));
        // Strictly closer only, so each lane keeps its lowest index on a tie.
        const __m256i closer = _mm256_cmpgt_epi16(best, distance);
        best = _mm256_min_epi16(distance, best);
        bestIndex = _mm256_blendv_epi8(bestIndex, index, closer);
        index = _mm256_add_epi16(index, step);
    }
    // Distances and indices are not negative: unsigned minima across the lanes.
    const __m128i lowest = _mm_min_epu16(_mm256_castsi256_si128(best), _mm256_extracti128_si256(best, 1));
    const int distance = _mm_cvtsi128_si32(_mm_minpos_epu16(lowest)) & 0xFFFF;
    const __m256i holds = _mm256_cmpeq_epi16(best, _mm256_set1_epi16(int16_t(distance)));
    const __m256i candidates = _mm256_or_si256(_mm256_and_si256(holds, bestIndex), _mm256_andnot_si256(holds, _mm256_set1_epi16(-1)));
    const __m128i first = _mm_min_epu16(_mm256_castsi256_si128(candidates), _mm256_extracti128_si256(candidates, 1));
    return _mm_cvtsi128_si32(_mm_minpos_epu16(first)) & 0xFFFF;
}

bool gifLookupHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
} // namespace

GifPaletteLookup::GifPaletteLookup(const NeuQuant::Palette &palette) : m_cache(std::size_t(1) << 15, -1)
{
    for (int i = 0; i < NeuQuant::kNetSize; ++i) {
        m_red[i] = palette[i][0];
        m_green[i] = palette[i][1];
        m_blue[i] = palette[i][2];
    }
}

int GifPaletteLookup::exactNearest(int r, int g, int b) const
{
#ifdef KORVEL_GIF_LOOKUP_AVX2
    if (gifLookupHasAvx2())
        return gifNearestAvx2(m_red.data(), m_green.data(), m_blue.data(), r, g, b);
#endif
#ifdef KORVEL_GIF_LOOKUP_SSE2
    // Distances are at most 765, so sixteen bits a lane hold them.
    const __m128i vr = _mm_set1_epi16(int16_t(r));
    const __m128i vg = _mm_set1_epi16(int16_t(g));
    const __m128i vb = _mm_set1_epi16(int16_t(b));
    const __m128i zero = _mm_setzero_si128();
    const __m128i step = _mm_set1_epi16(8);
    __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    __m128i best = _mm_set1_epi16(SHRT_MAX);
    __m128i bestIndex = zero;
    const auto absolute = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    for (int i = 0; i < NeuQuant::kNetSize; i += 8) {
        const auto load = [i](const std::array<int16_t, NeuQuant::kNetSize> &a) {
            return _mm_load_si128(reinterpret_cast<const __m128i *>(a.data() + i));
        };
        const __m128i distance = _mm_add_epi16(_mm_add_epi16(absolute(_mm_sub_epi16(load(m_red), vr)),
                                                             absolute(_mm_sub_epi16(load(m_green), vg))),
                                               absolute(_mm_sub_epi16(load(m_blue), vb)));
        // Strictly closer only, so each lane keeps its lowest index on a tie.
        const __m128i closer = _mm_cmplt_epi16(distance, best);
        best = _mm_min_epi16(distance, best);
        bestIndex = _mm_or_si128(_mm_and_si128(closer, index), _mm_andnot_si128(closer, bestIndex));
        index = _mm_add_epi16(index, step);
    }
    alignas(16) int16_t distances[8];
    alignas(16) int16_t indices[8];
    _mm_store_si128(reinterpret_cast<__m128i *>(distances), best);
    _mm_store_si128(reinterpret_cast<__m128i *>(indices), bestIndex);
    int found = indices[0];
    int foundDistance = distances[0];
    for (int lane = 1; lane < 8; ++lane) {
        if (distances[lane] < foundDistance || (distances[lane] == foundDistance && indices[lane] < found)) {
            foundDistance = distances[lane];
            found = indices[lane];
        }
    }
    return found;
#else
    int found = 0;
    int foundDistance = INT_MAX;
    for (int i = 0; i < NeuQuant::kNetSize; ++i) {
        const int d = std::abs(m_red[i] - r) + std::abs(m_green[i] - g) + std::abs(m_blue[i] - b);
        if (d < foundDistance) {
            foundDistance = d;
            found = i;
        }
    }
    return found;
#endif
}
