/*
 * Holds a picture in a payload that several graphics may share, and loads, measures, animates,
 * draws and saves through it. A load swaps in a fresh payload, decodes into it, measures it and
 * then goes to the first frame, which also raises the change notification. Assigning one graphic
 * to another shares the payload, so new images go into a new payload and the other sharers keep
 * theirs. Saving settles on a format first and then passes through one routine that deals with
 * JPEG quality and GIF colour reduction.
 */
#include "imaging/win/GPGraphics.h"

#include <cstring>

#include "foundation/FileModes.h"
#include "foundation/Format.h"
#include "imaging/ImageLimits.h"
#include "imaging/NineGridRegion.h"
#include "imaging/Quantizer.h"
#include "imaging/win/GdiPlusError.h"
#include "imaging/win/ImagingStrings.h"
#include "imaging/win/QuantizeImage.h"
#include "rtl/Errors.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Published.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Canvas.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/Picture.h"
#include "ui/win/SystemColors.h"

namespace lx {

using namespace Gdiplus::DllExports;

LX_PUBLISHED(TGPGraphic) {
}
LX_PUBLISHED(TJPEGImage) {
}
LX_PUBLISHED(TPNGImage) {
}
LX_PUBLISHED(TGIFImage) {
}
LX_PUBLISHED(TTIFImage) {
}

namespace {

// Image flags of GDI+ that decide how an image is measured.
constexpr UINT kFlagsHasRealDpi = 0x1000;
constexpr UINT kFlagsHasRealPixelSize = 0x2000;
// The colours the GIF path keeps: 255 palette entries, of which the last is black.
constexpr int kGifColours = 255;
constexpr int kGifColourBits = 8;

// Reads count bytes of an image file from the stream's position, refusing counts beyond the file limit.
std::vector<std::uint8_t> ReadImageBytes(TStream& stream, std::int64_t count) {
    if (count < 0) count = 0;
    // Checked before the vector is sized, so a huge count from a damaged stream costs no memory.
    if (count > kMaxImageFileBytes) throw EInvalidGraphic(Format(SImageFileTooLarge, {count}));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

int ScreenPixelsPerInchY() {
    TWindowDC screen = TWindowDC::Screen();
    // Without a screen device context the usual 96 pixels per inch stand in.
    return screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
}

// The displayed size along one axis of an image that declares its resolution.
int ScaledByResolution(UINT pixels, Gdiplus::REAL resolution, int screenPixelsPerInch) {
    // Converts pixels at the image's resolution to pixels at the screen's: 600 pixels at 300 per
    // inch on a 96 per inch screen give 600 * 96 / 300 = 192. The negated comparison also catches
    // NaN, and a resolution that rounds to 0 would otherwise be a zero divisor; such images keep
    // their pixel count.
    const double rounded = RoundHalfEven(resolution);
    if (!(rounded >= 1) || rounded > 1e6) return static_cast<int>(pixels);
    return MulDiv(static_cast<std::int32_t>(pixels), screenPixelsPerInch, static_cast<std::int32_t>(rounded));
}

}  // namespace

TPixelFormat PixelFormatFromGdiPlus(Gdiplus::PixelFormat format) {
    switch (format) {
        case PixelFormat1bppIndexed:
            return pf1bit;
        case PixelFormat4bppIndexed:
            return pf4bit;
        case PixelFormat8bppIndexed:
            return pf8bit;
        case PixelFormat16bppRGB555:
        case PixelFormat16bppRGB565:
        case PixelFormat16bppARGB1555:
        case PixelFormat16bppGrayScale:
            // Four 16-bit layouts share one value here, so the way back through GdiPlusPixelFormat
            // gives RGB555 whichever of them came in.
            return pf16bit;
        case PixelFormat24bppRGB:
            return pf24bit;
        case PixelFormat32bppRGB:
        case PixelFormat32bppPARGB:
        case PixelFormat32bppARGB:
            return pf32bit;
        default:
            return pfCustom;
    }
}

// Chooses the layout for blank bitmaps made by RecreateBitmap. It is not an exact inverse of
// PixelFormatFromGdiPlus: a 32-bit image without alpha comes back as one with alpha.
Gdiplus::PixelFormat GdiPlusPixelFormat(TPixelFormat format) {
    switch (format) {
        case pf1bit:
            return PixelFormat1bppIndexed;
        case pf4bit:
            return PixelFormat4bppIndexed;
        case pf8bit:
            return PixelFormat8bppIndexed;
        case pf15bit:
        case pf16bit:
            return PixelFormat16bppRGB555;
        case pf24bit:
            return PixelFormat24bppRGB;
        case pf32bit:
            return PixelFormat32bppARGB;
        default:
            // pfCustom and other values without a case above get 48 bits per pixel.
            return PixelFormat48bppRGB;
    }
}

TGPGraphic::TGPGraphic() : TGPGraphic(kImageFormatUndefined, 0) {
}

TGPGraphic::TGPGraphic(const GUID& formatId, std::uint8_t jpegQuality)
    : data_(std::make_shared<TGPImageData>()), formatId_(formatId), jpegQuality_(jpegQuality) {
}

TGPGraphic::~TGPGraphic() {
    // No change notification from a graphic that is going away.
    StopAnimation();
}

void TGPGraphic::StopAnimation() {
    // The payload may be shared: only this graphic's own animator is stopped and forgotten.
    const TNotifyEvent callback = TNotifyEvent::Of<&TGPGraphic::FrameAdvanced>(this);
    // Settled before the stop call, because the animator belongs to its worker and may not outlive
    // that call. An animator with another graphic's callback stays in the payload.
    const bool own = data_->FrameAnimator && data_->FrameAnimator->Callback == callback;
    if (data_->Image) StopImageAnimation(*data_->Image, callback);
    if (own) data_->FrameAnimator = nullptr;
}

void TGPGraphic::NewImageData() {
    // Starts over with an empty payload instead of clearing the old one, which other graphics may
    // still show. Animation is switched off first, while the old image is still in place; if it
    // was on, that step already raises a change notification. Callers that want animation must
    // switch it on again after loading.
    SetAnimate(false);
    StopAnimation();
    data_ = std::make_shared<TGPImageData>();
}

void TGPGraphic::LoadFromFile(const std::u16string& fileName) {
    // Denying writers keeps the size taken below valid while the bytes are read.
    TWideFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromBytes(ReadImageBytes(stream, stream.Size()));
}

void TGPGraphic::LoadFromStream(TStream& stream) {
    const std::int64_t position = stream.Position();
    LoadFromBytes(ReadImageBytes(stream, stream.Size() - position));
}

void TGPGraphic::ReadData(TStream& stream) {
    std::uint32_t count = 0;
    stream.ReadBuffer(&count, sizeof count);
    // A count of 0 is how WriteData stores an empty graphic, so it clears this one instead of
    // going to the decoder.
    if (count == 0) {
        NewImageData();
        Changed();
        return;
    }
    LoadFromBytes(ReadImageBytes(stream, count));
}

void TGPGraphic::WriteData(TStream& stream) const {
    // The count goes before the data but is known only after encoding, so the image is saved to
    // memory first. An empty graphic saves nothing and is written as a count of 0.
    TMemoryStream data;
    SaveToStream(data);
    const auto count = static_cast<std::uint32_t>(data.Size());
    stream.WriteBuffer(&count, sizeof count);
    stream.WriteBuffer(data.Memory(), static_cast<std::size_t>(data.Size()));
}

void TGPGraphic::LoadFromBytes(std::vector<std::uint8_t> bytes) {
    // The old image is dropped before decoding, so when TGPImage::Load throws, the graphic is left
    // empty.
    NewImageData();
    data_->Image = TGPImage::Load(std::move(bytes), bitmapBacked_);
    MeasureImage();
    // Animation is off at this point, so this selects the first frame and raises Changed for the
    // load.
    UpdateAnimation();
}

void TGPGraphic::MeasureImage() {
    TGPImage* image = data_->Image.get();
    if (!image) {
        data_->Width = data_->Height = 0;
        pixelFormat_ = pfDevice;
        return;
    }
    const UINT flags = image->Flags();
    const UINT width = image->Width(), height = image->Height();
    // Scaling applies only when the file states a real resolution but no real pixel size;
    // otherwise the displayed size is the pixel size.
    if ((flags & kFlagsHasRealDpi) && !(flags & kFlagsHasRealPixelSize)) {
        // Both axes use the screen's vertical pixels per inch.
        const int screen = ScreenPixelsPerInchY();
        data_->Width = ScaledByResolution(width, image->HorizontalResolution(), screen);
        data_->Height = ScaledByResolution(height, image->VerticalResolution(), screen);
    } else {
        data_->Width = static_cast<int>(width);
        data_->Height = static_cast<int>(height);
    }
    pixelFormat_ = PixelFormatFromGdiPlus(image->PixelFormat());
    // Only an undefined format is filled in, so one set by a format class or by SetFormatID
    // survives the load.
    if (SameFormat(formatId_, kImageFormatUndefined)) formatId_ = image->RawFormat();
}

void TGPGraphic::UpdateAnimation() {
    TGPImage* image = data_->Image.get();
    if (!image) return;
    if (animate_) {
        // The callback identifies this graphic as the animation's listener; StopAnimation builds
        // an equal one to find it again.
        data_->FrameAnimator = StartImageAnimation(*image, TNotifyEvent::Of<&TGPGraphic::FrameAdvanced>(this));
        return;
    }
    StopAnimation();
    try {
        if (IsAnimatedImage(*image)) image->SelectActiveFrame(Gdiplus::FrameDimensionTime, 0);
    } catch (const GDIPlusException&) {
        // The first frame stays whatever the codec shows.
    }
    // With no animator in the payload this comes down to raising Changed.
    FrameAdvanced(this);
}

void TGPGraphic::SetAnimate(bool value) {
    if (value == animate_) return;
    // Set before the update, which reads the new value to decide between starting and stopping. On
    // an empty graphic only the setting changes.
    animate_ = value;
    UpdateAnimation();
}

void TGPGraphic::FrameAdvanced(TObject*) {
    TGPImageAnimator* animator = data_->FrameAnimator;
    // The exchange reads and clears the flag in one step, so a pending frame is selected once even
    // if several sharers are called for it.
    if (animator && data_->Image && animator->FramePending.exchange(false)) {
        try {
            data_->Image->SelectActiveFrame(Gdiplus::FrameDimensionTime, static_cast<UINT>(animator->CurrentFrame));
        } catch (const GDIPlusException&) {
            // Keeps the frame shown before.
        }
    }
    // Raised even when no frame was pending, since UpdateAnimation relies on this call for its
    // notification.
    Changed();
}

void TGPGraphic::SetBitmapBacked(bool value) {
    if (value == bitmapBacked_) return;
    bitmapBacked_ = value;
    // The blank bitmap replaces the current picture, whose pixels are lost. Switching the setting
    // off leaves the image as it is.
    if (value) RecreateBitmap();
}

void TGPGraphic::SetWidth(int value) {
    SetSize(value, data_->Height);
}

void TGPGraphic::SetHeight(int value) {
    SetSize(data_->Width, value);
}

void TGPGraphic::SetSize(int width, int height) {
    if (!bitmapBacked_ && !Empty()) throw EInvalidGraphicOperation(ImagingString(LX_IDS_CHANGE_IMAGE_SIZE));
    // Negative sizes count as 0, and the size is stored even when no bitmap can be made yet. On an
    // empty graphic SetWidth(100) only records 100 x 0; SetHeight(50) then finds both sides and
    // makes a 100 x 50 bitmap. After that the graphic is no longer empty, so a further change
    // needs bitmap backing.
    data_->Width = std::max(width, 0);
    data_->Height = std::max(height, 0);
    RecreateBitmap();
}

void TGPGraphic::RecreateBitmap() {
    // Copied out first, because NewImageData replaces the payload these sizes live in with one of
    // size 0.
    const int width = data_->Width, height = data_->Height;
    // pfDevice names no pixel layout to build, so the size stays recorded without a bitmap.
    if (width == 0 || height == 0 || pixelFormat_ == pfDevice) return;
    NewImageData();
    data_->Width = width;
    data_->Height = height;
    data_->Image = TGPImage::CreateBitmap(width, height, GdiPlusPixelFormat(pixelFormat_));
    Changed();
}

void TGPGraphic::Assign(const TPersistent* source) {
    if (const auto* graphic = dynamic_cast<const TGPGraphic*>(source)) {
        // Both already share one payload, so there is nothing to change and no notification is
        // due.
        if (graphic->data_ == data_) return;
        // Must come before the swap: the callback is registered for the image in the old payload.
        // Only the payload is taken over; the format, pixel format and animation setting remain
        // this graphic's own.
        StopAnimation();
        data_ = graphic->data_;
        Changed();
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        NewImageData();
        // An empty bitmap leaves the fresh, empty payload in place and still raises Changed.
        if (!bitmap->Empty()) {
            // Handing out the handle and reading the automatic transparent colour only let the bitmap's canvas go
            // and read a pixel: the bitmap's content does not change.
            auto& readable = const_cast<TBitmap&>(*bitmap);
            data_->Image = TGPImage::FromHBITMAP(readable.Handle(), nullptr);
            data_->Width = bitmap->Width();
            data_->Height = bitmap->Height();
            pixelFormat_ = PixelFormatFromGdiPlus(data_->Image->PixelFormat());
            if (bitmap->Transparent()) {
                const TColor rgb = ColorToRGB(readable.TransparentColor());
                // TColor keeps red in the low byte and ARGB keeps blue there, so the outer bytes
                // trade places: 0x00336699 becomes 0xFF996633. The alpha of 0xFF makes the key
                // opaque, like the pixels it has to match.
                const Gdiplus::ARGB argb = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
                data_->Image->MakeTransparent(argb);
            }
        }
        Changed();
        return;
    }
    inherited::Assign(source);
}

void TGPGraphic::AssignTo(TPersistent& dest) const {
    if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
        // An empty graphic leaves the target bitmap as it was.
        if (!data_->Image) return;
        TMemoryStream stream;
        data_->Image->Save(stream, Gdiplus::ImageFormatBMP);
        // Saving leaves the position at the end, and the bitmap loads from the current one.
        stream.SetPosition(0);
        bitmap->LoadFromStream(stream);
        return;
    }
    if (auto* graphic = dynamic_cast<TGPGraphic*>(&dest)) {
        graphic->Assign(this);
        return;
    }
    inherited::AssignTo(dest);
}

bool TGPGraphic::Equals(const TGraphic& other) const {
    const auto* graphic = dynamic_cast<const TGPGraphic*>(&other);
    if (!graphic) return false;
    // The inherited comparison is used only when both sides have an image; otherwise they are
    // equal only if they share one payload.
    if (data_->Image && graphic->data_->Image) return inherited::Equals(other);
    return data_ == graphic->data_;
}

void TGPGraphic::Draw(TCanvas& canvas, const TRect& rect) {
    if (!data_->Image || !canvas.HandleAllocated()) return;
    Gdiplus::GpGraphics* made = nullptr;
    // GDI+ failures while painting are passed over without an exception, so a picture that cannot
    // be drawn leaves its place blank.
    if (GdipCreateFromHDC(canvas.Handle(), &made) != Gdiplus::Ok) return;
    TGpGraphicsOwner graphics(made);
    Gdiplus::GraphicsState state = 0;
    if (GdipSaveGraphics(graphics.get(), &state) != Gdiplus::Ok) return;
    GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeDefault);
    GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeDefault);
    // Half-pixel offset puts sample points at pixel centres, so a stretched image covers the
    // rectangle without a shift of half a pixel.
    GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
    if (rect.Width() > 0 && rect.Height() > 0) {
        GdipDrawImageRect(graphics.get(), data_->Image->Handle(), static_cast<Gdiplus::REAL>(rect.Left),
                          static_cast<Gdiplus::REAL>(rect.Top), static_cast<Gdiplus::REAL>(rect.Width()),
                          static_cast<Gdiplus::REAL>(rect.Height()));
    }
    GdipRestoreGraphics(graphics.get(), state);
}

