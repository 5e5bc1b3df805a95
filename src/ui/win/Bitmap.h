#pragma once
// TBitmap: a picture of pixels held by a GDI bitmap. Device-independent formats (pf1bit .. pf32bit) live in a
// DIB section whose rows the program reaches directly (ScanLine, row 0 on top); pfDevice is a bitmap in the
// screen's own format. The bitmap draws with a key colour left out when Transparent is set, reads and writes
// Windows bitmap files, and has a canvas for drawing on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/win/Win32.h"
#include "rtl/IntegerIdents.h"
#include "ui/Graphic.h"
#include "ui/PixelFormat.h"
#include "ui/win/Canvas.h"
#include "ui/win/GdiObjects.h"

namespace lx {

LX_ENUM(TTransparentMode, tmAuto, tmFixed)
LX_ENUM(TBitmapHandleType, bmDIB, bmDDB)

class TBitmap;

// The canvas of a bitmap: a memory device context with the bitmap selected, made when first drawn on and let go
// whenever the bitmap's handle is handed out (a bitmap can be selected into one context at a time).
class TBitmapCanvas : public TCanvas {
    LX_CLASS(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~TBitmapCanvas() override;
    // Takes the bitmap out of the context and deletes the context.
    void FreeContext();

protected:
    void CreateHandle() override;

private:
    TBitmap& bitmap_;
    HDC memoryDC_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

class TBitmap : public TGraphic {
    LX_CLASS(TBitmap, TGraphic)
public:
    // An empty bitmap (0 x 0, pfDevice).
    TBitmap();
    ~TBitmap() override;

    // From another bitmap: a copy of its pixels, format, colour table and transparency; null empties the bitmap.
    // Other graphics convert themselves if they know how (EConvertError otherwise).
    void Assign(const TPersistent* source) override;

    bool Empty() const override { return width_ == 0 || height_ == 0; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int value) override { SetSize(value, height_); }
    void SetHeight(int value) override { SetSize(width_, value); }
    // Keeps the pixels of the common top-left area; new pixels are white (opaque white in pf32bit). Negative
    // sizes count as 0.
    void SetSize(int width, int height) override;

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converts the pixels (through GDI, so indexed formats take the nearest colour of their table and pf32bit
    // gets alpha 0 from formats without alpha). pfCustom raises EInvalidGraphic.
    void SetPixelFormat(TPixelFormat value);
    TBitmapHandleType HandleType() const { return pixelFormat_ == pfDevice ? bmDDB : bmDIB; }
    // bmDDB makes a pfDevice bitmap; bmDIB gives a device bitmap the DIB format of the screen's colour depth.
    void SetHandleType(TBitmapHandleType value);

    // The GDI bitmap (null when empty). The canvas lets go of it first, so the caller may select it elsewhere.
    HBITMAP Handle();
    // Takes over a bitmap; its format and size are read from it.
    void SetHandle(HBITMAP bitmap);
    // Gives the bitmap to the caller, leaving this one empty.
    HBITMAP ReleaseHandle();

    // The first byte of pixel row `row` (0 is the top row) of a device-independent bitmap; a pfDevice bitmap is
    // first converted to the screen's DIB format. Raises EInvalidGraphicOperation "Scan line index out of range".
    void* ScanLine(int row);
    // The same for reading; a pfDevice bitmap raises EInvalidGraphicOperation.
    const void* ScanLine(int row) const;
    // Bytes from one row to the next in memory (rows padded to 32 bits).
    std::int64_t RowBytes() const { return BytesPerScanLine(width_, BitsPerPixel(pixelFormat_)); }

    TCanvas& Canvas();

    // The colour left out when Transparent is set: the colour set (tmFixed), or the bottom-left pixel's (tmAuto).
    TColor TransparentColor();
    // clDefault chooses tmAuto, any other colour tmFixed.
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode value);

    void LoadFromStream(TStream& stream) override;
    // A Windows bitmap file: bottom-up rows, a 40-byte header; pfDevice bitmaps are written as 24 bits.
    // An empty bitmap writes nothing.
    void SaveToStream(TStream& stream) const override;
    // Stored picture data: a 32-bit little-endian byte count, then the file (a count of 0 for an empty bitmap).
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) const override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    friend class TBitmapCanvas;

    struct TImage {
        TGdiObject<HBITMAP> handle;
        std::uint8_t* bits = nullptr;  // DIB memory; null for pfDevice
        bool topDown = false;
    };
    static TImage MakeImage(int width, int height, TPixelFormat format, const std::vector<std::uint32_t>& palette);
    std::uint8_t* RowAddress(int row) const;
    // Replaces the image by one of the new size and format holding the old pixels of the common area.
    void Recreate(int width, int height, TPixelFormat format);
    void Replace(TImage image, int width, int height, TPixelFormat format, std::vector<std::uint32_t> palette);
    void FreeContext() const;
    void LoadBmp(TStream& stream, std::int64_t available);
    void CanvasChanged(TObject* sender);

    TImage image_;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat pixelFormat_ = pfDevice;
    std::vector<std::uint32_t> palette_;  // the colour table of indexed formats, 0x00RRGGBB
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
    std::unique_ptr<TBitmapCanvas> canvas_;
};

// The DIB format matching the screen's colour depth (pf32bit on today's displays).
TPixelFormat ScreenPixelFormat();

}  // namespace lx
