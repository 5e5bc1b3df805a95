/*
 * Owns one GDI+ image and wraps decoding, queries, frame selection and encoding around it, turning
 * failed statuses into exceptions. Loading checks the size twice, from the headers before the
 * codec runs and from the decoded image afterwards. For GIF and metafile sources the file's bytes
 * stay with the image, so that saving can write them back untouched; replacing the pixels drops
 * those bytes. Encoding goes through a memory stream and reaches the caller's stream only once it
 * is complete.
 */
#include "imaging/win/GPImage.h"

#include <algorithm>
#include <cstring>

#include "foundation/Format.h"
#include "imaging/ImageLimits.h"
#include "imaging/ImageProbe.h"
#include "imaging/win/ComStreams.h"
#include "imaging/win/GdiPlusError.h"
#include "ui/GraphicErrors.h"

namespace lx {

using namespace Gdiplus::DllExports;

namespace {

// Refuses what the codec must not see: files beyond the limits, damaged headers, unknown formats.
TImageProbe CheckBeforeDecoding(const std::vector<std::uint8_t>& bytes) {
    if (static_cast<std::int64_t>(bytes.size()) > kMaxImageFileBytes)
        throw EInvalidGraphic(Format(SImageFileTooLarge, {static_cast<std::int64_t>(bytes.size())}));
    const TImageProbe probe = ProbeImage(bytes.data(), bytes.size());
    // The kind is tested first, so an unrecognised file is reported as an unknown format and not
    // as a damaged one.
    if (probe.Kind == TImageKind::ikUnknown) CheckGdiPlus(Gdiplus::UnknownImageFormat);
    if (!probe.Readable) throw EInvalidGraphic(SImageDamaged);
    if (!probe.WithinLimits) throw EInvalidGraphic(Format(SImageTooLarge, {probe.Width, probe.Height}));
    return probe;
}

void CheckDecodedSize(UINT width, UINT height) {
    if (!ImageSizeAllowed(width, height))
        throw EInvalidGraphic(Format(SImageTooLarge, {std::int64_t(width), std::int64_t(height)}));
}

// The image the codec makes of the bytes, with its type.
TGpImageOwner DecodeImage(const std::vector<std::uint8_t>& bytes, TGPImageType& type) {
    // The stream holds its own copy of the bytes, so the caller may move the vector away later.
    // GDI+ takes its own reference to the stream, which is why the local one can end with this
    // function.
    TComRef<IStream> stream = MemoryIStream(bytes.data(), bytes.size());
    Gdiplus::GpImage* loaded = nullptr;
    CheckGdiPlus(GdipLoadImageFromStream(stream.Get(), &loaded));
    // Owned from here on, so the image is released if the type query fails or the type is refused
    // below.
    TGpImageOwner image(loaded);
    Gdiplus::ImageType imageType = Gdiplus::ImageTypeUnknown;
    CheckGdiPlus(GdipGetImageType(image.get(), &imageType));
    if (imageType == Gdiplus::ImageTypeBitmap) {
        type = TGPImageType::Bitmap;
    } else if (imageType == Gdiplus::ImageTypeMetafile) {
        type = TGPImageType::Metafile;
    } else {
        throw ArgumentException(SInvalidGPImage, Gdiplus::InvalidParameter);
    }
    return image;
}

TGpImageOwner DecodeBitmap(const std::vector<std::uint8_t>& bytes) {
    TComRef<IStream> stream = MemoryIStream(bytes.data(), bytes.size());
    Gdiplus::GpBitmap* bitmap = nullptr;
    CheckGdiPlus(GdipCreateBitmapFromStream(stream.Get(), &bitmap));
    // A GDI+ bitmap is also an image, so the same owner can take it.
    return TGpImageOwner(bitmap);
}

bool KeepsSourceBytes(const GUID& rawFormat) {
    // Re-encoding a GIF would save only its active frame, and GDI+ has no encoder for WMF or EMF,
    // so for these the original bytes are the only faithful copy.
    return SameFormat(rawFormat, Gdiplus::ImageFormatGIF) || SameFormat(rawFormat, Gdiplus::ImageFormatWMF) ||
           SameFormat(rawFormat, Gdiplus::ImageFormatEMF);
}

}  // namespace

TGPImage::TGPImage(TGpImageOwner image, TGPImageType type, std::vector<std::uint8_t> source)
    : image_(std::move(image)), type_(type), source_(std::move(source)) {
}

std::unique_ptr<TGPImage> TGPImage::Load(std::vector<std::uint8_t> bytes, bool asBitmap) {
    const TImageProbe probe = CheckBeforeDecoding(bytes);
    // Stays Bitmap on the asBitmap path; DecodeImage overwrites it on the other.
    TGPImageType type = TGPImageType::Bitmap;
    TGpImageOwner image;
    if (!asBitmap) {
        image = DecodeImage(bytes, type);
    } else {
        if (probe.Kind == TImageKind::ikMetafile) {
            // A bitmap of a metafile is drawn at the metafile's size: measure that first.
            TGPImageType measuredType;
            TGPImage measured(DecodeImage(bytes, measuredType), measuredType, {});
            // The bitmap would take memory for every pixel of this size, so the limit is applied
            // before it is made.
            CheckDecodedSize(measured.Width(), measured.Height());
        }
        image = DecodeBitmap(bytes);
    }
    std::unique_ptr<TGPImage> result(new TGPImage(std::move(image), type, {}));
    // The codec's size can differ from the one the headers gave, so the limit is applied to the
    // result as well.
    CheckDecodedSize(result->Width(), result->Height());
    // Moved only after the last use of bytes; for other formats the vector is freed on return.
    if (KeepsSourceBytes(result->RawFormat())) result->source_ = std::move(bytes);
    return result;
}

std::unique_ptr<TGPImage> TGPImage::CreateBitmap(int width, int height, Gdiplus::PixelFormat format) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    // With a stride of 0 and no pixel pointer, GDI+ allocates the pixel memory and owns it.
    CheckGdiPlus(GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap));
    return std::unique_ptr<TGPImage>(new TGPImage(TGpImageOwner(bitmap), TGPImageType::Bitmap, {}));
}