GUID TGPGraphic::SaveFormat() const {
    // An undefined format needs an image to ask, so callers check for an empty graphic first, as
    // SaveToStream does.
    if (!SameFormat(formatId_, kImageFormatUndefined)) return formatId_;
    const GUID raw = data_->Image->RawFormat();
    // Bitmaps made in memory have no encoder of their own: they are written as BMP files.
    return SameFormat(raw, Gdiplus::ImageFormatMemoryBMP) ? Gdiplus::ImageFormatBMP : raw;
}

void TGPGraphic::SaveToStream(TStream& stream) const {
    if (!data_->Image) return;
    SaveInFormat(stream, SaveFormat());
}

void TGPGraphic::SaveToFile(const std::u16string& fileName) const {
    if (!data_->Image) return;
    inherited::SaveToFile(fileName);
}

void TGPGraphic::SaveInFormat(TStream& stream, const GUID& format) const {
    if (SameFormat(formatId_, kImageFormatUndefined)) formatId_ = format;
    TGPImage& image = *data_->Image;
    if (SameFormat(format, Gdiplus::ImageFormatJPEG)) {
        // A quality of 0 means none was chosen: the encoder's own default applies.
        if (jpegQuality_ == 0) {
            image.Save(stream, format);
            return;
        }
        // The encoder reads the value through a pointer to a 32-bit integer, so the byte is
        // widened into a local that lives until Save returns.
        ULONG quality = jpegQuality_;
        Gdiplus::EncoderParameters parameters;
        parameters.Count = 1;
        parameters.Parameter[0].Guid = Gdiplus::EncoderQuality;
        parameters.Parameter[0].NumberOfValues = 1;
        parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        parameters.Parameter[0].Value = &quality;
        image.Save(stream, format, &parameters);
        return;
    }
    // Colour reduction is only for images that are not already GIF files. A loaded GIF goes to
    // Save, which writes its source bytes back unchanged, with all its frames and its own palette.
    if (!SameFormat(format, Gdiplus::ImageFormatGIF) ||
        (!image.SourceBytes().empty() && SameFormat(image.RawFormat(), Gdiplus::ImageFormatGIF))) {
        image.Save(stream, format);
        return;
    }
    // Remembered for the fallback. Encoding finishes in memory before anything is written, so only
    // a failing write can have moved the stream.
    const std::int64_t position = stream.Position();
    try {
        TOctreeQuantizer quantizer(kGifColours, kGifColourBits);
        TGpBitmapOwner quantized = QuantizeImage(quantizer, image.Handle());
        const std::vector<std::uint8_t> bytes = EncodeImage(quantized.get(), format);
        stream.WriteBuffer(bytes.data(), bytes.size());
    } catch (const std::exception&) {
        stream.SetPosition(position);
        // The fallback lets the GDI+ encoder reduce the colours itself; an exception from here
        // reaches the caller.
        image.Save(stream, format);
    }
}

