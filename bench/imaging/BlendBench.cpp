// Straight-alpha row blending: our three forms side by side with SDL2's straight-alpha blit, libyuv's ARGBBlend
// and pixman's OVER (both premultiplied: their premultiply step is timed on its own) and memcpy of the same bytes,
// on rows of 8, 64 and 1920 pixels and on whole 1920x1080 frames, for four alpha patterns.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <libyuv.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "imaging/ColorBlendForms.h"

namespace {

using lx::TPixel;

// The alpha layouts of the source rows. They matter because a blend may take shortcuts for fully
// clear or fully opaque pixels, which Random rarely offers and Runs offers in stretches.
enum class Pattern { Random, Opaque, Clear, Runs };
const char* Name(Pattern p) {
    switch (p) {
        case Pattern::Random:
            return "random";
        case Pattern::Opaque:
            return "opaque";
        case Pattern::Clear:
            return "clear";
        case Pattern::Runs:
            return "runs";
    }
    return "";
}

// One picture size to measure. Rows are stored without padding, so the stride is Width pixels, or
// Width * 4 bytes.
struct Shape {
    const char* Name;
    int Width, Height;
};
const Shape kShapes[] = {{"row8", 8, 1}, {"row64", 64, 1}, {"row1920", 1920, 1}, {"frame1080p", 1920, 1080}};

// Colours at random; alpha by the pattern. Runs: stretches of 8 to 64 pixels, each clear, opaque or one
// partial alpha, as anti-aliased skin images have.
std::vector<TPixel> MakeSource(int count, Pattern pattern) {
    // The fixed seed makes the pixels the same on every run and for every contestant given the
    // same shape and pattern.
    std::mt19937 random(42);
    std::vector<TPixel> pixels(static_cast<std::size_t>(count));
    int runLeft = 0;
    TPixel runAlpha = 0;
    for (TPixel& p : pixels) {
        TPixel alpha = 0;
        switch (pattern) {
            case Pattern::Random:
                alpha = random() & 0xFF;
                break;
            case Pattern::Opaque:
                alpha = 255;
                break;
            case Pattern::Clear:
                alpha = 0;
                break;
            case Pattern::Runs:
                if (runLeft == 0) {
                    // The remainder is 0 to 56, so a run is 8 to 64 pixels long. The count carries
                    // on across row ends, because the picture is filled as one long sequence.
                    runLeft = 8 + static_cast<int>(random() % 57);
                    const unsigned kind = random() % 3;
                    // Clear, opaque and partial runs are about equally likely. The partial case
                    // gives 1 to 254, so it never falls together with the other two.
                    runAlpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
                }
                --runLeft;
                alpha = runAlpha;
                break;
        }
        // Clear pixels get a random colour as well. With straight alpha that is valid input, and a
        // blend has to ignore the colour by looking at the alpha.
        p = alpha << 24 | (random() & 0xFFFFFF);
    }
    return pixels;
}

// Makes an opaque background of random colours, from a seed other than the source's so that the
// two pictures differ.
std::vector<TPixel> MakeDestination(int count) {
    std::mt19937 random(7);
    std::vector<TPixel> pixels(static_cast<std::size_t>(count));
    for (TPixel& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFF);
    return pixels;
}

// Owns the source and destination pixels of one benchmark call. The contestants work on pointers
// into these vectors, so the object has to outlive any surface or image wrapped around them.
struct Buffers {
    Shape S;
    std::vector<TPixel> Source, Destination;
    Buffers(const Shape& shape, Pattern pattern)
        : S(shape),
          Source(MakeSource(shape.Width * shape.Height, pattern)),
          Destination(MakeDestination(shape.Width * shape.Height)) {}
    // Widened before multiplying, so the product is computed in 64 bits.
    std::int64_t Pixels() const { return static_cast<std::int64_t>(S.Width) * S.Height; }
};

// Turns the iteration count into pixel and byte rates, with 4 bytes to a pixel. One 1080p
// iteration counts as 2073600 pixels and 8294400 bytes. Call it after the timing loop, when the
// iteration count is final.
void Finish(benchmark::State& state, const Buffers& b) {
    state.SetItemsProcessed(state.iterations() * b.Pixels());
    state.SetBytesProcessed(state.iterations() * b.Pixels() * 4);
}

// Times one of our row functions by calling it once for each row. The form has to name the same
// variant as the row function, since the support check looks only at the form.
void OurForm(benchmark::State& state, Shape shape, Pattern pattern, lx::blend::RowFn row, lx::TBlendForm form) {
    // Checked before anything else, so a row function is never called on a processor reported as
    // lacking its form.
    if (!lx::BlendFormSupported(form)) {
        state.SkipWithError("form not supported on this processor");
        return;
    }
    Buffers b(shape, pattern);
    // The destination is not restored between iterations: each pass blends over the result of the
    // one before. Refilling it here would add the cost of a copy to the time.
    for (auto _ : state) {
        for (int y = 0; y < shape.Height; ++y) {
            row(b.Source.data() + y * shape.Width, b.Destination.data() + y * shape.Width, shape.Width);
        }
        // Makes the compiler treat the written pixels as observed, so it cannot drop the blend as
        // having no effect.
        benchmark::ClobberMemory();
    }
    Finish(state, b);
}

// Copies as many bytes as a blend writes, with no arithmetic, which gives a reference point for
// the blend times.
void Memcpy(benchmark::State& state, Shape shape, Pattern pattern) {
    Buffers b(shape, pattern);
    for (auto _ : state) {
        std::memcpy(b.Destination.data(), b.Source.data(), b.Source.size() * 4);
        benchmark::ClobberMemory();
    }
    Finish(state, b);
}

void Sdl2Blend(benchmark::State& state, Shape shape, Pattern pattern) {
    Buffers b(shape, pattern);
    // The surfaces use the vectors' memory directly instead of copying it. SDL takes the pitch in
    // bytes, hence the factor 4.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(b.Source.data(), shape.Width, shape.Height, 32,
                                                             shape.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* destination = SDL_CreateRGBSurfaceWithFormatFrom(b.Destination.data(), shape.Width, shape.Height, 32,
                                                                  shape.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        // The blit writes the clipped area back into this rectangle, so each iteration starts from
        // a fresh one.
        SDL_Rect rect{0, 0, shape.Width, shape.Height};
        SDL_BlitSurface(source, nullptr, destination, &rect);
        benchmark::ClobberMemory();
    }
    // This releases only the surfaces. The pixels still belong to the vectors in b.
    SDL_FreeSurface(source);
    SDL_FreeSurface(destination);
    Finish(state, b);
}

// libyuv's blend of a premultiplied source over the destination (written back into it).
void LibyuvBlend(benchmark::State& state, Shape shape, Pattern pattern) {
    Buffers b(shape, pattern);
    std::vector<TPixel> premultiplied(b.Source.size());
    const int stride = shape.Width * 4;
    // Done once before the loop, so the premultiply step stays out of the blend's time. A colour
    // value of 200 at alpha 128 becomes about 100.
    libyuv::ARGBAttenuate(reinterpret_cast<const uint8_t*>(b.Source.data()), stride,
                          reinterpret_cast<uint8_t*>(premultiplied.data()), stride, shape.Width, shape.Height);
    for (auto _ : state) {
        auto* destination = reinterpret_cast<uint8_t*>(b.Destination.data());
        libyuv::ARGBBlend(reinterpret_cast<const uint8_t*>(premultiplied.data()), stride, destination, stride,
                          destination, stride, shape.Width, shape.Height);
        benchmark::ClobberMemory();
    }
    Finish(state, b);
}

// The premultiply step the premultiplied peers need first, timed alone.
void LibyuvPremultiply(benchmark::State& state, Shape shape, Pattern pattern) {
    Buffers b(shape, pattern);
    std::vector<TPixel> premultiplied(b.Source.size());
    const int stride = shape.Width * 4;
    for (auto _ : state) {
        libyuv::ARGBAttenuate(reinterpret_cast<const uint8_t*>(b.Source.data()), stride,
                              reinterpret_cast<uint8_t*>(premultiplied.data()), stride, shape.Width, shape.Height);
        benchmark::ClobberMemory();
    }
    Finish(state, b);
}

// Composites through pixman with the same premultiplied input as LibyuvBlend. Both images wrap the
// vectors' memory, and dropping the references at the end leaves that memory to its owners.
void PixmanOver(benchmark::State& state, Shape shape, Pattern pattern) {
    Buffers b(shape, pattern);
    std::vector<TPixel> premultiplied(b.Source.size());
    const int stride = shape.Width * 4;
    libyuv::ARGBAttenuate(reinterpret_cast<const uint8_t*>(b.Source.data()), stride,
                          reinterpret_cast<uint8_t*>(premultiplied.data()), stride, shape.Width, shape.Height);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, shape.Width, shape.Height,
                                                      reinterpret_cast<uint32_t*>(premultiplied.data()), stride);
    pixman_image_t* destination = pixman_image_create_bits(PIXMAN_a8r8g8b8, shape.Width, shape.Height,
                                                           reinterpret_cast<uint32_t*>(b.Destination.data()), stride);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, destination, 0, 0, 0, 0, 0, 0, shape.Width,
                                 shape.Height);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(destination);
    Finish(state, b);
}