std::unique_ptr<TGPImage> TGPImage::FromHBITMAP(HBITMAP handle, HPALETTE palette) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    // GDI+ copies the pixels, so the handle stays the caller's to free.
    CheckGdiPlus(GdipCreateBitmapFromHBITMAP(handle, palette, &bitmap));
    return std::unique_ptr<TGPImage>(new TGPImage(TGpImageOwner(bitmap), TGPImageType::Bitmap, {}));
}

UINT TGPImage::Width() const {
    UINT value = 0;
    CheckGdiPlus(GdipGetImageWidth(image_.get(), &value));
    return value;
}

UINT TGPImage::Height() const {
    UINT value = 0;
    CheckGdiPlus(GdipGetImageHeight(image_.get(), &value));
    return value;
}

Gdiplus::REAL TGPImage::HorizontalResolution() const {
    Gdiplus::REAL value = 0;
    CheckGdiPlus(GdipGetImageHorizontalResolution(image_.get(), &value));
    return value;
}

Gdiplus::REAL TGPImage::VerticalResolution() const {
    Gdiplus::REAL value = 0;
    CheckGdiPlus(GdipGetImageVerticalResolution(image_.get(), &value));
    return value;
}

UINT TGPImage::Flags() const {
    UINT value = 0;
    CheckGdiPlus(GdipGetImageFlags(image_.get(), &value));
    return value;
}

Gdiplus::PixelFormat TGPImage::PixelFormat() const {
    Gdiplus::PixelFormat value = 0;
    CheckGdiPlus(GdipGetImagePixelFormat(image_.get(), &value));
    return value;
}

GUID TGPImage::RawFormat() const {
    GUID value{};
    CheckGdiPlus(GdipGetImageRawFormat(image_.get(), &value));
    return value;
}

Gdiplus::GpRectF TGPImage::Bounds() const {
    Gdiplus::GpRectF bounds;
    Gdiplus::GpUnit unit = Gdiplus::UnitPixel;
    CheckGdiPlus(GdipGetImageBounds(image_.get(), &bounds, &unit));
    return bounds;
}

std::vector<GUID> TGPImage::FrameDimensions() const {
    UINT count = 0;
    CheckGdiPlus(GdipImageGetFrameDimensionsCount(image_.get(), &count));
    std::vector<GUID> dimensions(count);
    // Skipped for a count of 0, when there is no list to fetch.
    if (count > 0) CheckGdiPlus(GdipImageGetFrameDimensionsList(image_.get(), dimensions.data(), count));
    return dimensions;
}

UINT TGPImage::FrameCount(const GUID& dimension) const {
    UINT count = 0;
    CheckGdiPlus(GdipImageGetFrameCount(image_.get(), &dimension, &count));
    return count;
}

void TGPImage::SelectActiveFrame(const GUID& dimension, UINT frame) {
    CheckGdiPlus(GdipImageSelectActiveFrame(image_.get(), &dimension, frame));
}

