#pragma once
// Mixing of 32-bit pixels 0xAARRGGBB with straight (not premultiplied) alpha, row by row.
//
// Two forms of the per-pixel-alpha operations exist and differ in rounding: the scalar form rounds each of its two
// products separately, the vector form rounds once over 256 steps. InitColorBlend() picks one form for the whole
// process at start-up; the vector form runs as SSE2 code, or AVX2 code where the processor and the system support
// it, and both give the same results bit for bit.

#include <cstdint>

namespace lx {

using TPixel = std::uint32_t;

enum class TBlendForm { bfScalar, bfSse2, bfAvx2 };

// Chooses the blend form from the processor's features. Called once by the program's unit initialisation, before
// any blending; until then the scalar form is in use.
void InitColorBlend();

// Switches to the given form; for tests and benchmarks. A form the processor cannot run is refused (false).
bool SelectBlendForm(TBlendForm form);

// The best form this processor and system can run.
TBlendForm BestBlendForm();
bool BlendFormSupported(TBlendForm form);

// The form in use, and whether it is one of the vector forms.
TBlendForm ActiveBlendForm();
bool VectorForm();

// Blends count source pixels over the destination pixels by each source pixel's alpha; a count of 0 or less does
// nothing. Alpha 0 leaves the destination pixel, alpha 255 copies the source pixel, alpha included.
void BlendRow(const TPixel* source, TPixel* destination, int count);

// The same with each source alpha first scaled by the opacity; a weight of 0 leaves the destination pixel and there
// is no exact copy at full weight (white over black gives 254).
void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);

// Blends all four bytes by the constant opacity alone, ignoring the source alpha, truncating: (K*F + (256-K)*B) >> 8.
void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity);

}  // namespace lx