// Registers eight contestants for each of the 16 pairs of shape and pattern, 128 benchmarks in
// all, under names such as "avx2/row64/runs".
void RegisterAll() {
    for (const Shape& shape : kShapes) {
        for (const Pattern pattern : {Pattern::Random, Pattern::Opaque, Pattern::Clear, Pattern::Runs}) {
            const std::string suffix = std::string("/") + shape.Name + "/" + Name(pattern);
            const auto add = [&](const char* name, auto&& fn) {
                benchmark::RegisterBenchmark((name + suffix).c_str(), fn);
            };
            // These lambdas run long after the loops have ended, so they copy the shape and
            // pattern. Capturing by reference would leave the pattern dangling.
            add("scalar", [=](benchmark::State& s) {
                OurForm(s, shape, pattern, lx::blend::scalar::BlendRow, lx::TBlendForm::bfScalar);
            });
            add("sse2", [=](benchmark::State& s) {
                OurForm(s, shape, pattern, lx::blend::sse2::BlendRow, lx::TBlendForm::bfSse2);
            });
            add("avx2", [=](benchmark::State& s) {
                OurForm(s, shape, pattern, lx::blend::avx2::BlendRow, lx::TBlendForm::bfAvx2);
            });
            add("sdl2", [=](benchmark::State& s) { Sdl2Blend(s, shape, pattern); });
            add("libyuv", [=](benchmark::State& s) { LibyuvBlend(s, shape, pattern); });
            add("pixman", [=](benchmark::State& s) { PixmanOver(s, shape, pattern); });
            add("premultiply", [=](benchmark::State& s) { LibyuvPremultiply(s, shape, pattern); });
            add("memcpy", [=](benchmark::State& s) { Memcpy(s, shape, pattern); });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registering only records the benchmarks. They run in RunSpecifiedBenchmarks, which follows
    // the flags that Initialize takes out of the arguments.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
