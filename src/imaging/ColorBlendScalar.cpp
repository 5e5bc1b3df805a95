// The scalar form of the row routines: plain integer code that any processor runs.

#include "imaging/ColorBlendForms.h"

namespace lx::blend::scalar {

void BlendRow(const TPixel* source, TPixel* destination, int count) {
    for (int i = 0; i < count; ++i) destination[i] = ScalarBlendPixel(source[i], destination[i]);
}

void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    for (int i = 0; i < count; ++i) destination[i] = ScalarBlendPixelOpacity(source[i], destination[i], opacity);
}

void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    if (opacity == 0) return;
    for (int i = 0; i < count; ++i) destination[i] = ConstantMix(source[i], destination[i], opacity);
}

}  // namespace lx::blend::scalar
