// Quantizing to 255 colours with dithering: our octree quantizer with Stucki diffusion side by side with
// ImageMagick's octree quantizer and libimagequant (GPL: linked into this benchmark only). Time per megapixel and
// quality (PSNR, SSIM, PSNR after a light blur) on photographs and a synthetic dialog-like picture.

#include <Magick++.h>
#include <benchmark/benchmark.h>
#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ImageQuality.h"
#include "imaging/Quantizer.h"

namespace {

using bench::TPicture;
using lx::TPixel;

const char* const kPhotoFolder = "/usr/lib/python3/dist-packages/skimage/data/";

// Reads an image file into opaque 0xAARRGGBB pixels. A file that cannot be read makes the Magick
// constructor throw, which main catches to skip that picture.
TPicture LoadPicture(const std::string& path) {
    Magick::Image image(path);
    TPicture picture;
    picture.Width = static_cast<int>(image.columns());
    picture.Height = static_cast<int>(image.rows());
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
    // On a little-endian machine the bytes B, G, R, A form the integer 0xAARRGGBB. The buffer must
    // already have its full size, because the call writes straight into it.
    image.write(0, 0, image.columns(), image.rows(), "BGRA", Magick::CharPixel, picture.Pixels.data());
    for (TPixel& p : picture.Pixels) p |= 0xFF000000u;
    return picture;
}

// A dialog-like picture: gradient caption, flat face, sunken panel, anti-aliased icon, text-like strokes and two
// gradient buttons; few colours with smooth ramps between some of them.
TPicture DialogPicture() {
    // The light grey fill is the dialog's face. The parts below are painted over it in order, so
    // later ones cover earlier ones.
    TPicture picture{463, 207, std::vector<TPixel>(463 * 207, 0xFFF0F0F0u)};
    // Ignores positions outside the picture, so the drawing loops need no bounds checks of their
    // own.
    const auto put = [&](int x, int y, TPixel c) {
        if (x >= 0 && y >= 0 && x < picture.Width && y < picture.Height)
            picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x] = c;
    };
    const auto rgb = [](int r, int g, int b) {
        return 0xFF000000u | static_cast<TPixel>(r) << 16 | static_cast<TPixel>(g) << 8 | static_cast<TPixel>(b);
    };
    // Blends each channel from a at t = 0 to b at t = 1, rounding to nearest. Halfway along the
    // caption gradient, at x = 231, red is (10 + 166) / 2 = 88.
    const auto mix = [&](TPixel a, TPixel b, double t) {
        const auto ch = [&](int s) {
            return static_cast<int>(std::lround((a >> s & 0xFF) * (1 - t) + (b >> s & 0xFF) * t));
        };
        return rgb(ch(16), ch(8), ch(0));
    };
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < picture.Width; ++x) put(x, y, mix(rgb(10, 36, 106), rgb(166, 202, 240), x / 462.0));
    }
    for (int y = 36; y < 150; ++y) {
        for (int x = 10; x < 453; ++x) {
            const bool edge = y == 36 || x == 10 || y == 149 || x == 452;
            put(x, y, edge ? rgb(160, 160, 160) : rgb(255, 255, 255));
        }
    }
    for (int y = 0; y < 40; ++y) {  // a round red icon with a soft edge
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            // The part of the pixel inside the circle, estimated from its distance to the edge. At
            // x = y = 33 the distance is about 19.09, so the cover is about 0.41 and the pixel
            // becomes a pink between the panel's white and the red.
            const double cover = std::clamp(19.5 - d, 0.0, 1.0);
            if (cover > 0) put(20 + x, 50 + y, mix(rgb(255, 255, 255), rgb(200, 30, 30), cover));
        }
    }
    // With a fixed seed the strokes are the same on every run. How many numbers are drawn depends
    // on earlier draws, so adding or removing a draw changes all the text after it.
    std::mt19937 random(3);
    for (int line = 0; line < 4; ++line) {  // text: short dark strokes with grey anti-aliasing
        for (int x = 75; x < 430; ++x) {
            if (random() % 7 == 0) continue;
            for (int y = 0; y < 9; ++y) {
                if (random() % 3 == 0) put(x, 52 + line * 20 + y, random() % 2 ? rgb(0, 0, 0) : rgb(120, 120, 120));
            }
        }
    }
    for (int button = 0; button < 2; ++button) {
        for (int y = 160; y < 192; ++y) {
            for (int x = 0; x < 90; ++x) {
                // The buttons start at x = 260 and 360 and are 90 wide, which leaves a gap of 10
                // between them.
                const int left = 260 + button * 100;
                const bool edge = y == 160 || y == 191 || x == 0 || x == 89;
                put(left + x, y,
                    edge ? rgb(112, 112, 112) : mix(rgb(252, 252, 252), rgb(221, 221, 221), (y - 160) / 31.0));
            }
        }
    }
    return picture;
}

// Attaches the picture's size and its quality scores to the benchmark's report. It is called after
// the timing loop, so the scoring costs no measured time.
void SetQuality(benchmark::State& state, const TPicture& original, const TPicture& result) {
    state.counters["Mpix"] = static_cast<double>(original.Pixels.size()) / 1e6;
    state.counters["PSNR"] = bench::Psnr(original, result);
    state.counters["SSIM"] = bench::Ssim(original, result);
    state.counters["PSNR_blur"] = bench::BlurredPsnr(original, result);
}

