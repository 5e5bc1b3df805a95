/*
 * Draws a graphic in shades of grey, scaled to a rectangle. A GDI+ graphic is recoloured by a
 * colour matrix while it is drawn; any other kind is copied to a 24-bit bitmap, turned grey there
 * and stretched onto the canvas. Failed GDI+ setup calls and standard exceptions end the drawing
 * without telling the caller.
 */
#include "imaging/win/GrayedDrawing.h"

#include "foundation/win/GdiPlus.h"
#include "imaging/win/BitmapPixels.h"
#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusOwners.h"
#include "ui/win/Bitmap.h"

namespace lx {

using namespace Gdiplus::DllExports;

namespace {

// Each output colour becomes 0.299 red + 0.587 green + 0.114 blue, so pure red (255, 0, 0) gives
// about 76 in all three. The weights add up to 1, which keeps white white, and alpha passes
// through unchanged.
void DrawImageGrayed(HDC dc, TGPImage& image, const TRect& rect) {
    // Rows are the input channels (red, green, blue, alpha, constant), columns the output channels.
    const Gdiplus::ColorMatrix matrix = {{
        {0.299f, 0.299f, 0.299f, 0, 0},
        {0.587f, 0.587f, 0.587f, 0, 0},
        {0.114f, 0.114f, 0.114f, 0, 0},
        {0, 0, 0, 1, 0},
        {0, 0, 0, 0, 1},
    }};
    Gdiplus::GpImageAttributes* madeAttributes = nullptr;
    if (GdipCreateImageAttributes(&madeAttributes) != Gdiplus::Ok) return;
    // Owned as soon as it exists, so the early returns below release it.
    TGpImageAttributesOwner attributes(madeAttributes);
    if (GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix, nullptr,
                                          Gdiplus::ColorMatrixFlagsDefault) != Gdiplus::Ok)
        return;
    Gdiplus::GpGraphics* madeGraphics = nullptr;
    if (GdipCreateFromHDC(dc, &madeGraphics) != Gdiplus::Ok) return;
    TGpGraphicsOwner graphics(madeGraphics);
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.Handle(), &width);
    GdipGetImageHeight(image.Handle(), &height);
    GdipDrawImageRectRectI(graphics.get(), image.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), 0, 0,
                           static_cast<INT>(width), static_cast<INT>(height), Gdiplus::UnitPixel, attributes.get(),
                           nullptr, nullptr);
}

}  // namespace

void DrawGraphicGrayed(TCanvas& canvas, TGraphic* graphic, const TRect& rect) {
    if (!graphic || graphic->Empty()) return;
    try {
        // A GDI+ graphic without an image draws nothing; it does not fall through to the bitmap
        // copy.
        if (auto* image = dynamic_cast<TGPGraphic*>(graphic)) {
            if (image->Image()) DrawImageGrayed(canvas.Handle(), *image->Image(), rect);
            return;
        }
        // The grey conversion changes pixels in place, so it works on a copy and leaves the
        // caller's graphic as it was.
        TBitmap copy;
        try {
            copy.Assign(graphic);
        } catch (const std::exception&) {
            return;
        }
        copy.SetPixelFormat(pf24bit);
        GrayscaleBitmap(&copy, copy.Transparent() ? copy.TransparentColor() : clNone);
        canvas.StretchDraw(rect, copy);
    } catch (const std::exception&) {
        // A glyph that cannot be drawn leaves the button's face as it is.
    }
}

}  // namespace lx
