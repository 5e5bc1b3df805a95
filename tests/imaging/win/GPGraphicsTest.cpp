/*
 * Tests TGPGraphic and its PNG, JPEG, GIF and TIFF subclasses by loading fixtures from memory,
 * saving them and comparing what comes back. A typical round trip goes from Fixture through Loaded
 * and Saved to a second Loaded, after which ImagePixel reads both images. The tests rely on GDI+
 * being started and the file formats being registered before the first of them runs. The list of
 * picture formats is shared by the whole program, so the one test that empties it registers the
 * formats again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "ImagingTestSupport.h"
#include "foundation/Text.h"
#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusError.h"
#include "imaging/win/ImagingStrings.h"
#include "rtl/MemoryStream.h"
#include "tests/inspector/DebugOutputCapture.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Canvas.h"
#include "ui/win/Picture.h"

namespace lx {
namespace {

// The pixels of alpha.png (0xAARRGGBB), row by row.
constexpr std::uint32_t kAlphaPng[3][4] = {
    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF},
    {0x00000000, 0x80FF0000, 0xFF808080, 0x00FFFFFF},
    {0xFF000000, 0xFFFFFF00, 0x0000FF00, 0xFF00FFFF},
};

// Copies from the start of the buffer whatever the stream's position, so callers need not rewind
// after writing.
std::vector<std::uint8_t> Bytes(TMemoryStream& stream) {
    return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

// A graphic that writes nothing gives an empty vector, which the check on the empty TPNGImage
// relies on.
std::vector<std::uint8_t> Saved(const TGraphic& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return Bytes(stream);
}

// T decides how the data is treated later: TGPGraphic takes its format from the data, while a
// subclass such as TJPEGImage saves in its own format even when it was given PNG bytes.
template <class T = TGPGraphic>
std::unique_ptr<T> Loaded(const std::vector<std::uint8_t>& bytes) {
    auto graphic = std::make_unique<T>();
    // This stream is gone when the function returns, and in a call such as Loaded(Saved(*source))
    // the bytes themselves go soon after. The graphic must therefore keep everything it needs for
    // later pixel reads.
    TCustomMemoryStream stream(bytes.data(), bytes.size());
    graphic->LoadFromStream(stream);
    return graphic;
}

// The size is compared first, so memcmp never reads past the end of a short or empty vector.
bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

// Gives the largest difference among the three colour bytes. The loop stops before bit 24, so
// alpha is left out. For 0xFF102030 and 0xFF142028 the differences are 8 in blue, 0 in green and 4
// in red, and the result is 8.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return worst;
}

TEST(GPGraphicsTest, PictureFindsEachClassByExtensionWithTheStringTableDescriptions) {
    struct TCase {
        const char16_t* extension;
        TClass graphicClass;
        const char16_t* description;
    };
    // The lookup must not depend on case: png is looked up in lower case here, while the temporary
    // file further down ends in .PNG.
    const TCase cases[] = {
        {u"jfif", TJPEGImage::StaticClass(), u"JPEG Image File"},
        {u"jpeg", TJPEGImage::StaticClass(), u"JPEG Image File"},
        {u"JPG", TJPEGImage::StaticClass(), u"JPEG Image File"},
        {u"png", TPNGImage::StaticClass(), u"Portable Network Graphics"},
        {u"gif", TGIFImage::StaticClass(), u"GIF CompuServe GIF"},
        {u"tif", TTIFImage::StaticClass(), u"Tag Image File Format"},
        {u"tiff", TTIFImage::StaticClass(), u"Tag Image File Format"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPicture::FileFormats().FindExt(c.extension), c.graphicClass) << Utf16ToUtf8(c.extension);
        // Several extensions lead to the same class, so the search accepts any entry in which the
        // class and the description match together.
        bool described = false;
        for (const TGraphicFileFormat& format : TPicture::FileFormats().Formats())
            described = described || (format.GraphicClass == c.graphicClass && format.Description == c.description);
        EXPECT_TRUE(described) << Utf16ToUtf8(c.extension);
    }
    // The texts come from the program's string table.
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters copied, and 0 if the string is not there. The
    // module handle for nullptr is the running program, so the string table has to be linked into
    // the test program itself.
    EXPECT_GT(LoadStringW(GetModuleHandleW(nullptr), LX_IDS_GIF_IMAGE_FILE, text, 64), 0);
    EXPECT_EQ(U(text), u"GIF CompuServe GIF");

    const TTempImageFile file(Fixture(u"ALPHA_PNG"), "PNG");
    TPicture picture;
    picture.LoadFromFile(file.Name());
    // The cast also gives null when the picture holds no graphic, so this one check covers a
    // failed load and a wrong class.
    ASSERT_NE(dynamic_cast<TPNGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);

    // The formats are missing for the whole program from here until they are registered again.
    // Only EXPECT checks stand in between, because they carry on after a failure; an ASSERT would
    // return early and leave later tests without formats.
    UnregisterImageFileFormats();
    EXPECT_EQ(TPicture::FileFormats().FindExt(u"png"), nullptr);
    EXPECT_THROW(picture.LoadFromFile(file.Name()), EInvalidGraphic);
    RegisterImageFileFormats();
}

TEST(GPGraphicsTest, RoundTripsOfEveryFormat) {
    // PNG keeps every pixel with its alpha.
    {
        const auto source = Loaded<TPNGImage>(Fixture(u"ALPHA_PNG"));
        const std::vector<std::uint8_t> saved = Saved(*source);
        // P is not a hexadecimal digit, so the escape ends after 89 and the literal is the four
        // bytes 89 50 4E 47.
        EXPECT_TRUE(StartsWith(saved, "\x89PNG"));
        const auto copy = Loaded(saved);
        EXPECT_EQ(copy->PixelFormat(), pf32bit);
        // The colours under alpha 0 are compared too. A step that premultiplied by alpha would
        // turn 0x00FFFFFF into 0 and fail here.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(ImagePixel(*copy->Image(), x, y), kAlphaPng[y][x]) << x << "," << y;
    }
    // TIFF and BMP keep the colours exactly.
    for (const auto& [name, format, signature] :
         {std::tuple{u"PAGE_TIF", Gdiplus::ImageFormatTIFF, std::string_view("II*")},
          std::tuple{u"OPAQUE_BMP", Gdiplus::ImageFormatBMP, std::string_view("BM")}}) {
        // Loaded without a subclass, so both FormatID and the format written by Saved have to come
        // from the data.
        const auto source = Loaded(Fixture(name));
        EXPECT_TRUE(SameFormat(source->FormatID(), format));
        const std::vector<std::uint8_t> saved = Saved(*source);
        EXPECT_TRUE(StartsWith(saved, signature)) << Utf16ToUtf8(name);
        const auto copy = Loaded(saved);
        // The loops below run over the source's size, so a narrower copy would only produce a
        // failed pixel read for each missing column.
        ASSERT_EQ(copy->Width(), source->Width());
        for (int y = 0; y < source->Height(); ++y)
            for (int x = 0; x < source->Width(); ++x)
                EXPECT_EQ(ImagePixel(*copy->Image(), x, y), ImagePixel(*source->Image(), x, y)) << x << "," << y;
    }
    // JPEG is lossy: the colours stay close.
    {
        const auto source = Loaded<TJPEGImage>(Fixture(u"OPAQUE_JPG"));
        const auto copy = Loaded(Saved(*source));
        EXPECT_TRUE(SameFormat(copy->FormatID(), Gdiplus::ImageFormatJPEG));
        EXPECT_EQ(copy->PixelFormat(), pf24bit);
        // The colours have passed through the JPEG encoder once more than the source, so each
        // channel may differ by up to 24 of 255.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_LE(ChannelDistance(ImagePixel(*copy->Image(), x, y), ImagePixel(*source->Image(), x, y)), 24);
    }
}

TEST(GPGraphicsTest, GifIsSavedPalettedWithTheImagesOwnColours) {
    // PNG data in a TGIFImage: the class asks for GIF, so saving has to convert the image to a
    // palette.
    const auto source = Loaded<TGIFImage>(Fixture(u"ALPHA_PNG"));
    const std::vector<std::uint8_t> saved = Saved(*source);
    // The four characters are common to both GIF versions, GIF87a and GIF89a.
    ASSERT_TRUE(StartsWith(saved, "GIF8"));
    const auto copy = Loaded(saved);
    EXPECT_EQ(copy->PixelFormat(), pf8bit);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // GIF has no partial alpha, so alpha is masked off. A half-transparent pixel such as
            // 0x80FF0000 counts towards the set of colours but is not compared with its source.
            const std::uint32_t pixel = ImagePixel(*copy->Image(), x, y) & 0xFFFFFF;
            colours.insert(pixel);
            // Opaque pixels keep their colour exactly: the image has far fewer than 254 colours.
            if (kAlphaPng[y][x] >> 24 == 0xFF) {
                EXPECT_EQ(pixel, kAlphaPng[y][x] & 0xFFFFFF) << x << "," << y;
            }
        }
    }
    EXPECT_LE(colours.size(), 254u);

    // A GIF read from a file is written back byte for byte, frames and all.
    const std::vector<std::uint8_t> gif = Fixture(u"ANIMATED_GIF");
    // Comparing the complete data shows that saving passes on what was loaded. Encoding the image
    // anew from its current frame would lose the other frames and fail here, for the generic class
    // as well as for TGIFImage.
    EXPECT_EQ(Saved(*Loaded(gif)), gif);
    EXPECT_EQ(Saved(*Loaded<TGIFImage>(gif)), gif);
}

TEST(GPGraphicsTest, FormatIdFollowsTheImageOrTheClass) {
    const std::vector<std::uint8_t> png = Fixture(u"ALPHA_PNG");
    const auto generic = Loaded(png);
    EXPECT_TRUE(SameFormat(generic->FormatID(), Gdiplus::ImageFormatPNG));
    EXPECT_TRUE(StartsWith(Saved(*generic), "\x89PNG"));

    // The same PNG bytes again, but now the class decides: FormatID is JPEG although the data is
    // not.
    const auto jpeg = Loaded<TJPEGImage>(png);
    EXPECT_TRUE(SameFormat(jpeg->FormatID(), Gdiplus::ImageFormatJPEG));
    EXPECT_EQ(jpeg->JPEGQuality(), 90);
    // Saved at quality 90: the same bytes as the encoder gives for that quality. (Some codecs ignore the quality,
    // so a lower one is not compared.)
    ULONG quality = 90;
    // The parameter block stores only the address of quality, so that variable must be a ULONG, to
    // match the Long type, and must live until EncodeImage returns. EncoderParameters has room for
    // one entry, so a Count of 1 needs no larger allocation.
    Gdiplus::EncoderParameters parameters;
    parameters.Count = 1;
    parameters.Parameter[0] = {Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality};
    EXPECT_EQ(Saved(*jpeg), EncodeImage(jpeg->Image()->Handle(), Gdiplus::ImageFormatJPEG, &parameters));

    EXPECT_TRUE(StartsWith(Saved(*Loaded<TTIFImage>(png)), "II*"));
    EXPECT_TRUE(StartsWith(Saved(*Loaded<TPNGImage>(Fixture(u"OPAQUE_JPG"))), "\x89PNG"));
    // An empty graphic saves nothing.
    EXPECT_TRUE(Saved(TPNGImage()).empty());
}

// The stored form is a 4-byte count followed by the bytes that SaveToStream gives. A file of 100
// bytes is stored as 64 00 00 00 and then the file, 104 bytes in all.
TEST(GPGraphicsTest, StoredDataIsACountAndTheFile) {
    const auto source = Loaded<TPNGImage>(Fixture(u"ALPHA_PNG"));
    TMemoryStream stored;
    source->WriteData(stored);
    const std::vector<std::uint8_t> file = Saved(*source);
    ASSERT_EQ(stored.Size(), static_cast<std::int64_t>(file.size() + 4));
    std::uint32_t count = 0;
    std::memcpy(&count, stored.Memory(), 4);
    EXPECT_EQ(count, file.size());
    EXPECT_EQ(std::memcmp(stored.Memory() + 4, file.data(), file.size()), 0);

    // Writing left the position behind the data, so the stream is rewound before it is read.
    stored.SetPosition(0);
    TPNGImage copy;
    copy.ReadData(stored);
    EXPECT_TRUE(copy.Equals(*source));
    // ReadData must consume exactly the count and the file. Anything stored behind the graphic in
    // a larger stream would otherwise be read from the wrong place.
    EXPECT_EQ(stored.Position(), stored.Size());

    // Through a picture: the class name, then the graphic's data.
    TPicture picture;
    // The unique_ptr still owns source and it is compared again below, so the test counts on
    // SetGraphic not taking over the pointer.
    picture.SetGraphic(source.get());
    TMemoryStream pictureData;
    picture.WriteData(pictureData);
    pictureData.SetPosition(0);
    TPicture restored;
    restored.ReadData(pictureData);
    ASSERT_NE(dynamic_cast<TPNGImage*>(restored.Graphic()), nullptr);
    EXPECT_TRUE(restored.Graphic()->Equals(*source));
}

// An empty graphic saves nothing: a file of that name keeps its content, and no file is made.
TEST(GPGraphicsTest, SavingAnEmptyGraphicLeavesFilesAlone) {
    const std::vector<std::uint8_t> content = Fixture(u"ALPHA_PNG");
    const TTempImageFile existing(content, "png");
    TPNGImage empty;
    empty.SaveToFile(existing.Name());
    TMemoryStream kept;
    kept.LoadFromFile(existing.Name());
    EXPECT_EQ(Bytes(kept), content);

    // Built from a temporary name that is unique to this run, so the file is not there beforehand.
    const std::u16string missing = existing.Name() + u".new.png";
    TGPGraphic().SaveToFile(missing);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(missing)));
}

TEST(GPGraphicsTest, SizeChangesOnlyForEmptyOrBitmapBackedGraphics) {
    const auto loaded = Loaded(Fixture(u"ALPHA_PNG"));
    // Caught by hand instead of with EXPECT_THROW because the message is checked as well.
    // ADD_FAILURE is reached only if SetSize returns normally.
    try {
        loaded->SetSize(10, 10);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.Message(), u"Cannot change the size of This image type");
    }
    TGPGraphic blank;
    // With no image yet, SetSize creates one, and it has an alpha channel.
    blank.SetSize(5, 4);
    ASSERT_FALSE(blank.Empty());
    EXPECT_EQ(blank.Image()->Width(), 5u);
    EXPECT_EQ(blank.Image()->PixelFormat(), PixelFormat32bppARGB);

    TGPGraphic backed;
    backed.SetBitmapBacked(true);
    backed.SetSize(3, 2);
    // A second change of size, now with an image present. It is accepted because the graphic is
    // backed by a bitmap; the loaded PNG above refuses the same kind of change.
    backed.SetWidth(7);
    EXPECT_EQ(backed.Width(), 7);
    EXPECT_EQ(backed.Image()->Width(), 7u);
}

TEST(GPGraphicsTest, AssignShareConvertAndDraw) {
    // A transparent bitmap's key colour becomes fully transparent.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(3, 1);
    bitmap.Canvas().SetPixel(0, 0, clRed);
    bitmap.Canvas().SetPixel(1, 0, clFuchsia);
    bitmap.Canvas().SetPixel(2, 0, clBlue);
    bitmap.SetTransparentColor(clFuchsia);
    bitmap.SetTransparent(true);
    TGPGraphic graphic;
    graphic.Assign(&bitmap);
    ASSERT_EQ(graphic.Width(), 3);
    EXPECT_EQ(ImagePixel(*graphic.Image(), 0, 0), 0xFFFF0000u);
    // Only the alpha of the key-coloured pixel is checked; the colour left beneath it is open.
    EXPECT_EQ(ImagePixel(*graphic.Image(), 1, 0) >> 24, 0u);
    EXPECT_EQ(ImagePixel(*graphic.Image(), 2, 0), 0xFF0000FFu);

    // Graphics share their image; a TBitmap receives the pixels.
    const auto png = Loaded(Fixture(u"ALPHA_PNG"));
    TGPGraphic shared;
    shared.Assign(png.get());
    // The same ImageData pointer proves that Assign shares the image and does not copy it.
    EXPECT_EQ(shared.ImageData(), png->ImageData());
    EXPECT_TRUE(shared.Equals(*png));
    EXPECT_FALSE(shared.Equals(bitmap));
    TBitmap converted;
    converted.Assign(png.get());
    ASSERT_EQ(converted.Width(), 4);
    // The two pixels read here, (2, 0) blue and (0, 2) black, are opaque in kAlphaPng, so the
    // expected values do not depend on blending.
    EXPECT_EQ(BitmapPixel(converted, 2, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(BitmapPixel(converted, 0, 2) & 0xFFFFFF, 0x000000u);

    // Drawn over a white bitmap: opaque pixels cover it, alpha-0 pixels leave it.
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(4, 3);
    // The white ground makes alpha visible. Pixel (0, 1) of the PNG is 0x00000000, so a plain copy
    // would leave black there, while drawing with alpha keeps the white.
    target.Canvas().Brush().SetColor(clWhite);
    target.Canvas().FillRect(Rect(0, 0, 4, 3));
    target.Canvas().Draw(0, 0, *png);
    EXPECT_EQ(BitmapPixel(target, 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(BitmapPixel(target, 0, 2) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(BitmapPixel(target, 0, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GPGraphicsTest, CodecFailuresRaiseTheStatusExceptionAndTellTheDebugger) {
    // Created before the load, so that it is already set up when the exception's text is sent to
    // the debugger.
    inspect::DebugOutputCapture capture;
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    TGPGraphic graphic;
    try {
        TCustomMemoryStream stream(text.data(), text.size());
        graphic.LoadFromStream(stream);
        ADD_FAILURE() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), u"GdiplusUnknownImageFormat");
        EXPECT_EQ(e.Status(), Gdiplus::UnknownImageFormat);
    }
    EXPECT_TRUE(graphic.Empty());
    // Where the shared debug buffer could not be mapped, only the exception itself is checked.
    // Otherwise the line arrives on another thread, hence the wait of up to two seconds; 13 is the
    // number of UnknownImageFormat.
    if (capture.Listening()) {
        EXPECT_EQ(capture.WaitForLine(GetCurrentProcessId(), u"GDIPlus Exception", 2000),
                  u"GDIPlus Exception: 13 - GdiplusUnknownImageFormat");
    }
}

}  // namespace
}  // namespace lx
