#pragma once
// TGPImage: owns one GDI+ image object (a bitmap or a metafile) and answers what the image classes ask of it.
// Every GDI+ call that does not answer Ok raises the exception of its status (GdiPlusError.h).
//
// Images of GIF, WMF and EMF files keep the bytes they were read from, so that saving in their own format writes
// the file back unchanged (the encoders would lose animation frames and vector data).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/win/GdiPlus.h"
#include "imaging/win/GdiPlusOwners.h"
#include "rtl/Stream.h"

namespace lx {

inline constexpr char16_t SInvalidGPImage[] = u"InvalidImage";
inline constexpr char16_t SCantMakeIconTransparent[] = u"CantMakeIconTransparent";
inline constexpr char16_t SImageTooLarge[] = u"Image is too large: %d x %d pixels";
inline constexpr char16_t SImageFileTooLarge[] = u"Image file is too large: %d bytes";
inline constexpr char16_t SImageDamaged[] = u"Image file is damaged";

enum class TGPImageType { Bitmap, Metafile };

class TGPImage {
public:
    // Decodes an image file held in memory, as an editable bitmap (asBitmap) or as the generic image the codec
    // makes, without colour management. The file's declared size is checked first: a recognised format whose
    // size lies beyond the image limits (ImageLimits.h), or whose headers are damaged, raises EInvalidGraphic
    // before the codec sees it; bytes of no known format raise ArgumentException "GdiplusUnknownImageFormat".
    static std::unique_ptr<TGPImage> Load(std::vector<std::uint8_t> bytes, bool asBitmap);
    // A new bitmap of that size and pixel format (GdipCreateBitmapFromScan0, GDI+ owns the pixels).
    static std::unique_ptr<TGPImage> CreateBitmap(int width, int height, Gdiplus::PixelFormat format);
    // A new bitmap with the pixels of a GDI bitmap.
    static std::unique_ptr<TGPImage> FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    TGPImage(const TGPImage&) = delete;
    TGPImage& operator=(const TGPImage&) = delete;

    Gdiplus::GpImage* Handle() const { return image_.get(); }
    TGPImageType Type() const { return type_; }

    UINT Width() const;
    UINT Height() const;
    Gdiplus::REAL HorizontalResolution() const;
    Gdiplus::REAL VerticalResolution() const;
    UINT Flags() const;
    Gdiplus::PixelFormat PixelFormat() const;
    GUID RawFormat() const;
    Gdiplus::GpRectF Bounds() const;
    std::vector<GUID> FrameDimensions() const;
    UINT FrameCount(const GUID& dimension) const;
    void SelectActiveFrame(const GUID& dimension, UINT frame);
    // The bytes of a property item's value; empty when the image has no such property.
    std::vector<std::uint8_t> PropertyValue(PROPID id) const;

    // The bytes the image was read from, for GIF, WMF and EMF files; empty otherwise.
    const std::vector<std::uint8_t>& SourceBytes() const { return source_; }

    // Encodes the image in the format (the first encoder for it; none found gives an empty encoder identifier)
    // and writes it at the stream's position. An image that keeps its source bytes writes them instead when no
    // encoder was found or the encoder's format is the image's own.
    void Save(TStream& stream, const GUID& format, const Gdiplus::EncoderParameters* parameters = nullptr) const;

    // Replaces the image by a 32-bit ARGB bitmap of its bounds in which the colour (0xAARRGGBB) is fully
    // transparent. An icon raises InvalidOperationException "CantMakeIconTransparent".
    void MakeTransparent(Gdiplus::ARGB colour);

private:
    TGPImage(TGpImageOwner image, TGPImageType type, std::vector<std::uint8_t> source);

    TGpImageOwner image_;
    TGPImageType type_;
    std::vector<std::uint8_t> source_;
};

// The format of an image whose format is not known yet. The platform's import library leaves it out.
inline constexpr GUID kImageFormatUndefined = {
    0xb96b3ca9, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Whether two format identifiers are equal.
inline bool SameFormat(const GUID& a, const GUID& b) {
    return IsEqualGUID(a, b) != 0;
}

// The class identifier of the first encoder for the format, or false when there is none.
bool FindEncoder(const GUID& format, CLSID& encoder);

// The bytes of a GDI+ image encoded in the format (an empty encoder identifier when none is found).
std::vector<std::uint8_t> EncodeImage(Gdiplus::GpImage* image, const GUID& format,
                                      const Gdiplus::EncoderParameters* parameters = nullptr);

}  // namespace lx
