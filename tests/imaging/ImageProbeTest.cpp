/*
 * Builds small image files byte by byte in memory and checks what ProbeImage reports for them: the
 * kind, the declared size, whether the file is readable and whether it is within the limits. The
 * byte writers at the top serve the format builders, whose output goes into a table of cases and
 * into a second test that cuts files at every length. The builders write little more than headers
 * where that is enough for a case. Offsets and lengths stored in the files depend on the exact
 * number of bytes written, so a change to a builder means checking those numbers too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "imaging/ImageLimits.h"
#include "imaging/ImageProbe.h"

namespace lx {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Bytes are appended one at a time: GCC 12 at -O3 reports false overflows for inserted initializer lists.
void Put(TBytes& bytes, std::initializer_list<std::uint32_t> values) {
    // The cast keeps the low 8 bits, which lets callers pass shifted values unmasked: Le16 of
    // 0x1234 puts 0x34, then 0x12.
    for (std::uint32_t v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}
void Append(TBytes& bytes, std::string_view text) {
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
}
void Le16(TBytes& bytes, std::uint32_t v) {
    Put(bytes, {v, v >> 8});
}
void Le32(TBytes& bytes, std::uint32_t v) {
    Put(bytes, {v, v >> 8, v >> 16, v >> 24});
}
void Be16(TBytes& bytes, std::uint32_t v) {
    Put(bytes, {v >> 8, v});
}
void Be32(TBytes& bytes, std::uint32_t v) {
    Put(bytes, {v >> 24, v >> 16, v >> 8, v});
}

TBytes Png(std::uint32_t width, std::uint32_t height) {
    TBytes b;
    Append(b, std::string_view("\x89PNG\r\n\x1a\n", 8));
    Be32(b, 13);
    Append(b, "IHDR");
    Be32(b, width);
    Be32(b, height);
    // The rest of the header chunk, then four zero bytes in place of its checksum. No pixel data
    // follows, and the probe is still expected to call the file readable.
    Put(b, {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// A 24-bit bitmap with its rows of pixels, or a header alone when the size is beyond the limits; dataOffset moves
// the pixels' declared position.
TBytes Bmp(std::int32_t width, std::int32_t height, std::uint32_t dataOffset = 54) {
    TBytes b;
    Append(b, "BM");
    // Leaves the file size and reserved fields zero, so that the data offset lands at byte 10.
    b.resize(10);
    Le32(b, dataOffset);
    Le32(b, 40);
    Le32(b, static_cast<std::uint32_t>(width));
    Le32(b, static_cast<std::uint32_t>(height));
    Le16(b, 1);
    Le16(b, 24);
    b.resize(54);
    // Rows are padded to a multiple of 4 bytes: width 10 gives (30 + 3) / 4 * 4 = 32, so 20 rows
    // add 640 bytes and the file has 694. With dataOffset 60 only 634 of them remain, which is the
    // case with rows missing. A top-down bitmap has a negative height, hence abs.
    if (ImageSizeAllowed(width, std::abs(height))) b.resize(b.size() + (width * 3 + 3) / 4 * 4 * std::abs(height));
    return b;
}

// A GIF with a global table of 2 colours and one frame per (left, top, width, height).
TBytes Gif(std::uint32_t width, std::uint32_t height, const std::vector<std::array<std::uint32_t, 4>>& frames) {
    TBytes b;
    Append(b, "GIF89a");
    Le16(b, width);
    Le16(b, height);
    Put(b, {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    Put(b, {0x21, 0xF9, 4, 0, 10, 0, 0, 0});  // graphic control extension
    for (const auto& f : frames) {
        b.push_back(0x2C);
        for (std::uint32_t v : f) Le16(b, v);
        Put(b, {0, 2, 2, 0x44, 0x01, 0});
    }
    b.push_back(0x3B);
    return b;
}

TBytes Jpeg(std::uint32_t width, std::uint32_t height) {
    TBytes b = {0xFF, 0xD8, 0xFF, 0xE0};
    Be16(b, 16);
    // The length is explicit because the text contains zero bytes, at which a plain literal would
    // end. With the two length bytes before it, it makes up the 16 declared.
    Append(b, std::string_view("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    Put(b, {0xFF, 0xFF, 0xC0});  // a fill byte before the frame header
    // The length counts itself: 2 + 1 for the precision + 2 + 2 for height and width + 4 for the
    // single component.
    Be16(b, 11);
    b.push_back(8);
    Be16(b, height);
    Be16(b, width);
    Put(b, {1, 1, 0x11, 0});
    Put(b, {0xFF, 0xDA});
    return b;
}

// A TIFF whose pages have the given sizes, chained, sharing one 4-byte strip at stripOffset (8: inside the file);
// `loop` points the last page back at the first.
TBytes Tiff(bool bigEndian, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pages, bool loop = false,
            std::uint32_t stripOffset = 8) {
    TBytes b;
    auto u16 = [&](std::uint32_t v) { bigEndian ? Be16(b, v) : Le16(b, v); };
    auto u32 = [&](std::uint32_t v) { bigEndian ? Be32(b, v) : Le32(b, v); };
    Append(b, bigEndian ? std::string_view("MM\0*", 4) : std::string_view("II*\0", 4));
    u32(12);
    u32(0);  // the strip
    for (std::size_t i = 0; i < pages.size(); ++i) {
        u16(5);
        // A SHORT sits in the first two bytes of the 4-byte value field in either byte order, so
        // the padding comes after it.
        u16(256), u16(3), u32(1), u16(pages[i].first), u16(0);  // width as SHORT
        u16(257), u16(4), u32(1), u32(pages[i].second);         // height as LONG
        u16(259), u16(3), u32(1), u16(1), u16(0);               // compression
        u16(273), u16(4), u32(1), u32(stripOffset);             // strip offsets
        u16(279), u16(3), u32(1), u16(4), u16(0);               // strip byte counts
        const bool last = i + 1 == pages.size();
        // The next directory starts right after this 4-byte field. A page takes 2 + 5 * 12 + 4 =
        // 66 bytes, so the first is at 12 and the second at 78; 0 ends the chain.
        u32(last ? (loop ? 12 : 0) : static_cast<std::uint32_t>(b.size() + 4));
    }
    return b;
}

TBytes Icon(const std::vector<TBytes>& images) {
    TBytes b = {0, 0, 1, 0};
    Le16(b, static_cast<std::uint32_t>(images.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per image: with two images,
    // at 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const TBytes& image : images) {
        // Every entry claims 16 x 16 whatever its image holds, so the 20000 x 20000 case passes
        // only if the size is read from the image itself.
        Put(b, {16, 16, 0, 0, 1, 0, 32, 0});
        Le32(b, static_cast<std::uint32_t>(image.size()));
        Le32(b, offset);
        offset += static_cast<std::uint32_t>(image.size());
    }
    for (const TBytes& image : images)
        for (std::uint8_t byte : image) b.push_back(byte);
    return b;
}

// The first 12 bytes of a bitmap header as icons store it, where the height covers the colour rows
// and the mask rows: 32 stands for an image 16 high.
TBytes DibHeader(std::int32_t width, std::int32_t heightTwice) {
    TBytes b;
    Le32(b, 40);
    Le32(b, static_cast<std::uint32_t>(width));
    Le32(b, static_cast<std::uint32_t>(heightTwice));
    return b;
}

// One row of the table. Unreadable files are expected to have size 0 x 0 and to count as within
// the limits, so withinLimits alone does not show that a file is usable.
struct TCase {
    const char* name;
    TBytes bytes;
    TImageKind kind;
    std::int64_t width, height;
    bool readable, withinLimits;
};

TEST(ImageProbeTest, ReadsTheDeclaredSizes) {
    using enum TImageKind;
    TBytes truncatedPng = Png(1, 1);
    // Ends the file after the width, before the height.
    truncatedPng.resize(20);
    TBytes truncatedJpeg = Jpeg(30, 20);
    // Keeps 24 of 36 bytes: the frame marker and one byte of its length, but no size.
    truncatedJpeg.resize(truncatedJpeg.size() - 12);
    // The expected size is that of the GIF canvas or of the first TIFF page or icon image, but the
    // limits apply to later frames and pages too: the 64 x 32 TIFF fails because of its 60000 x
    // 60000 second page.
    const std::vector<TCase> cases = {
        {"png", Png(300, 200), ikPng, 300, 200, true, true},
        {"png too wide", Png(kMaxImageSide + 1, 1), ikPng, kMaxImageSide + 1, 1, true, false},
        {"png too many pixels", Png(8192, 4096), ikPng, 8192, 4096, true, false},
        {"png at the limit", Png(4096, 4096), ikPng, 4096, 4096, true, true},
        {"png zero width", Png(0, 10), ikPng, 0, 10, true, false},
        {"png truncated", truncatedPng, ikPng, 0, 0, false, true},
        {"bmp bottom-up", Bmp(10, 20), ikBmp, 10, 20, true, true},
        {"bmp top-down", Bmp(10, -20), ikBmp, 10, 20, true, true},
        {"bmp huge", Bmp(100000, 100000), ikBmp, 100000, 100000, true, false},
        {"bmp pixels beyond the file", Bmp(10, 20, 0x7FFF0000), ikBmp, 0, 0, false, true},
        {"bmp with rows missing", Bmp(10, 20, 60), ikBmp, 0, 0, false, true},
        {"gif", Gif(40, 30, {{0, 0, 40, 30}, {10, 10, 5, 5}}), ikGif, 40, 30, true, true},
        {"gif frame beyond the limit", Gif(40, 30, {{0, 0, 40, 30}, {0, 0, 65535, 65535}}), ikGif, 40, 30, true, false},
        {"gif truncated header", TBytes{'G', 'I', 'F', '8', '9', 'a', 1}, ikGif, 0, 0, false, true},
        {"jpeg", Jpeg(640, 480), ikJpeg, 640, 480, true, true},
        {"jpeg huge", Jpeg(65535, 65535), ikJpeg, 65535, 65535, true, false},
        {"jpeg truncated before its frame", truncatedJpeg, ikJpeg, 0, 0, false, true},
        {"jpeg height from a later marker", Jpeg(640, 0), ikJpeg, 0, 0, false, true},
        {"tiff little-endian, two pages", Tiff(false, {{64, 32}, {16, 16}}), ikTiff, 64, 32, true, true},
        {"tiff big-endian, second page huge", Tiff(true, {{64, 32}, {60000, 60000}}), ikTiff, 64, 32, true, false},
        {"tiff with a loop of pages", Tiff(false, {{8, 8}, {9, 9}}, true), ikTiff, 8, 8, true, true},
        {"tiff strip beyond the file", Tiff(false, {{8, 8}}, false, 0x7FFF0000), ikTiff, 0, 0, false, true},
        {"tiff strip running past the end", Tiff(true, {{8, 8}}, false, 81), ikTiff, 0, 0, false, true},
        {"icon with a bitmap and a png", Icon({DibHeader(16, 32), Png(256, 256)}), ikIcon, 16, 16, true, true},
        {"icon with a huge png", Icon({Png(20000, 20000)}), ikIcon, 20000, 20000, true, false},
        {"placeable metafile", TBytes{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, ikMetafile, 0, 0, true, true},
        {"unknown", TBytes{'h', 'e', 'l', 'l', 'o'}, ikUnknown, 0, 0, false, true},
        {"empty", TBytes{}, ikUnknown, 0, 0, false, true},
    };
    for (const TCase& c : cases) {
        const TImageProbe probe = ProbeImage(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(probe.Kind, c.kind) << c.name;
        EXPECT_EQ(probe.Width, c.width) << c.name;
        EXPECT_EQ(probe.Height, c.height) << c.name;
        EXPECT_EQ(probe.Readable, c.readable) << c.name;
        EXPECT_EQ(probe.WithinLimits, c.withinLimits) << c.name;
    }
}

TEST(ImageProbeTest, EveryTruncationStaysInsideTheBytes) {
    // Under the sanitizers any read past the end fails the test.
    const std::vector<TBytes> files = {Png(5, 5),
                                       Bmp(5, 5),
                                       Gif(5, 5, {{0, 0, 5, 5}, {1, 1, 2, 2}}),
                                       Jpeg(5, 5),
                                       Tiff(true, {{5, 5}, {6, 6}}),
                                       Icon({DibHeader(16, 32), Png(8, 8)})};
    for (const TBytes& file : files) {
        // Runs from no bytes at all, where data() may be null, up to the complete file.
        for (std::size_t size = 0; size <= file.size(); ++size) {
            TBytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            // Asks for a buffer without spare capacity, which could otherwise hide a read just
            // past the end.
            part.shrink_to_fit();
            const TImageProbe probe = ProbeImage(part.data(), part.size());
            EXPECT_TRUE(probe.WithinLimits);
        }
    }
}

}  // namespace
}  // namespace lx
