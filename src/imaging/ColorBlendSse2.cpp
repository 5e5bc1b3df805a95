// The vector form in SSE2: four pixels per step, each byte widened to a 16-bit lane where
// (F - B) * w + (B << 8) + 128 is exact in wrapping arithmetic (the true value lies in 0..65408).

#include <emmintrin.h>

#include "imaging/ColorBlendForms.h"

namespace lx::blend::sse2 {

namespace {

// Mixes the four pixels of f over b with the weight of each byte's pixel in w (16-bit lanes, low and high halves).
inline __m128i Mix(__m128i f, __m128i b, __m128i wLow, __m128i wHigh, __m128i rounding) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bLow = _mm_unpacklo_epi8(b, zero);
    const __m128i bHigh = _mm_unpackhi_epi8(b, zero);
    const __m128i dLow = _mm_sub_epi16(_mm_unpacklo_epi8(f, zero), bLow);
    const __m128i dHigh = _mm_sub_epi16(_mm_unpackhi_epi8(f, zero), bHigh);
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(dLow, wLow), _mm_or_si128(_mm_slli_epi16(bLow, 8), rounding));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(dHigh, wHigh), _mm_or_si128(_mm_slli_epi16(bHigh, 8), rounding));
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}

// Each pixel's alpha in the four lanes of its pixel.
inline __m128i SpreadAlpha(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
}

}  // namespace

void BlendRow(const TPixel* source, TPixel* destination, int count) {
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i rounding = _mm_set1_epi16(128);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(f, alphaBits);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBits);
        const int opaqueMask = _mm_movemask_epi8(opaque);
        if (opaqueMask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), f);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i wLow = SpreadAlpha(_mm_unpacklo_epi8(f, zero));
        const __m128i wHigh = SpreadAlpha(_mm_unpackhi_epi8(f, zero));
        const __m128i mixed = Mix(f, b, wLow, wHigh, rounding);
        // Alpha 255 copies the source exactly; the formula alone would not.
        const __m128i result = _mm_or_si128(_mm_and_si128(opaque, f), _mm_andnot_si128(opaque, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), result);
    }
    for (; i < count; ++i) destination[i] = VectorBlendPixel(source[i], destination[i]);
}

void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    if (opacity == 0) return;  // every weight is 0
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i m = _mm_set1_epi16(opacity);
    const __m128i rounding = _mm_set1_epi16(128);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(f, alphaBits), zero)) == 0xFFFF) continue;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        // ((A + 1) * M) >> 8: the product fits 16 bits unsigned (at most 65280).
        const __m128i aLow = SpreadAlpha(_mm_unpacklo_epi8(f, zero));
        const __m128i aHigh = SpreadAlpha(_mm_unpackhi_epi8(f, zero));
        const __m128i wLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(aLow, one), m), 8);
        const __m128i wHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(aHigh, one), m), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), Mix(f, b, wLow, wHigh, rounding));
    }
    for (; i < count; ++i) destination[i] = VectorBlendPixelOpacity(source[i], destination[i], opacity);
}

void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    if (opacity == 0) return;
    const __m128i k = _mm_set1_epi16(opacity);
    const __m128i noRounding = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), Mix(f, b, k, k, noRounding));
    }
    for (; i < count; ++i) destination[i] = ConstantMix(source[i], destination[i], opacity);
}

}  // namespace lx::blend::sse2