void Ours(benchmark::State& state, const TPicture& picture) {
    std::vector<std::uint8_t> indices(picture.Pixels.size());
    std::vector<TPixel> palette;
    // Both views describe memory owned by the vectors here. The strides are in bytes: four for
    // each source pixel and one for each index.
    const lx::TPixelRows rows{reinterpret_cast<const std::byte*>(picture.Pixels.data()), picture.Width, picture.Height,
                              static_cast<std::ptrdiff_t>(picture.Width) * 4};
    const lx::TIndexRows target{reinterpret_cast<std::byte*>(indices.data()), picture.Width, picture.Height,
                                picture.Width};
    for (auto _ : state) {
        lx::TOctreeQuantizer quantizer(255, 8);
        // Starts each pass with 256 opaque black entries, one for every value an 8-bit index can
        // take, so no pass sees the colours of the one before.
        palette.assign(256, 0xFF000000u);
        quantizer.Quantize(rows, palette, target);
        benchmark::ClobberMemory();
    }
    TPicture result = picture;
    // Rebuilds a picture from the last iteration's indices and palette, since the scores compare
    // colours and not indices.
    for (std::size_t i = 0; i < indices.size(); ++i) result.Pixels[i] = palette[indices[i]];
    SetQuality(state, picture, result);
}

// ImageMagick's octree at its automatic tree depth (0), or at the depth given: 8 is the colour bits ours uses.
void ImageMagick(benchmark::State& state, const TPicture& picture, std::size_t treeDepth) {
    Magick::Image quantized;
    for (auto _ : state) {
        // quantize() changes the image in place, so each iteration needs a fresh one. The clock
        // stands still while it is built and set up, and again while the result is kept, which
        // leaves only quantize() in the time.
        state.PauseTiming();
        Magick::Image image(picture.Width, picture.Height, "BGRA", Magick::CharPixel, picture.Pixels.data());
        image.matte(false);
        image.quantizeColors(255);
        image.quantizeDither(true);
        image.quantizeTreeDepth(treeDepth);
        state.ResumeTiming();
        image.quantize();
        benchmark::ClobberMemory();
        state.PauseTiming();
        quantized = image;
        state.ResumeTiming();
    }
    TPicture result = picture;
    // The reduced colours are read back as plain pixels, so no palette lookup is needed here.
    quantized.write(0, 0, picture.Width, picture.Height, "BGRA", Magick::CharPixel, result.Pixels.data());
    SetQuality(state, picture, result);
}

void LibImageQuant(benchmark::State& state, const TPicture& picture) {
    // The library takes bytes in the order R, G, B, A, so the pixels are repacked once before the
    // timing starts. The buffer has to outlive each image made from it, because the image refers
    // to it.
    std::vector<std::uint8_t> rgba(picture.Pixels.size() * 4);
    for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
        const TPixel p = picture.Pixels[i];
        rgba[i * 4] = p >> 16 & 0xFF;
        rgba[i * 4 + 1] = p >> 8 & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = 255;
    }
    std::vector<std::uint8_t> indices(picture.Pixels.size());
    std::vector<TPixel> palette(256);
    for (auto _ : state) {
        liq_attr* attr = liq_attr_create();
        liq_set_max_colors(attr, 255);
        liq_image* image = liq_image_create_rgba(attr, rgba.data(), picture.Width, picture.Height, 0);
        liq_result* result = liq_quantize_image(attr, image);
        // The dithering level is a setting of the result and has to be in place before the
        // remapping that uses it.
        liq_set_dithering_level(result, 1.0f);
        liq_write_remapped_image(result, image, indices.data(), indices.size());
        // Read after the remapping, which can still adjust the colours. The palette belongs to the
        // result, so its entries are copied out before the result is destroyed.
        const liq_palette* colours = liq_get_palette(result);
        for (unsigned i = 0; i < colours->count; ++i) {
            const liq_color c = colours->entries[i];
            palette[i] = 0xFF000000u | static_cast<TPixel>(c.r) << 16 | static_cast<TPixel>(c.g) << 8 | c.b;
        }
        liq_result_destroy(result);
        liq_image_destroy(image);
        liq_attr_destroy(attr);
        benchmark::ClobberMemory();
    }
    TPicture quantized = picture;
    for (std::size_t i = 0; i < indices.size(); ++i) quantized.Pixels[i] = palette[indices[i]];
    SetQuality(state, picture, quantized);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any other use of the Magick library.
    Magick::InitializeMagick(*argv);
    Magick::ResourceLimits::thread(1);  // one thread, as every contestant runs
    // The benchmarks keep pointers to these elements, so the vector is static and is filled
    // completely before the first pointer is taken. A later emplace_back could move the pictures.
    static std::vector<std::pair<std::string, TPicture>> pictures;
    for (const char* name : {"astronaut.png", "coffee.png", "chelsea.png", "rocket.jpg"}) {
        // A missing photograph costs only its own benchmarks. The generated dialog picture needs
        // no file, so there is always something to measure.
        try {
            pictures.emplace_back(name, LoadPicture(std::string(kPhotoFolder) + name));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "skipping %s: %s\n", name, e.what());
        }
    }
    pictures.emplace_back("dialog", DialogPicture());
    for (const auto& [name, picture] : pictures) {
        // The lambdas copy this pointer and so avoid copying a whole picture for each of the four
        // contestants.
        const TPicture* p = &picture;
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), [p](benchmark::State& s) {
            Ours(s, *p);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("imagemagick/" + name).c_str(), [p](benchmark::State& s) {
            ImageMagick(s, *p, 0);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("imagemagick-depth8/" + name).c_str(), [p](benchmark::State& s) {
            ImageMagick(s, *p, 8);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("libimagequant/" + name).c_str(), [p](benchmark::State& s) {
            LibImageQuant(s, *p);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