std::vector<std::uint8_t> TGPImage::PropertyValue(PROPID id) const {
    UINT size = 0;
    // A property the image lacks is an ordinary case and gives an empty result, not an exception.
    if (GdipGetPropertyItemSize(image_.get(), id, &size) != Gdiplus::Ok || size < sizeof(Gdiplus::PropertyItem))
        return {};
    // The item's value follows the item in the same block.
    std::vector<std::uint8_t> block(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(block.data());
    CheckGdiPlus(GdipGetPropertyItem(image_.get(), id, size, item));
    const auto* value = static_cast<const std::uint8_t*>(item->value);
    const std::uint8_t* end = block.data() + block.size();
    // The value pointer must lie inside the block before it is used, and the length is then cut to
    // the bytes left. In a block of 40 bytes with the value at offset 24, a stated length of 20
    // yields 16 bytes.
    if (!value || value < block.data() || value > end) return {};
    const std::size_t length = std::min<std::size_t>(item->length, static_cast<std::size_t>(end - value));
    return std::vector<std::uint8_t>(value, value + length);
}

bool FindEncoder(const GUID& format, CLSID& encoder) {
    UINT count = 0, size = 0;
    CheckGdiPlus(GdipGetImageEncodersSize(&count, &size));
    if (count == 0 || size < count * sizeof(Gdiplus::ImageCodecInfo)) return false;
    // The block is larger than the array of entries because GDI+ puts the strings they point to
    // behind them, so it is sized in bytes and not in entries.
    std::vector<std::uint8_t> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    CheckGdiPlus(GdipGetImageEncoders(count, size, codecs));
    for (UINT i = 0; i < count; ++i) {
        if (SameFormat(codecs[i].FormatID, format)) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    // Without a match the caller's encoder is left untouched.
    return false;
}

void TGPImage::Save(TStream& stream, const GUID& format, const Gdiplus::EncoderParameters* parameters) const {
    CLSID encoder{};
    // Source bytes are written as they are when the format asked for is the image's own or has no
    // encoder; encoder parameters play no part then. A GIF saved as GIF and an EMF saved as EMF
    // take this path, while a GIF saved as PNG is encoded from its active frame.
    const bool found = !source_.empty() && FindEncoder(format, encoder);
    if (!source_.empty() && (!found || SameFormat(format, RawFormat()))) {
        stream.WriteBuffer(source_.data(), source_.size());
        return;
    }
    const std::vector<std::uint8_t> bytes = EncodeImage(image_.get(), format, parameters);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> EncodeImage(Gdiplus::GpImage* image, const GUID& format,
                                      const Gdiplus::EncoderParameters* parameters) {
    CLSID encoder{};
    FindEncoder(format, encoder);
    // A failing encoder throws before any byte is returned, so callers never write part of a file.
    TComRef<IStream> target = MemoryIStream();
    CheckGdiPlus(GdipSaveImageToStream(image, target.Get(), &encoder, parameters));
    return IStreamBytes(target.Get());
}

void TGPImage::MakeTransparent(Gdiplus::ARGB colour) {
    // Icons are refused before anything is made, so the image is unchanged.
    if (SameFormat(RawFormat(), Gdiplus::ImageFormatIcon))
        throw InvalidOperationException(SCantMakeIconTransparent, Gdiplus::WrongState);
    const Gdiplus::GpRectF bounds = Bounds();
    const INT width = static_cast<INT>(bounds.Width), height = static_cast<INT>(bounds.Height);
    Gdiplus::GpBitmap* made = nullptr;
    CheckGdiPlus(GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &made));
    TGpImageOwner bitmap(made);
    Gdiplus::GpImageAttributes* madeAttributes = nullptr;
    CheckGdiPlus(GdipCreateImageAttributes(&madeAttributes));
    TGpImageAttributesOwner attributes(madeAttributes);
    // The low and high keys are the same colour, so only pixels of exactly that colour drop out.
    CheckGdiPlus(
        GdipSetImageAttributesColorKeys(attributes.get(), Gdiplus::ColorAdjustTypeDefault, TRUE, colour, colour));
    {
        // The block ends the graphics object before the bitmap is handed over, so drawing is
        // finished and nothing else still holds it.
        Gdiplus::GpGraphics* madeGraphics = nullptr;
        CheckGdiPlus(GdipGetImageGraphicsContext(bitmap.get(), &madeGraphics));
        TGpGraphicsOwner graphics(madeGraphics);
        // Clears to white with alpha 0. Keyed pixels are not drawn, so this is what remains in
        // their place.
        CheckGdiPlus(GdipGraphicsClear(graphics.get(), 0x00FFFFFF));
        CheckGdiPlus(GdipDrawImageRectRectI(graphics.get(), image_.get(), 0, 0, width, height, 0, 0, width, height,
                                            Gdiplus::UnitPixel, attributes.get(), nullptr, nullptr));
    }
    // Replaced only after every step has succeeded; an exception above leaves the old image, its
    // type and its source intact.
    image_ = std::move(bitmap);
    type_ = TGPImageType::Bitmap;
    // The bytes describe the picture before the change, and Save could otherwise write them in
    // place of the new pixels.
    source_.clear();
}

}  // namespace lx
