/*
 * Scores how close one picture is to another of the same size, by squared channel error, by
 * windowed statistics of the brightness, or by squared error after blurring both. All three
 * results are higher for a closer match. The pictures must have equal dimensions, because the
 * original's size drives the loops that index both.
 */
#include "ImageQuality.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Picks red, green or blue for c = 0, 1 or 2. For 0xFF0A246A that gives 10, 36 and 106.
int Channel(lx::TPixel p, int c) {
    return static_cast<int>(p >> (16 - 8 * c) & 0xFF);
}

TPicture Blur(const TPicture& picture) {
    // Results go into a copy, so that each pixel is computed from unblurred neighbours.
    TPicture out = picture;
    const int w = picture.Width, h = picture.Height;
    static const int kWeights[3] = {1, 2, 1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sums[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Coordinates beyond the border repeat the nearest edge pixel. The corner
                    // pixel therefore counts with weight 9 of 16 in its own result.
                    const int sx = std::min(std::max(x + dx, 0), w - 1), sy = std::min(std::max(y + dy, 0), h - 1);
                    const lx::TPixel p = picture.Pixels[static_cast<std::size_t>(sy) * w + sx];
                    for (int c = 0; c < 3; ++c) sums[c] += kWeights[dx + 1] * kWeights[dy + 1] * Channel(p, c);
                }
            }
            // The nine weights add up to 16, and adding 8 first rounds to nearest. A flat area of
            // 100 gives 1608 / 16 = 100, so it stays unchanged.
            out.Pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | static_cast<lx::TPixel>((sums[0] + 8) / 16) << 16 |
                static_cast<lx::TPixel>((sums[1] + 8) / 16) << 8 | static_cast<lx::TPixel>((sums[2] + 8) / 16);
        }
    }
    return out;
}

std::vector<double> Luma(const TPicture& picture) {
    std::vector<double> luma(picture.Pixels.size());
    for (std::size_t i = 0; i < luma.size(); ++i) {
        const lx::TPixel p = picture.Pixels[i];
        luma[i] = 0.299 * Channel(p, 0) + 0.587 * Channel(p, 1) + 0.114 * Channel(p, 2);
    }
    return luma;
}

}  // namespace

double Psnr(const TPicture& original, const TPicture& result) {
    double sum = 0;
    for (std::size_t i = 0; i < original.Pixels.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const double d = Channel(original.Pixels[i], c) - Channel(result.Pixels[i], c);
            sum += d * d;
        }
    }
    const double mse = sum / (3.0 * static_cast<double>(original.Pixels.size()));
    // Equal pictures would divide by zero, so they get a fixed 99. If every channel is off by 5,
    // the mean is 25 and the result about 34.15 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

double Ssim(const TPicture& original, const TPicture& result) {
    const std::vector<double> a = Luma(original), b = Luma(result);
    // These small constants keep the quotient defined when a window is black or flat in both
    // pictures.
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const int w = original.Width, h = original.Height, n = 64;
    double total = 0;
    int windows = 0;
    // Only whole windows count. A 463x207 picture has 114 * 50 = 5700 of them, and its last three
    // columns and rows fall outside.
    for (int y = 0; y + 8 <= h; y += 4) {
        for (int x = 0; x + 8 <= w; x += 4) {
            double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
            for (int dy = 0; dy < 8; ++dy) {
                for (int dx = 0; dx < 8; ++dx) {
                    const std::size_t i = static_cast<std::size_t>(y + dy) * w + x + dx;
                    ma += a[i];
                    mb += b[i];
                }
            }
            ma /= n;
            mb /= n;
            for (int dy = 0; dy < 8; ++dy) {
                for (int dx = 0; dx < 8; ++dx) {
                    const std::size_t i = static_cast<std::size_t>(y + dy) * w + x + dx;
                    va += (a[i] - ma) * (a[i] - ma);
                    vb += (b[i] - mb) * (b[i] - mb);
                    cov += (a[i] - ma) * (b[i] - mb);
                }
            }
            va /= n - 1;
            vb /= n - 1;
            cov /= n - 1;
            total += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    // A picture under 8 pixels wide or high has no window and scores 1.0, whatever it contains.
    return windows ? total / windows : 1.0;
}

double BlurredPsnr(const TPicture& original, const TPicture& result) {
    return Psnr(Blur(original), Blur(result));
}

}  // namespace bench
