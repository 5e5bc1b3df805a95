/*
 * Exercises bitmaps through their three ways in: scan lines, the GDI canvas and the BMP file
 * format. Most checks write by one way and read by another, so that a mistake in row order, byte
 * order or padding can't cancel itself out. Streams are rewound after writing, because loading
 * starts at the current position. Failure cases check that bad input raises an error, and where a
 * picture was already loaded, that it survives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PixelTestSupport.h"
#include "rtl/MemoryStream.h"
#include "ui/BmpFormat.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Bitmap.h"

namespace lx {
namespace {

// Copies the stream from its start, whatever the current position is.
std::vector<std::uint8_t> Bytes(TMemoryStream& stream) {
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

std::vector<std::uint8_t> AllRows(TBitmap& bitmap) {
    std::vector<std::uint8_t> rows;
    // Counts the bytes that hold pixels and leaves out the padding at the end of a row, whose
    // content means nothing to a comparison. Seven pixels at 24 bits use 21 bytes of a 24-byte
    // row; at 1 bit they round up to one byte.
    std::size_t used =
        static_cast<std::size_t>((std::int64_t(bitmap.Width()) * BitsPerPixel(bitmap.PixelFormat()) + 7) / 8);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
        rows.insert(rows.end(), row, row + used);
    }
    return rows;
}

TEST(Bitmap, ScanLineRowZeroIsTheTopRowInBothFormats) {
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetSize(5, 4);
        EXPECT_EQ(bitmap.HandleType(), bmDIB);
        int size = format == pf32bit ? 4 : 3;
        // Rows are padded to a multiple of four bytes: 5 * 3 = 15 becomes 16, while 5 * 4 = 20
        // needs no padding.
        EXPECT_EQ(bitmap.RowBytes(), format == pf32bit ? 20 : 16);
        EXPECT_EQ(PixelAt(bitmap, 4, 3), clWhite);  // new bitmaps are white

        // Written through the scan lines, read back through GDI.
        auto* top = static_cast<std::uint8_t*>(bitmap.ScanLine(0));
        top[0] = 0x11, top[1] = 0x22, top[2] = 0x33;  // blue, green, red of pixel (0, 0)
        auto* bottom = static_cast<std::uint8_t*>(bitmap.ScanLine(3));
        bottom[size * 2 + 2] = 0xFF, bottom[size * 2 + 1] = 0, bottom[size * 2] = 0;  // (2, 3) red
        if (format == pf32bit) top[3] = 0x80;
        // A TColor holds blue in its high byte and red in its low one, so the bytes 11, 22, 33 in
        // memory read as 0x112233.
        EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), static_cast<TColor>(0x112233));
        EXPECT_EQ(bitmap.Canvas().Pixel(2, 3), clRed);

        // Drawn through GDI, read back through the scan lines.
        bitmap.Canvas().Brush().SetColor(clLime);
        // FillRect leaves out the right and bottom edges, so this paints the single pixel (4, 0).
        bitmap.Canvas().FillRect(Rect(4, 0, 5, 1));
        EXPECT_EQ(PixelAt(bitmap, 4, 0), clLime);
        EXPECT_EQ(PixelAt(bitmap, 4, 1), clWhite);

        EXPECT_THROW(bitmap.ScanLine(4), EInvalidGraphicOperation);
        EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
        const TBitmap& constant = bitmap;
        EXPECT_EQ(static_cast<const std::uint8_t*>(constant.ScanLine(0))[2], 0x33);
        // The fourth byte has to survive the GDI drawing done elsewhere in the bitmap since it was
        // written.
        if (format == pf32bit) {
            EXPECT_EQ(static_cast<const std::uint8_t*>(constant.ScanLine(0))[3], 0x80);
        }
    }
}

TEST(Bitmap, ResizingKeepsTheCommonAreaAndFormatsConvert) {
    auto bitmap = MakeTestBitmap(4, 4, clRed);
    // Columns 0 to 3 of the first three rows are kept, row 3 is lost, and the new columns 4 and 5
    // come up white.
    bitmap->SetSize(6, 3);
    EXPECT_EQ(PixelAt(*bitmap, 3, 2), clRed);
    EXPECT_EQ(PixelAt(*bitmap, 4, 0), clWhite);
    EXPECT_EQ(PixelAt(*bitmap, 5, 2), clWhite);

    bitmap->SetPixelFormat(pf24bit);
    EXPECT_EQ(bitmap->PixelFormat(), pf24bit);
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), clRed);
    bitmap->SetHandleType(bmDDB);
    EXPECT_EQ(bitmap->PixelFormat(), pfDevice);
    EXPECT_EQ(bitmap->Canvas().Pixel(1, 1), clRed);
    bitmap->ScanLine(0);  // a device bitmap becomes a DIB for direct access
    EXPECT_EQ(bitmap->HandleType(), bmDIB);
    EXPECT_EQ(bitmap->Canvas().Pixel(5, 2), clWhite);
    EXPECT_THROW(bitmap->SetPixelFormat(pfCustom), EInvalidGraphic);

    // A zero in one dimension is enough to make the bitmap empty, with no handle and no rows.
    bitmap->SetSize(0, 3);
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(bitmap->Handle(), nullptr);
    EXPECT_THROW(bitmap->ScanLine(0), EInvalidGraphicOperation);
}

TEST(Bitmap, HandingOutTheHandleFreesTheCanvasContext) {
    auto bitmap = MakeTestBitmap(3, 3, clBlue);
    HBITMAP handle = bitmap->Handle();
    TMemoryDC dc;
    {
        // GDI allows a bitmap in only one device context at a time, so this selection fails unless
        // Handle() has made the canvas let go. The inner scope ends the selection before the
        // canvas draws again.
        TSelectObject select(dc.Get(), handle);
        EXPECT_TRUE(select.Selected());
        EXPECT_EQ(::GetPixel(dc.Get(), 1, 1), static_cast<COLORREF>(clBlue));
    }
    bitmap->Canvas().SetPixel(1, 1, clRed);  // the canvas makes its context again
    EXPECT_EQ(PixelAt(*bitmap, 1, 1), clRed);

    TBitmap other;
    // The handle changes owner: the first bitmap is left empty, and the second reads its size and
    // format from the handle.
    other.SetHandle(bitmap->ReleaseHandle());
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(other.Width(), 3);
    EXPECT_EQ(other.PixelFormat(), pf32bit);
    EXPECT_EQ(PixelAt(other, 1, 1), clRed);
}

TEST(Bitmap, FilesRoundTripInEveryFormat) {
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        auto source = MakeTestBitmap(7, 5, clWhite);
        source->Canvas().Brush().SetColor(clBlack);
        source->Canvas().FillRect(Rect(1, 1, 4, 3));
        source->Canvas().Brush().SetColor(clRed);
        source->Canvas().FillRect(Rect(5, 0, 7, 2));
        // Converted only after drawing, so every format starts from the same picture.
        source->SetPixelFormat(format);
        // Set after the conversion, since only this format has a fourth byte to carry through the
        // file.
        if (format == pf32bit) static_cast<std::uint8_t*>(source->ScanLine(2))[3] = 0x42;

        TMemoryStream file;
        source->SaveToStream(file);
        EXPECT_EQ(file.Size(), BmpFileSize(7, 5, format)) << int(format);
        // Saving leaves the position at the end, where a load would find nothing.
        file.SetPosition(0);
        TBitmap loaded;
        loaded.LoadFromStream(file);
        EXPECT_EQ(loaded.PixelFormat(), format);
        EXPECT_EQ(loaded.Width(), 7);
        EXPECT_EQ(loaded.Height(), 5);
        EXPECT_EQ(AllRows(loaded), AllRows(*source)) << "format " << int(format);
        EXPECT_EQ(loaded.Canvas().Pixel(2, 2), clBlack) << int(format);
        EXPECT_EQ(loaded.Canvas().Pixel(0, 4), clWhite) << int(format);
        // One bit per pixel leaves room for two colours, so red can't come back there.
        if (format != pf1bit) {
            EXPECT_EQ(loaded.Canvas().Pixel(6, 0), clRed) << int(format);
        }
        if (format == pf32bit) {
            EXPECT_EQ(static_cast<const std::uint8_t*>(loaded.ScanLine(2))[3], 0x42);
        }
    }
}

TEST(Bitmap, TopDownFilesLoadTheRightWayUp) {
    auto source = MakeTestBitmap(3, 2, clWhite);
    source->Canvas().SetPixel(0, 0, clBlue);
    source->SetPixelFormat(pf24bit);
    TMemoryStream file;
    source->SaveToStream(file);
    // Turn the stored bottom-up rows into top-down ones with a negative height.
    std::vector<std::uint8_t> bytes = Bytes(file);
    std::int32_t negative = -2;
    // The height sits 22 bytes into the file: 14 bytes of file header, then 8 into the info
    // header.
    std::memcpy(&bytes[22], &negative, 4);
    std::vector<std::uint8_t> flipped(bytes.begin(), bytes.begin() + 54);
    // The pixels start at 54, after headers of 14 and 40 bytes. A row is 3 * 3 = 9 bytes padded to
    // 12, so the second stored row, the top of the picture, goes in first and the bottom row
    // follows.
    flipped.insert(flipped.end(), bytes.begin() + 54 + 12, bytes.end());
    flipped.insert(flipped.end(), bytes.begin() + 54, bytes.begin() + 54 + 12);
    TCustomMemoryStream stream(flipped.data(), flipped.size());
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(PixelAt(loaded, 0, 0), clBlue);
    EXPECT_EQ(PixelAt(loaded, 0, 1), clWhite);
}

TEST(Bitmap, DamagedFilesLeaveTheBitmapAsItWas) {
    auto bitmap = MakeTestBitmap(2, 2, clRed);
    TMemoryStream file;
    MakeTestBitmap(9, 9)->SaveToStream(file);
    std::vector<std::uint8_t> good = Bytes(file);
    // Nothing at all, a bare signature, a file one byte short, and one cut off after 60 bytes.
    const std::vector<std::vector<std::uint8_t>> damaged = {{},
                                                            {'B', 'M'},
                                                            std::vector<std::uint8_t>(good.begin(), good.end() - 1),
                                                            std::vector<std::uint8_t>(good.begin(), good.begin() + 60)};
    // The same bitmap goes through all the cases, so a load may replace the old picture only once
    // the new data has proved complete.
    for (const auto& bytes : damaged) {
        TCustomMemoryStream stream(bytes.data(), bytes.size());
        EXPECT_THROW(bitmap->LoadFromStream(stream), EInvalidGraphic) << bytes.size() << " bytes";
        EXPECT_EQ(bitmap->Width(), 2);
        EXPECT_EQ(PixelAt(*bitmap, 1, 1), clRed);
    }
}

TEST(Bitmap, StoredDataHoldsASizeAndTheFile) {
    auto source = MakeTestBitmap(3, 3, clNavy);
    TMemoryStream data;
    source->WriteData(data);
    std::uint32_t size = 0;
    std::memcpy(&size, data.Memory(), 4);
    // The count covers the file alone, not its own four bytes.
    EXPECT_EQ(std::int64_t(size) + 4, data.Size());
    EXPECT_EQ(data.Memory()[4], 'B');

    std::uint8_t trailer = 0x5A;  // what follows belongs to someone else
    data.WriteBuffer(&trailer, 1);
    data.SetPosition(0);
    TBitmap loaded;
    loaded.ReadData(data);
    // Reading must stop right after the counted bytes, leaving the trailer for whoever reads next.
    EXPECT_EQ(data.Position(), std::int64_t(size) + 4);
    EXPECT_EQ(PixelAt(loaded, 2, 2), clNavy);
    EXPECT_TRUE(loaded.Equals(*source));

    TMemoryStream empty;
    // An empty bitmap writes just the four-byte count. Reading that back clears the navy picture
    // that loaded still holds.
    TBitmap().WriteData(empty);
    EXPECT_EQ(empty.Size(), 4);
    empty.SetPosition(0);
    loaded.ReadData(empty);
    EXPECT_TRUE(loaded.Empty());

    // A count larger than the data is damaged data.
    std::uint8_t lying[8] = {0xFF, 0xFF, 0, 0, 'B', 'M', 0, 0};
    TCustomMemoryStream stream(lying, sizeof lying);
    EXPECT_THROW(loaded.ReadData(stream), EInvalidGraphic);
}

TEST(Bitmap, AssignCopiesPixelsAndTransparency) {
    auto source = MakeTestBitmap(4, 3, clTeal);
    source->SetTransparentColor(clTeal);
    source->SetTransparent(true);
    TBitmap copy;
    copy.Assign(source.get());
    EXPECT_EQ(copy.PixelFormat(), pf32bit);
    EXPECT_EQ(PixelAt(copy, 3, 2), clTeal);
    EXPECT_TRUE(copy.Transparent());
    // The copy is in fixed mode although the source was only given a colour and never a mode.
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(copy.TransparentColor(), clTeal);
    source->Canvas().SetPixel(0, 0, clRed);  // a copy, not a share
    EXPECT_EQ(PixelAt(copy, 0, 0), clTeal);

    copy.SetTransparentMode(tmAuto);
    // Still teal, because the red pixel went into the source and not into the copy.
    EXPECT_EQ(copy.TransparentColor(), clTeal);  // the bottom-left pixel
    // Null empties a bitmap, whereas assigning null to a font raises an error.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

}  // namespace
}  // namespace lx
