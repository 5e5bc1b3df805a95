// Skin painting against the platform's own single calls, under Wine: a nine-grid frame state drawn into 800x600
// beside one StretchBlt (opaque), one AlphaBlend (alpha) and one TransparentBlt (key colour) of the same image over
// the same rectangle; and the paint of a whole dialog frame (the border of a frame state, three caption buttons)
// beside one AlphaBlend for each of its pieces. Prints a Markdown table of microseconds per paint (best of the samples;
// the samples of each row alternate so both sides see the same machine load) and their ratio.
//   skin_paint_bench.exe [samples]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/win/Win32.h"
#include "imaging/ColorBlend.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinPaintLayout.h"
#include "skin/win/SkinBitmapDrawing.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/Bitmap.h"
#include "ui/win/GdiObjects.h"

namespace {

using namespace lx;

constexpr COLORREF kKey = RGB(255, 0, 255);

// A skin-like frame image: a gradient border with anti-aliased (partly clear) outer pixels and rounded corners,
// the key colour outside the corners, and a lighter, slightly translucent face.
std::unique_ptr<TBitmap> FrameImage(int size, int margin, bool alpha) {
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf32bit);
    image->SetSize(size, size);
    const double radius = margin;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<std::uint32_t*>(image->ScanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = std::max({radius - x - 0.5, x + 0.5 - (size - radius), 0.0});
            const double dy = std::max({radius - y - 0.5, y + 0.5 - (size - radius), 0.0});
            const double outside = std::sqrt(dx * dx + dy * dy) - (radius - 1);
            const bool border = x < margin || y < margin || x >= size - margin || y >= size - margin;
            const std::uint32_t shade = border ? 0x30 + 0x60 * y / size : 0xE8;
            std::uint32_t a = border ? 255 : 240;
            if (outside > 0) a = outside >= 1 ? 0 : static_cast<std::uint32_t>(255 * (1 - outside));
            std::uint32_t pixel = (shade << 16) | (shade << 8) | 0xFF;
            if (!alpha) {
                if (a == 0) pixel = 0xFF00FF;
                a = 255;
            }
            row[x] = (a << 24) | pixel;
        }
    }
    return image;
}

// The image with its colours multiplied by alpha, as AlphaBlend takes it.
std::unique_ptr<TBitmap> Premultiplied(TBitmap& image) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&image);
    for (int y = 0; y < copy->Height(); ++y) {
        auto* row = static_cast<std::uint32_t*>(copy->ScanLine(y));
        for (int x = 0; x < copy->Width(); ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            const auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255 << shift; };
            row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    return copy;
}

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// Microseconds per call of each side: the best of `samples` samples, each timing enough calls for about 20 ms;
// the two sides alternate.
std::pair<double, double> Measure(const std::function<void()>& ours, const std::function<void()>& floor, int samples) {
    const auto calls = [](const std::function<void()>& f) {
        int n = 1;
        for (;;) {
            const double start = Now();
            for (int i = 0; i < n; ++i) f();
            if (Now() - start > 0.02) return n;
            n *= 2;
        }
    };
    const int oursCalls = calls(ours), floorCalls = calls(floor);
    double bestOurs = 1e9, bestFloor = 1e9;
    for (int s = 0; s < samples; ++s) {
        double start = Now();
        for (int i = 0; i < oursCalls; ++i) ours();
        GdiFlush();
        bestOurs = std::min(bestOurs, (Now() - start) / oursCalls);
        start = Now();
        for (int i = 0; i < floorCalls; ++i) floor();
        GdiFlush();
        bestFloor = std::min(bestFloor, (Now() - start) / floorCalls);
    }
    return {bestOurs * 1e6, bestFloor * 1e6};
}

void Row(const char* what, const char* floorName, std::pair<double, double> times) {
    std::printf("| %s | %.1f | %s | %.1f | %.2f |\n", what, times.first, floorName, times.second,
                times.first / times.second);
}

}  // namespace

