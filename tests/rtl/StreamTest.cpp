/*
 * Tests memory, string and file streams for byte counts, positions, resizing, copying and the
 * errors they raise. Read and Write report how many bytes they handled and may handle fewer than
 * asked, while ReadBuffer and WriteBuffer raise unless the whole count is done. ReadAll fetches
 * the content for comparison and MessageOf captures an exception's text. File tests use TempFile
 * for their paths and close one stream before they open the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TempFile.h"
#include "foundation/FileHandle.h"
#include "rtl/Errors.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringStream.h"

namespace lx {
namespace {

// Starts from position 0 wherever the stream stood and leaves it after the last byte read, so
// later steps in a test must not count on the old position. The final resize drops bytes that were
// not delivered.
std::string ReadAll(TStream& stream) {
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    return bytes;
}

// E cannot be deduced and must be named by the caller. Exceptions that are not an E pass through
// and fail the test, and the placeholder text makes a missing exception show up in the comparison.
template <typename E>
std::u16string MessageOf(auto&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.Message();
    }
    return u"(nothing raised)";
}

TEST(MemoryStream, ReadWriteSeekAndSize) {
    TMemoryStream stream;
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Write("hello", 5), 5u);
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.Seek(-3, TSeekOrigin::soCurrent), 2);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 3u);  // only what is left
    EXPECT_STREQ(buffer, "llo");
    EXPECT_EQ(stream.Read(buffer, 8), 0u);  // at the end

    // Writing past the end fills the gap with zeros.
    stream.Seek(2, TSeekOrigin::soEnd);
    // The position is 5 + 2 = 7, so this one byte makes the size 8 and leaves bytes 5 and 6 to be
    // filled.
    stream.Write("!", 1);
    EXPECT_EQ(ReadAll(stream), std::string("hello\0\0!", 8));

    // Reading beyond the end or before the start gives nothing.
    stream.Seek(100, TSeekOrigin::soBeginning);
    EXPECT_EQ(stream.Read(buffer, 1), 0u);
    // Seeking before the start is accepted without an error; the refusal shows only as a count of
    // 0 from Read and Write.
    stream.Seek(-1, TSeekOrigin::soBeginning);
    EXPECT_EQ(stream.Read(buffer, 1), 0u);
    EXPECT_EQ(stream.Write("x", 1), 0u);

    // Shrinking keeps the first bytes and pulls a position beyond the end back to it.
    stream.SetPosition(7);
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(ReadAll(stream), "hel");
    // Growing again must give zeros, not the "lo" that stood in these two bytes before the stream
    // was cut to 3.
    stream.SetSize(5);
    EXPECT_EQ(ReadAll(stream), std::string("hel\0\0", 5));

    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.SetSize(-1); }), u"Stream size out of bounds (-1)");
    EXPECT_EQ(stream.ClassName(), u"TMemoryStream");
    EXPECT_TRUE(stream.InheritsFrom(TStream::StaticClass()));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, WholeBufferErrorsCarryTheirTexts) {
    TMemoryStream stream;
    stream.WriteBuffer("abc", 3);
    stream.SetPosition(1);
    char buffer[4];
    // From position 1 only 2 of the 3 bytes are left, so a request for 3 cannot be met in full.
    EXPECT_EQ(MessageOf<EReadError>([&] { stream.ReadBuffer(buffer, 3); }), u"Stream read error");
    stream.SetPosition(0);
    stream.ReadBuffer(buffer, 3);
    stream.ReadBuffer(buffer, 0);  // nothing asked, nothing raised

    const char fixed[] = "read-only";
    // The length 9 leaves out the literal's terminating zero. This class takes no writes, so
    // WriteBuffer has to raise.
    TCustomMemoryStream view(fixed, 9);
    EXPECT_EQ(MessageOf<EWriteError>([&] { view.WriteBuffer("x", 1); }), u"Stream write error");
    EXPECT_EQ(ReadAll(view), "read-only");
    // The failures derive from the filer and stream errors that callers catch.
    EXPECT_THROW(view.WriteBuffer("x", 1), EFilerError);
    EXPECT_THROW(view.WriteBuffer("x", 1), EStreamError);
}

TEST(MemoryStream, CopyFrom) {
    TStringStream source("0123456789");
    TMemoryStream target;

    // Count 0 copies the whole source, from its start whatever its position.
    source.SetPosition(7);
    EXPECT_EQ(target.CopyFrom(source, 0), 10);
    EXPECT_EQ(ReadAll(target), "0123456789");

    // A count copies from the source's position.
    source.SetPosition(2);
    target.Clear();
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(ReadAll(target), "234");
    EXPECT_EQ(source.Position(), 5);

    // More than the source holds is a read error.
    source.SetPosition(8);
    // Only 2 of the 10 bytes remain from position 8, fewer than the 5 requested.
    EXPECT_THROW(target.CopyFrom(source, 5), EReadError);

    // A large copy crosses the internal chunk size intact.
    std::string big(200000, '\0');
    // Neighboring bytes differ by 7 modulo 256, so data shifted by less than 256 bytes would not
    // compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    TStringStream bigSource(big);
    TMemoryStream bigTarget;
    bigTarget.CopyFrom(bigSource, 0);
    EXPECT_EQ(ReadAll(bigTarget), big);
}

TEST(MemoryStream, LoadFromStreamKeepsOldContentOnFailure) {
    // A stream that claims more bytes than it delivers.
    class ShortStream : public TCustomMemoryStream {
    public:
        ShortStream() : TCustomMemoryStream("abc", 3) {}
        // Claims 10 bytes although the base holds 3, so loading fails partway. The old content
        // survives only if it is not overwritten before the read has succeeded.
        std::int64_t Size() override { return 10; }
    } shortStream;
    TStringStream stream("kept");
    EXPECT_THROW(stream.LoadFromStream(shortStream), EReadError);
    EXPECT_EQ(stream.DataString(), "kept");

    TStringStream source("new content");
    source.SetPosition(4);
    stream.LoadFromStream(source);
    EXPECT_EQ(stream.DataString(), "new content");
    EXPECT_EQ(stream.Position(), 0);
}

TEST(StringStream, BytesInAndOut) {
    TStringStream stream(std::string("a\0b", 3));
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_EQ(stream.ReadString(2), std::string("a\0", 2));
    EXPECT_EQ(stream.ReadString(5), "b");
    // The reads above left the position at 3, the end, so this appends and does not overwrite.
    stream.WriteString("cd");
    EXPECT_EQ(stream.DataString(), std::string("a\0bcd", 5));
}

TEST(FileStream, CreateWriteReopenAndResize) {
    TempFile file("lx-stream");
    {
        // The inner block closes the file before its size on disk is checked and before it is
        // opened again in another mode.
        TWideFileStream stream(file.Name(), fmCreate);
        EXPECT_EQ(stream.FileName(), file.Name());
        stream.WriteBuffer("0123456789", 10);
        EXPECT_EQ(stream.Size(), 10);
        EXPECT_EQ(stream.Position(), 10);
        stream.SetSize(4);
        EXPECT_EQ(stream.Size(), 4);
    }
    EXPECT_EQ(file.SizeOnDisk(), 4u);
    {
        TWideFileStream stream(file.Name(), fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(ReadAll(stream), "0123");
        stream.Seek(-2, TSeekOrigin::soEnd);
        char buffer[4] = {};
        EXPECT_EQ(stream.Read(buffer, 4), 2u);
        EXPECT_STREQ(buffer, "23");
        // Writing through a read-only handle takes nothing.
        EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);
    }
    {
        TWideFileStream stream(file.Name(), fmOpenReadWrite);
        // This mode keeps the existing content and, without the seek to the end, the write would
        // replace "01".
        stream.Seek(0, TSeekOrigin::soEnd);
        stream.WriteBuffer("45", 2);
        EXPECT_EQ(ReadAll(stream), "012345");
    }
    // Creating again empties the file.
    TWideFileStream(file.Name(), fmCreate);
    // The unnamed stream above is destroyed at the end of its own statement, so the file is
    // already closed here.
    EXPECT_EQ(file.SizeOnDisk(), 0u);
}

TEST(FileStream, MemoryStreamLoadsAndSavesFiles) {
    TempFile file("lx-memfile");
    // The explicit length keeps the leading zero byte: 3 escaped bytes and 4 letters make 7. The
    // letter after \xFF must not be a hex digit, or it would become part of the escape.
    TStringStream original(std::string("\x00\x01\xFFtext", 7));
    original.SetPosition(5);  // saving writes everything, whatever the position
    original.SaveToFile(file.Name());
    TMemoryStream loaded;
    loaded.LoadFromFile(file.Name());
    EXPECT_EQ(ReadAll(loaded), original.DataString());
}

TEST(FileStream, FailuresNameTheFullPath) {
    const std::u16string missing = u"lx-no-such-file.bin";
    const std::u16string full = ExpandFileName(missing);
    ASSERT_NE(full, missing);  // the name was made absolute
    const std::u16string opening = MessageOf<EFOpenError>([&] { TWideFileStream(missing, fmOpenRead); });
    const std::u16string prefix = u"Cannot open file \"" + full + u"\". ";
    // Only the start is compared, because the reason after it comes from the system and varies.
    EXPECT_EQ(opening.substr(0, prefix.size()), prefix) << testing::PrintToString(opening);
    EXPECT_GT(opening.size(), prefix.size());  // the system's reason follows

    TMemoryStream memory;
    EXPECT_THROW(memory.LoadFromFile(missing), EFOpenError);

    TempFile folder("lx-no-such-folder");
    // The temporary name is used as a folder that does not exist, so creating a file inside it
    // must fail. The cast is needed because the separator's type is char or wchar_t, depending on
    // the platform.
    const std::u16string inMissingFolder =
        folder.Name() + static_cast<char16_t>(std::filesystem::path::preferred_separator) + u"x.bin";
    const std::u16string creating = MessageOf<EFCreateError>([&] { TWideFileStream(inMissingFolder, fmCreate); });
    // With a start position of 0, rfind can match only at index 0, which makes this a test for the
    // prefix.
    EXPECT_EQ(creating.rfind(u"Cannot create file \"" + ExpandFileName(inMissingFolder) + u"\". ", 0), 0u)
        << testing::PrintToString(creating);
    EXPECT_THROW(memory.SaveToFile(inMissingFolder), EFCreateError);
}

}  // namespace
}  // namespace lx
