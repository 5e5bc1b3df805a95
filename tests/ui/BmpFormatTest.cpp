/*
 * Checks writing and reading of BMP headers at the level of single bytes. MakeFile produces a
 * well-formed file through WriteBmpHeader, Read parses a byte vector through ReadBmpHeader, and
 * Put16 and Put32 patch fields at fixed file offsets in between. The tests go from a round trip
 * over the pixel formats, through hand-built headers of other sizes, to copies of a good file with
 * one thing broken in each. Pixel values are not compared, only what the header says about them
 * and where the stream stops.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/MemoryStream.h"
#include "ui/BmpFormat.h"
#include "ui/GraphicErrors.h"

namespace lx {
namespace {

// Stores the low byte first, as BMP fields are laid out. The vector must already reach at + 2,
// since nothing here grows it.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Signed fields go through a cast to unsigned: -2 is stored as FE FF FF FF.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A file as WriteBmpHeader makes it, with rows of a recognisable byte pattern.
std::vector<std::uint8_t> MakeFile(int width, int height, TPixelFormat format,
                                   const std::vector<std::uint32_t>& palette = {}) {
    TMemoryStream stream;
    WriteBmpHeader(stream, width, height, format, palette);
    // Rows are counted with their padding: 3 pixels of 24 bits take 9 bytes, padded to 12, so two
    // rows add 24 bytes.
    std::int64_t rows = BytesPerScanLine(width, BitsPerPixel(format)) * height;
    for (std::int64_t i = 0; i < rows; ++i) {
        auto byte = static_cast<std::uint8_t>(i * 7);
        stream.WriteBuffer(&byte, 1);
    }
    // The two pointers select the vector's range constructor, which copies the whole stream
    // whatever its position.
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

TBmpHeader Read(const std::vector<std::uint8_t>& bytes, std::int64_t* positionAfter = nullptr) {
    TCustomMemoryStream stream(bytes.data(), bytes.size());
    TBmpHeader header = ReadBmpHeader(stream, stream.Size());
    // Not reached when ReadBmpHeader throws, so the caller's value then stays as it was.
    if (positionAfter) *positionAfter = stream.Position();
    return header;
}

TEST(BmpFormat, WrittenHeadersReadBack) {
    struct Case {
        int width, height;
        TPixelFormat format;
        std::int64_t stride;
        std::size_t paletteSize;
    };
    // Strides are rounded up to 4 bytes: 9 pixels of 1 bit need 2 bytes and take 4, 13 of 8 bits
    // take 16. Palette sizes are 2 to the power of the bit count.
    const Case cases[] = {{3, 2, pf24bit, 12, 0},   {5, 4, pf32bit, 20, 0}, {9, 3, pf1bit, 4, 2}, {3, 1, pf4bit, 4, 16},
                          {13, 2, pf8bit, 16, 256}, {3, 3, pf16bit, 8, 0},  {2, 2, pf15bit, 4, 0}};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> palette(c.paletteSize);
        // The three channels differ, so swapped red and blue would show. The mask matters for
        // entry 255 alone, where 0x010100FD becomes 0x0100FD.
        for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(i * 0x010203) & 0xFFFFFFu;
        std::vector<std::uint8_t> file = MakeFile(c.width, c.height, c.format, palette);
        EXPECT_EQ(std::int64_t(file.size()), BmpFileSize(c.width, c.height, c.format));
        std::int64_t position = 0;
        TBmpHeader header = Read(file, &position);
        EXPECT_EQ(header.Width, c.width);
        EXPECT_EQ(header.Height, c.height);
        EXPECT_FALSE(header.TopDown);
        EXPECT_EQ(header.PixelFormat, c.format) << c.width << "x" << c.height;
        EXPECT_EQ(header.Stride, c.stride);
        EXPECT_EQ(header.PixelBytes, c.stride * c.height);
        EXPECT_EQ(header.Palette, palette);
        // The rows end the file, so the reader must stop exactly at the first of them, past any
        // palette or masks.
        EXPECT_EQ(position, std::int64_t(file.size()) - header.PixelBytes);
    }
}

TEST(BmpFormat, ReadsOtherHeaderKinds) {
    // A top-down 32-bit file with a 124-byte header and explicit masks, as image editors write them.
    std::vector<std::uint8_t> v5(14 + 124 + 2 * 4 * 2, 0);
    v5[0] = 'B';
    v5[1] = 'M';
    Put32(v5, 10, 14 + 124);
    Put32(v5, 14, 124);
    Put32(v5, 18, 2);
    // A negative height marks rows stored from the top down; the reader reports it as TopDown with
    // height 2.
    Put32(v5, 22, static_cast<std::uint32_t>(-2));
    Put16(v5, 26, 1);
    Put16(v5, 28, 32);
    Put32(v5, 30, 3);  // bit fields
    // These masks lie inside the long header, at 14 + 40, in the order red, green, blue, alpha.
    Put32(v5, 54, 0x00FF0000);
    Put32(v5, 58, 0x0000FF00);
    Put32(v5, 62, 0x000000FF);
    Put32(v5, 66, 0xFF000000);
    TBmpHeader header = Read(v5);
    EXPECT_TRUE(header.TopDown);
    EXPECT_EQ(header.Height, 2);
    EXPECT_EQ(header.PixelFormat, pf32bit);

    // An OS/2 core header with a 3-byte colour table, and an offset that skips a gap before the pixels.
    std::vector<std::uint8_t> core(14 + 12 + 2 * 3 + 5 + 4, 0);
    core[0] = 'B';
    core[1] = 'M';
    Put32(core, 10, 14 + 12 + 6 + 5);
    Put32(core, 14, 12);
    // The core header holds width and height in 16 bits each, so the later fields sit at other
    // offsets than in the longer headers.
    Put16(core, 18, 1);
    Put16(core, 20, 1);
    Put16(core, 22, 1);
    Put16(core, 24, 1);
    core[26] = 0x10;  // entry 0: blue 0x10
    core[27] = 0x20;
    core[28] = 0x30;
    core[29] = 0xFF;  // entry 1: blue 0xFF
    std::int64_t position = 0;
    header = Read(core, &position);
    EXPECT_EQ(header.PixelFormat, pf1bit);
    ASSERT_EQ(header.Palette.size(), 2u);
    // Table bytes run blue, green, red, and blue lands in the low byte: 10 20 30 reads as
    // 0x302010.
    EXPECT_EQ(header.Palette[0], 0x302010u);
    EXPECT_EQ(header.Palette[1], 0x0000FFu);
    EXPECT_EQ(position, 14 + 12 + 6 + 5);

    // A 40-byte header with 5-6-5 masks after it.
    std::vector<std::uint8_t> masks = MakeFile(2, 2, pf16bit);
    EXPECT_EQ(Read(masks).PixelFormat, pf16bit);
}

TEST(BmpFormat, DamagedOrUnsupportedFilesAreRefusedCleanly) {
    const std::vector<std::uint8_t> good = MakeFile(4, 3, pf8bit);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        // Both kinds throw EInvalidGraphic; this picks which message is expected.
        bool unsupported;
    };
    // Each entry breaks one aspect of a 4 x 3 file of 8 bits. The lowest height, 0x80000000, has
    // no positive counterpart in 32 bits, 257 colours exceed what 8 bits can index, and one
    // missing byte is enough to make the rows too short.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, false},
        {"signature", [](auto& b) { b[0] = 'X'; }, false},
        {"header only", [](auto& b) { b.resize(14 + 20); }, false},
        {"header size", [](auto& b) { Put32(b, 14, 64); }, true},
        {"zero width", [](auto& b) { Put32(b, 18, 0); }, false},
        {"negative width", [](auto& b) { Put32(b, 18, static_cast<std::uint32_t>(-4)); }, false},
        {"zero height", [](auto& b) { Put32(b, 22, 0); }, false},
        {"lowest height", [](auto& b) { Put32(b, 22, 0x80000000u); }, false},
        {"huge width", [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }, false},
        {"too many pixels", [](auto& b) { Put32(b, 18, 60000), Put32(b, 22, 60000); }, true},
        {"planes", [](auto& b) { Put16(b, 26, 3); }, false},
        {"bit count", [](auto& b) { Put16(b, 28, 7); }, false},
        {"run-length", [](auto& b) { Put32(b, 30, 1); }, true},
        {"png inside", [](auto& b) { Put32(b, 30, 5); }, true},
        {"compression", [](auto& b) { Put32(b, 30, 77); }, false},
        {"bit fields on 8 bits", [](auto& b) { Put32(b, 30, 3); }, false},
        {"colours used", [](auto& b) { Put32(b, 46, 257); }, false},
        {"offset inside header", [](auto& b) { Put32(b, 10, 20); }, false},
        {"offset past end", [](auto& b) { Put32(b, 10, 0x7FFFFFF0); }, false},
        {"truncated rows", [](auto& b) { b.pop_back(); }, false},
        {"truncated table", [](auto& b) { b.resize(14 + 40 + 100); }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        try {
            Read(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const EInvalidGraphic& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so the text after
            // the prefix is free, while the other message must match whole.
            if (c.unsupported)
                EXPECT_EQ(message.rfind("Bitmap format is not supported: ", 0), 0u) << c.what << ": " << message;
            else
                EXPECT_EQ(message, "Bitmap image is not valid") << c.what;
        }
    }

    // Odd masks are a layout this reader does not convert.
    std::vector<std::uint8_t> odd = MakeFile(2, 2, pf16bit);
    // Replaces the first mask, right after the 54 header bytes, with one of four bits, which fits
    // neither 5-6-5 nor 5-5-5.
    Put32(odd, 54, 0x0F00);
    EXPECT_THROW(Read(odd), EInvalidGraphic);
    // A file that fits only when the caller allows more bytes than it has: the bounds are the caller's.
    TCustomMemoryStream stream(good.data(), good.size());
    // The limit ends right after the header although the stream holds more, so the stream's own
    // size must not be what decides.
    EXPECT_THROW(ReadBmpHeader(stream, 14 + 40), EInvalidGraphic);
}

}  // namespace
}  // namespace lx