int main(int argc, char** argv) {
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    InitColorBlend();

    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(800, 600);
    const HDC dc = target.Canvas().Handle();
    SetStretchBltMode(dc, COLORONCOLOR);

    constexpr int kSize = 64, kMargin = 10;
    const TRect whole = Rect(0, 0, 800, 600), source = Rect(0, 0, kSize, kSize);
    const TNineGridMargins margins{kMargin, kMargin, kMargin, kMargin};

    std::printf("| drawing | ours (us) | floor | floor (us) | ours / floor |\n|---|---:|---|---:|---:|\n");
    for (const bool alpha : {false, true}) {
        // Ours draws `image`; the platform's calls draw copies, since a bitmap can be selected into one context
        // at a time.
        const auto image = FrameImage(kSize, kMargin, alpha);
        const auto copy = FrameImage(kSize, kMargin, alpha);
        const auto premultiplied = Premultiplied(*image);
        TMemoryDC imageDC, premultipliedDC;
        const TSelectObject imageSelection(imageDC.Get(), copy->Handle());
        const TSelectObject premultipliedSelection(premultipliedDC.Get(), premultiplied->Handle());
        if (!alpha) {
            Row("9-grid 64x64 into 800x600, opaque", "StretchBlt",
                Measure([&] { DrawSkinBitmap(dc, whole, image.get(), source, margins, margins, tmNone, 0, dpAll); },
                        [&] { StretchBlt(dc, 0, 0, 800, 600, imageDC.Get(), 0, 0, kSize, kSize, SRCCOPY); }, samples));
            Row("9-grid 64x64 into 800x600, key colour", "TransparentBlt",
                Measure([&] { DrawSkinBitmap(dc, whole, image.get(), source, margins, margins, tmMask, kKey, dpAll); },
                        [&] { TransparentBlt(dc, 0, 0, 800, 600, imageDC.Get(), 0, 0, kSize, kSize, kKey); }, samples));
            continue;
        }
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        Row("9-grid 64x64 into 800x600, alpha", "AlphaBlend",
            Measure([&] { DrawSkinBitmap(dc, whole, image.get(), source, margins, margins, tmAlpha, 0, dpAll); },
                    [&] { AlphaBlend(dc, 0, 0, 800, 600, premultipliedDC.Get(), 0, 0, kSize, kSize, blend); },
                    samples));
        // A device-dependent bitmap cannot be blended in place: alpha goes through a 32-bit copy of the area.
        TBitmap device;
        device.SetSize(800, 600);
        const HDC deviceDC = device.Canvas().Handle();
        Row("the same into a device-dependent 800x600 bitmap", "AlphaBlend",
            Measure([&] { DrawSkinBitmap(deviceDC, whole, image.get(), source, margins, margins, tmAlpha, 0, dpAll); },
                    [&] { AlphaBlend(deviceDC, 0, 0, 800, 600, premultipliedDC.Get(), 0, 0, kSize, kSize, blend); },
                    samples));
    }

    // A dialog's frame: the border of a frame state around 471 x 245 (caption 30 high), and three 24 x 22 caption
    // buttons, drawn as the skinned form draws them: states of parts, with the image found through the skin.
    TLxSkinEngine engine;
    engine.AddSharedImage(u"frame", FrameImage(kSize, kMargin, true));
    engine.AddSharedImage(u"button", FrameImage(24, 5, true));
    TSkinItem item(&engine, u"SkinForm", nullptr);
    TSkinItemPart& framePart = item.AddPart();
    framePart.Graphic().SetName(u"frame");
    framePart.SetTransparentMode(tmAlpha);
    auto frameState = std::make_unique<TSkinItemState>(&framePart);
    frameState->SetSourceRect(source);
    for (TBorderMargins* m : {&frameState->SourceMargins(), &frameState->DestMargins()}) {
        m->SetLeft(kMargin);
        m->SetRight(kMargin);
        m->SetTop(30);
        m->SetBottom(kMargin);
    }
    TSkinItemState& frameDrawn = framePart.AddState(std::move(frameState));
    TSkinItemPart& buttonPart = item.AddPart();
    buttonPart.Graphic().SetName(u"button");
    buttonPart.SetTransparentMode(tmAlpha);
    auto buttonState = std::make_unique<TSkinItemState>(&buttonPart);
    buttonState->SetSourceRect(Rect(0, 0, 24, 22));
    TSkinItemState& buttonDrawn = buttonPart.AddState(std::move(buttonState));

    const auto premultipliedFrame = Premultiplied(*FrameImage(kSize, kMargin, true));
    const auto premultipliedButton = Premultiplied(*FrameImage(24, 5, true));
    TMemoryDC frameDC, buttonDC;
    const TSelectObject frameSelection(frameDC.Get(), premultipliedFrame->Handle());
    const TSelectObject buttonSelection(buttonDC.Get(), premultipliedButton->Handle());
    const TRect window = Rect(0, 0, 471, 245);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The platform draws the same pieces: one AlphaBlend for each cell of the border and for each button.
    const TNineGridMargins frameMargins{kMargin, kMargin, 30, kMargin};
    const TNineGridLayout border =
        LayoutNineGrid({window.Width(), window.Height()}, {kSize, kSize}, frameMargins, frameMargins, dpBorder);
    Row("dialog frame 471x245: border + 3 caption buttons, alpha", "AlphaBlend per piece",
        Measure(
            [&] {
                DrawDC(&frameDrawn, dc, window, 0, dpBorder);
                for (int i = 0; i < 3; ++i) DrawDC(&buttonDrawn, dc, Bounds(380 + 28 * i, 4, 24, 22));
            },
            [&] {
                for (const TNineGridCell& cell : border.Drawn()) {
                    AlphaBlend(dc, cell.Dest.Left, cell.Dest.Top, cell.Dest.Width(), cell.Dest.Height(), frameDC.Get(),
                               cell.Source.Left, cell.Source.Top, cell.Source.Width(), cell.Source.Height(), blend);
                }
                for (int i = 0; i < 3; ++i)
                    AlphaBlend(dc, 380 + 28 * i, 4, 24, 22, buttonDC.Get(), 0, 0, 24, 22, blend);
            },
            samples));
    return 0;
}
