// The vector form in AVX2: eight pixels per step. Each byte pair (F, B) is mixed by one signed multiply-add:
// with F' = F - 128 and B' = B - 128 as signed bytes, w*F' + (255 - w)*B' stays within +-32640, and adding
// B + 32768 (the destination byte widened with 0x80 above it) gives w*F + (256 - w)*B + 128 modulo 65536, which
// is the vector formula exactly since its true value lies in 0..65408. Compiled with -mavx2; run only where
// CPUID reports AVX2.

#include <immintrin.h>

#include "imaging/ColorBlendForms.h"

namespace lx::blend::avx2 {

namespace {

// Byte i of every pixel takes byte 3 of its pixel (the alpha), or byte 0 (a weight computed into the low byte).
inline __m256i AlphaSpread() {
    return _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11,
                            11, 15, 15, 15, 15);
}
inline __m256i LowByteSpread() {
    return _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12,
                            12, 12, 12);
}

// (w*F + (256 - w)*B + 128) >> 8 per byte, w given per byte; with bias -128 the rounding term is dropped.
inline __m256i Mix(__m256i f, __m256i b, __m256i w, __m256i bias) {
    const __m256i signFlip = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i fs = _mm256_xor_si256(f, signFlip);
    const __m256i bs = _mm256_xor_si256(b, signFlip);
    const __m256i notW = _mm256_xor_si256(w, _mm256_set1_epi8(static_cast<char>(0xFF)));
    const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(w, notW), _mm256_unpacklo_epi8(fs, bs));
    const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(w, notW), _mm256_unpackhi_epi8(fs, bs));
    const __m256i bLow = _mm256_add_epi16(_mm256_unpacklo_epi8(b, signFlip), bias);
    const __m256i bHigh = _mm256_add_epi16(_mm256_unpackhi_epi8(b, signFlip), bias);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, bLow), 8),
                               _mm256_srli_epi16(_mm256_add_epi16(high, bHigh), 8));
}

}  // namespace

void BlendRow(const TPixel* source, TPixel* destination, int count) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i spread = AlphaSpread();
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i noBias = _mm256_setzero_si256();
    const auto load = [&](int at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at)); };
    const auto store = [&](int at, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + at), v); };
    // Alpha 255 copies the source exactly (the formula alone would not); alpha 0 gives B by the formula itself.
    const auto blend = [&](int at, __m256i f) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + at));
        const __m256i w = _mm256_shuffle_epi8(f, spread);
        store(at, _mm256_blendv_epi8(Mix(f, b, w, noBias), f, _mm256_cmpeq_epi8(w, ones)));
    };
    int i = 0;
    // Whole opaque or clear stretches are copied or skipped, decided per 64 pixels: deciding per 8 mispredicts at
    // every edge of short runs, and each misprediction costs about as much as blending the pixels would.
    for (; i + 64 <= count; i += 64) {
        __m256i f[8];
        for (int k = 0; k < 8; ++k) f[k] = load(i + 8 * k);
        __m256i all = f[0], any = f[0];
        for (int k = 1; k < 8; ++k) {
            all = _mm256_and_si256(all, f[k]);
            any = _mm256_or_si256(any, f[k]);
        }
        if (_mm256_testc_si256(all, alphaBits)) {
            for (int k = 0; k < 8; ++k) store(i + 8 * k, f[k]);
            continue;
        }
        if (_mm256_testz_si256(any, alphaBits)) continue;
        for (int k = 0; k < 8; ++k) blend(i + 8 * k, f[k]);
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i f = load(i);
        if (!_mm256_testnzc_si256(f, alphaBits)) {  // one test for both: all opaque or all clear
            if (_mm256_testc_si256(f, alphaBits)) store(i, f);
            continue;
        }
        blend(i, f);
    }
    for (; i < count; ++i) destination[i] = VectorBlendPixel(source[i], destination[i]);
}

void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    if (opacity == 0) return;  // every weight is 0
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i m = _mm256_set1_epi32(opacity);
    const __m256i spread = LowByteSpread();
    const __m256i noBias = _mm256_setzero_si256();
    const auto load = [&](int at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at)); };
    const auto blend = [&](int at, __m256i f) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + at));
        // ((A + 1) * M) >> 8 in the low 16 bits of each pixel's lane: the product is at most 65280.
        const __m256i a = _mm256_srli_epi32(f, 24);
        const __m256i weight = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_add_epi32(a, one), m), 8);
        const __m256i w = _mm256_shuffle_epi8(weight, spread);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + at), Mix(f, b, w, noBias));
    };
    int i = 0;
    for (; i + 64 <= count; i += 64) {  // clear stretches skipped per 64 pixels, as in BlendRow
        __m256i f[8];
        for (int k = 0; k < 8; ++k) f[k] = load(i + 8 * k);
        __m256i any = f[0];
        for (int k = 1; k < 8; ++k) any = _mm256_or_si256(any, f[k]);
        if (_mm256_testz_si256(any, alphaBits)) continue;  // all weights 0
        for (int k = 0; k < 8; ++k) blend(i + 8 * k, f[k]);
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i f = load(i);
        if (_mm256_testz_si256(f, alphaBits)) continue;
        blend(i, f);
    }
    for (; i < count; ++i) destination[i] = VectorBlendPixelOpacity(source[i], destination[i], opacity);
}

void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    if (opacity == 0) return;
    const __m256i k = _mm256_set1_epi8(static_cast<char>(opacity));
    const __m256i truncate = _mm256_set1_epi16(-128);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), Mix(f, b, k, truncate));
    }
    for (; i < count; ++i) destination[i] = ConstantMix(source[i], destination[i], opacity);
}

}  // namespace lx::blend::avx2
