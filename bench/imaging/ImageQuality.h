#pragma once
// Quality of a quantized picture against its original, both as 0xAARRGGBB pixels (alpha ignored).

#include <vector>

#include "imaging/ColorBlend.h"

namespace bench {

struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<lx::TPixel> Pixels;
};

// Peak signal-to-noise ratio over red, green and blue, in dB.
double Psnr(const TPicture& original, const TPicture& result);
// Mean structural similarity of the luma (BT.601 weights), 8x8 windows at a step of 4.
double Ssim(const TPicture& original, const TPicture& result);
// PSNR after a light blur of both pictures (3x3 binomial kernel), which rewards dithering as the eye sees it.
double BlurredPsnr(const TPicture& original, const TPicture& result);

}  // namespace bench