TJPEGImage::TJPEGImage() : TGPGraphic(Gdiplus::ImageFormatJPEG, 90) {
}
// Quality is read only when saving as JPEG, so the other format classes pass 0.
TPNGImage::TPNGImage() : TGPGraphic(Gdiplus::ImageFormatPNG, 0) {
}
TGIFImage::TGIFImage() : TGPGraphic(Gdiplus::ImageFormatGIF, 0) {
}
TTIFImage::TTIFImage() : TGPGraphic(Gdiplus::ImageFormatTIFF, 0) {
}

// Each spelling of an extension is its own entry, with the same description and class, so a
// picture can pick the class from the file name.
void RegisterImageFileFormats() {
    const std::u16string jpeg = ImagingString(LX_IDS_JPEG_IMAGE_FILE);
    TPicture::RegisterFileFormat(u"jfif", jpeg, TJPEGImage::StaticClass());
    TPicture::RegisterFileFormat(u"jpeg", jpeg, TJPEGImage::StaticClass());
    TPicture::RegisterFileFormat(u"jpg", jpeg, TJPEGImage::StaticClass());
    TPicture::RegisterFileFormat(u"png", ImagingString(LX_IDS_PORTABLE_NETWORK_GRAPHICS), TPNGImage::StaticClass());
    TPicture::RegisterFileFormat(u"gif", ImagingString(LX_IDS_GIF_IMAGE_FILE), TGIFImage::StaticClass());
    const std::u16string tiff = ImagingString(LX_IDS_TIFF_IMAGE_FILE);
    TPicture::RegisterFileFormat(u"tif", tiff, TTIFImage::StaticClass());
    TPicture::RegisterFileFormat(u"tiff", tiff, TTIFImage::StaticClass());
}

void UnregisterImageFileFormats() {
    // Removal goes by class, so four calls cover the seven extensions registered above.
    TPicture::UnregisterGraphicClass(TJPEGImage::StaticClass());
    TPicture::UnregisterGraphicClass(TPNGImage::StaticClass());
    TPicture::UnregisterGraphicClass(TGIFImage::StaticClass());
    TPicture::UnregisterGraphicClass(TTIFImage::StaticClass());
}

}  // namespace lx
