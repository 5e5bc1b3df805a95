#pragma once
// The layers between bytes and the parser or writer:
//   TVxStreamWrapper  forwards to a byte stream, keeping size queries from moving it;
//   TVxTextStream     converts between UTF-16 and a code page, detecting byte-order marks when reading and writing
//                     them when writing;
//   TXMLTextStream    the character stream (IXMLCharStream): characters with one step of pushback and line and
//                     column positions for the parser; output buffering and indentation for the writer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Stream.h"
#include "xml/XmlCodec.h"
#include "xml/XmlRef.h"

namespace lx {

class TVxStreamWrapper : public TStream {
public:
    explicit TVxStreamWrapper(TStream& stream);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Remembers the position; the wrapped stream moves only before the next read or write.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t size) override;

protected:
    TStream& Wrapped() noexcept { return stream_; }

private:
    void ApplyPendingSeek();

    TStream& stream_;
    std::int64_t position_;
    std::int64_t size_ = -1;  // -1 until asked
    bool seekPending_ = false;
};

enum TVxAccess : std::uint8_t { vaRead, vaWrite };
enum : unsigned { vxUnicode = 1, vxReversed = 2, vxUtf8Mark = 4 };

class TVxTextStream : public TVxStreamWrapper {
public:
    // Reading detects a byte-order mark at the stream's position; writing empties the stream and writes the mark
    // of a Unicode code page (for UTF-8 only with vxUtf8Mark).
    TVxTextStream(TStream& stream, unsigned codePage, unsigned flags, TVxAccess access);

    // Delivers up to `count` bytes of UTF-16 text; returns how many.
    std::size_t Read(void* buffer, std::size_t count) override;
    // Takes `count` bytes of UTF-16 text; returns how many were consumed.
    std::size_t Write(const void* buffer, std::size_t count) override;
    bool WriteText(std::u16string_view text);
    // Encodes a high surrogate still waiting for its pair (the text ends there).
    void FinishWriting();

    unsigned CodePage() const noexcept { return codePage_; }
    void SetCodePage(unsigned codePage);
    unsigned Flags() const noexcept { return flags_; }
    // Whether a byte-order mark chose the code page when the stream was opened for reading.
    bool HadByteOrderMark() const noexcept { return markLength_ > 0; }
    unsigned MarkLength() const noexcept { return markLength_; }
    // The bytes from the position to the end, unconverted (the character stream decodes them in one go).
    std::vector<std::uint8_t> ReadRemainingBytes();

private:
    void DetectByteOrderMark();
    void CheckEvenCount(std::size_t count) const;
    void Encode(bool final);

    TVxAccess access_;
    unsigned codePage_ = 0;
    unsigned flags_ = 0;
    unsigned markLength_ = 0;
    std::u16string decoded_;  // read mode: text decoded ahead of Read
    std::size_t decodedPos_ = 0;
    bool decodedAll_ = false;
    std::u16string carry_;  // write mode: a high surrogate waiting for its pair
    std::string scratch_;   // write mode: encoded bytes, reused
};

enum TXMLOutputFormat : std::uint8_t { xfCompact = 0, xfLineBreaks = 1, xfIndented = 2 };

class TXMLTextStream;
using IXMLCharStream = Ref<TXMLTextStream>;

class TXMLTextStream {
public:
    enum Mode { kRead = 0, kWrite = 1 };

    // A stream over bytes in a code page (mode 0 reads all of it, mode 1 writes).
    TXMLTextStream(TStream& stream, unsigned codePage, Mode mode);
    // A writing stream whose output is appended to `target` as UTF-16, without a mark.
    explicit TXMLTextStream(std::u16string& target);
    ~TXMLTextStream();
    TXMLTextStream(const TXMLTextStream&) = delete;
    TXMLTextStream& operator=(const TXMLTextStream&) = delete;

    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept {
        if (--refs_ == 0) delete this;
    }

    unsigned CodePage() const noexcept;
    // Reading: the rest of the input (from the current character on) is decoded with the new code page.
    void SetCodePage(unsigned codePage);
    TXMLOutputFormat OutputFormat() const noexcept { return format_; }
    void SetOutputFormat(TXMLOutputFormat format) noexcept { format_ = format; }
    void IncIndent() noexcept;
    void DecIndent() noexcept;
    void BreakLine(bool force);

    void UndoRead() noexcept { pushbackPending_ = true; }
    // One UTF-16 unit; false at the end of the input.
    bool ReadChar(char16_t& ch);
    bool ReadChars(std::u16string& text, int count);
    void OutputChar(char16_t ch) { output_.push_back(ch); }
    std::u16string TakeOutput();
    int OutputLength() const noexcept { return static_cast<int>(output_.size()); }
    void ClearOutput() noexcept { output_.clear(); }
    bool WriteText(std::u16string_view text);
    // Writes what is buffered through to the byte stream; the text ends there.
    void Flush();

    // Reading position: characters read so far; Line counts line feeds read plus 1, Column the characters read
    // on the current line.
    std::size_t Position() const noexcept { return pos_; }
    void SetPosition(std::size_t position) noexcept { pos_ = position; }
    int Line() const;
    int Column() const;
    // The text of the current line up to the position.
    std::u16string CurrentLineText() const;
    // The byte offset in the input just after the character at Position() - 1.
    std::int64_t FilePos() const;
    bool HadByteOrderMark() const noexcept { return vx_ && vx_->HadByteOrderMark(); }
    // The whole decoded input; the parser scans it directly.
    const std::u16string& Input() const noexcept { return input_; }

private:
    struct Segment {
        std::size_t byteStart;  // in bytes_
        std::size_t charStart;  // in input_
        unsigned codePage;
        bool reversed;
    };

    std::size_t LineStart() const;
    void HandOver();

    mutable std::uint32_t refs_ = 0;
    Mode mode_;
    std::unique_ptr<TVxTextStream> vx_;
    std::u16string* target_ = nullptr;  // in-memory writing
    // Reading: the input's bytes, borrowed from a memory stream or read into bytesRead_.
    const std::uint8_t* bytes_ = nullptr;
    std::size_t byteCount_ = 0;
    std::vector<std::uint8_t> bytesRead_;
    std::int64_t byteBase_ = 0;  // stream offset of bytes_[0]
    std::vector<Segment> segments_;
    std::u16string input_;
    std::size_t pos_ = 0;
    bool pushbackPending_ = false;
    bool previousRedelivered_ = false;
    // Writing.
    std::u16string pending_;  // text not yet handed to the encoded stream
    std::u16string output_;   // the output buffer of OutputChar / TakeOutput
    std::u16string previousOutput_;
    int indent_ = -1;
    TXMLOutputFormat format_ = xfCompact;
};

}  // namespace lx
