#include "utils/gif_palette_lookup.h"

#include <climits>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KORVEL_GIF_LOOKUP_SSE2 1
#endif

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
