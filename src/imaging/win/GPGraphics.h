#pragma once
// Graphic classes for the image files the platform codec reads and writes: TGPGraphic (any format the codec
// knows) and the format classes TJPEGImage, TPNGImage, TGIFImage and TTIFImage, which pictures find by the file's
// extension once RegisterImageFileFormats has run. GIF files are written as 8-bit paletted images made by the
// octree quantizer (at most 254 colours of the image's own).
//
// Loading reads the whole file or stream into memory, checks the size its headers declare against the image
// limits (ImageLimits.h) and only then lets the codec decode it; a codec error passes to the caller as the GDI+
// status exception (GdiPlusError.h).

#include <cstdint>
#include <memory>

#include "foundation/win/GdiPlus.h"
#include "imaging/win/GPImage.h"
#include "imaging/win/GPImageAnimator.h"
#include "ui/Graphic.h"
#include "ui/PixelFormat.h"

namespace lx {

// The image of a graphic, shared by the graphics that were assigned from one another.
struct TGPImageData {
    std::unique_ptr<TGPImage> Image;            // none for an empty graphic
    TGPImageAnimator* FrameAnimator = nullptr;  // owned by the animator's worker, while the graphic animates
    int Width = 0;                              // displayed size in pixels
    int Height = 0;
};

class TGPGraphic : public TGraphic {
    LX_CLASS(TGPGraphic, TGraphic)
public:
    TGPGraphic();
    ~TGPGraphic() override;

    // From another TGPGraphic: shares its image, and only that (the source's animation goes on as it was). From a
    // TBitmap: a GDI+ bitmap of its pixels, with the key colour made transparent when the bitmap is transparent.
    void Assign(const TPersistent* source) override;

    bool Empty() const override { return !data_->Image; }
    int Width() const override { return data_->Width; }
    int Height() const override { return data_->Height; }
    // Only an empty or bitmap-backed graphic changes its size (a new blank bitmap); others raise
    // EInvalidGraphicOperation "Cannot change the size of This image type".
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height) override;

    void LoadFromFile(const std::u16string& fileName) override;
    // From the stream's position to its end.
    void LoadFromStream(TStream& stream) override;
    // The graphic's format (SaveFormat); nothing when empty.
    void SaveToStream(TStream& stream) const override;
    // Nothing when empty: no file is made, and one of that name is left as it was.
    void SaveToFile(const std::u16string& fileName) const override;
    // A 32-bit little-endian byte count, then that many bytes of an image file.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) const override;
    bool Equals(const TGraphic& other) const override;

    // The GDI+ image, or none when empty.
    TGPImage* Image() const { return data_->Image.get(); }
    const std::shared_ptr<TGPImageData>& ImageData() const { return data_; }

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value) { pixelFormat_ = value; }
    // Loads images as editable GDI+ bitmaps whose size may change; switching it on makes a blank bitmap of the
    // graphic's size.
    bool BitmapBacked() const { return bitmapBacked_; }
    void SetBitmapBacked(bool value);
    // The file format used when saving; ImageFormatUndefined until an image is measured or saved.
    const GUID& FormatID() const { return formatId_; }
    void SetFormatID(const GUID& value) { formatId_ = value; }
    // Runs the frame animator for an animated image (off by default).
    bool Animate() const { return animate_; }
    void SetAnimate(bool value);
    std::uint8_t JPEGQuality() const { return jpegQuality_; }
    void SetJPEGQuality(std::uint8_t value) { jpegQuality_ = value; }

    // The animator's callback: shows its pending frame and tells OnChange.
    void FrameAdvanced(TObject* sender);

protected:
    TGPGraphic(const GUID& formatId, std::uint8_t jpegQuality);

    void Draw(TCanvas& canvas, const TRect& rect) override;
    // To a TBitmap: the image encoded as BMP and loaded by the bitmap. To a TGPGraphic: shares the image.
    void AssignTo(TPersistent& dest) const override;
    // The format this graphic saves in: its FormatID, or the image's own when that is undefined. The format
    // classes always save in their own format.
    virtual GUID SaveFormat() const;

private:
    void NewImageData();
    void LoadFromBytes(std::vector<std::uint8_t> bytes);
    void MeasureImage();
    void UpdateAnimation();
    void StopAnimation();
    void RecreateBitmap();
    void SaveInFormat(TStream& stream, const GUID& format) const;

    std::shared_ptr<TGPImageData> data_;
    TPixelFormat pixelFormat_ = pf32bit;
    bool bitmapBacked_ = false;
    // Saving replaces an undefined format by the one written.
    mutable GUID formatId_;
    bool animate_ = false;
    std::uint8_t jpegQuality_ = 0;
};

class TJPEGImage : public TGPGraphic {
    LX_CLASS(TJPEGImage, TGPGraphic)
public:
    // Saves at quality 90.
    TJPEGImage();

protected:
    GUID SaveFormat() const override { return Gdiplus::ImageFormatJPEG; }
};

class TPNGImage : public TGPGraphic {
    LX_CLASS(TPNGImage, TGPGraphic)
public:
    TPNGImage();

protected:
    GUID SaveFormat() const override { return Gdiplus::ImageFormatPNG; }
};

class TGIFImage : public TGPGraphic {
    LX_CLASS(TGIFImage, TGPGraphic)
public:
    TGIFImage();

protected:
    GUID SaveFormat() const override { return Gdiplus::ImageFormatGIF; }
};

class TTIFImage : public TGPGraphic {
    LX_CLASS(TTIFImage, TGPGraphic)
public:
    TTIFImage();

protected:
    GUID SaveFormat() const override { return Gdiplus::ImageFormatTIFF; }
};

// The platform's pixel formats and the picture's, both ways.
TPixelFormat PixelFormatFromGdiPlus(Gdiplus::PixelFormat format);
Gdiplus::PixelFormat GdiPlusPixelFormat(TPixelFormat format);

// Registers "jfif", "jpeg", "jpg", "png", "gif", "tif" and "tiff" with TPicture (descriptions from the string
// table); a step of the program's unit initialisation.
void RegisterImageFileFormats();
// Removes the four classes from TPicture's list.
void UnregisterImageFileFormats();

}  // namespace lx
