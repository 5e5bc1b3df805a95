#pragma once
// The row routines of each blend form, for the dispatcher in ColorBlend.cpp, the tests and the benchmarks.
// Each form's per-byte arithmetic is written out once here, so the vector code's row ends reuse it.

#include <cstdint>

#include "imaging/ColorBlend.h"

namespace lx::blend {

using RowFn = void (*)(const TPixel* source, TPixel* destination, int count);
using RowOpacityFn = void (*)(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);

// Scalar form: two products per pixel, each rounded on its own.
inline constexpr unsigned ScalarWeight(unsigned alpha, unsigned opacity) {
    return ((opacity + 1) * alpha) >> 8;
}
// Mixes all four bytes of two pixels by weight w (1..255): ((w*F + 128) >> 8) + (((255 - w)*B + 128) >> 8) per byte.
// Red and blue share one multiplication, alpha and green the other; 255*255 + 128 never carries into the next byte.
inline constexpr TPixel ScalarMix(TPixel f, TPixel b, unsigned w) {
    const unsigned v = 255 - w;
    const TPixel fRB = ((f & 0x00FF00FFu) * w + 0x00800080u) >> 8 & 0x00FF00FFu;
    const TPixel fAG = ((f >> 8 & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    const TPixel bRB = ((b & 0x00FF00FFu) * v + 0x00800080u) >> 8 & 0x00FF00FFu;
    const TPixel bAG = ((b >> 8 & 0x00FF00FFu) * v + 0x00800080u) & 0xFF00FF00u;
    return (fRB | fAG) + (bRB | bAG);
}

// Vector form: one rounding over 256 steps, (w*F + (256 - w)*B + 128) >> 8 per byte, w in 0..255.
inline constexpr unsigned VectorWeight(unsigned alpha, unsigned opacity) {
    return ((alpha + 1) * opacity) >> 8;
}
inline constexpr TPixel VectorMix(TPixel f, TPixel b, unsigned w) {
    const TPixel rb = (((f & 0x00FF00FFu) * w + (b & 0x00FF00FFu) * (256 - w) + 0x00800080u) >> 8) & 0x00FF00FFu;
    const TPixel ag = ((f >> 8 & 0x00FF00FFu) * w + (b >> 8 & 0x00FF00FFu) * (256 - w) + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// Constant opacity k (0..255), truncated: (k*F + (256 - k)*B) >> 8 per byte.
inline constexpr TPixel ConstantMix(TPixel f, TPixel b, unsigned k) {
    const TPixel rb = (((f & 0x00FF00FFu) * k + (b & 0x00FF00FFu) * (256 - k)) >> 8) & 0x00FF00FFu;
    const TPixel ag = ((f >> 8 & 0x00FF00FFu) * k + (b >> 8 & 0x00FF00FFu) * (256 - k)) & 0xFF00FF00u;
    return rb | ag;
}

// One pixel of each operation in each form; the vector code finishes its rows with these.
inline constexpr TPixel ScalarBlendPixel(TPixel f, TPixel b) {
    const unsigned a = f >> 24;
    return a == 0 ? b : a == 255 ? f : ScalarMix(f, b, a);
}
inline constexpr TPixel ScalarBlendPixelOpacity(TPixel f, TPixel b, unsigned opacity) {
    const unsigned w = ScalarWeight(f >> 24, opacity);
    return w == 0 ? b : ScalarMix(f, b, w);
}
inline constexpr TPixel VectorBlendPixel(TPixel f, TPixel b) {
    // Alpha 0 needs no case of its own: (256*B + 128) >> 8 is B.
    return (f >> 24) == 255 ? f : VectorMix(f, b, f >> 24);
}
inline constexpr TPixel VectorBlendPixelOpacity(TPixel f, TPixel b, unsigned opacity) {
    return VectorMix(f, b, VectorWeight(f >> 24, opacity));
}

namespace scalar {
void BlendRow(const TPixel* source, TPixel* destination, int count);
void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
}  // namespace scalar

namespace sse2 {
void BlendRow(const TPixel* source, TPixel* destination, int count);
void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
}  // namespace sse2

namespace avx2 {
void BlendRow(const TPixel* source, TPixel* destination, int count);
void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);
}  // namespace avx2

}  // namespace lx::blend
