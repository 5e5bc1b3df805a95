/*
 * Carries XML text between a byte stream and UTF-16 units in three layers. TVxStreamWrapper keeps
 * its own position and size over the underlying stream, TVxTextStream adds byte order marks and
 * code page conversion, and TXMLTextStream delivers characters to a reader and lays out lines for
 * a writer. A reader decodes its whole input at once but keeps the bytes, so that the rest can be
 * decoded again in another code page. Written text passes through pending_ and carry_, and the
 * last of it reaches the stream only with Flush.
 */
#include "xml/XmlTextStreams.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "xml/XmlException.h"

namespace lx {

namespace {

constexpr char16_t kStreamName[] = u"TVxTextStream";
constexpr int kHelpOddBytes = 3005;
constexpr int kHelpSystemError = 3001;
constexpr int kHelpOsCallFailed = 3002;
constexpr int kLevelAfterContent = INT_MAX;  // the level after the root element closed
constexpr std::size_t kWriteChunk = 32768;   // units handed to the encoder at a time

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

TVxStreamWrapper::TVxStreamWrapper(TStream& stream) : stream_(stream), position_(stream.Position()) {
}

// Carries out the seek that Seek only noted, so several seeks in a row cost one. Every access to
// stream_ that depends on the position has to call this first.
void TVxStreamWrapper::ApplyPendingSeek() {
    if (seekPending_) {
        stream_.Seek(position_, TSeekOrigin::soBeginning);
        seekPending_ = false;
    }
}

std::size_t TVxStreamWrapper::Read(void* buffer, std::size_t count) {
    ApplyPendingSeek();
    const std::size_t done = stream_.Read(buffer, count);
    position_ += static_cast<std::int64_t>(done);
    return done;
}

std::size_t TVxStreamWrapper::Write(const void* buffer, std::size_t count) {
    ApplyPendingSeek();
    const std::size_t done = stream_.Write(buffer, count);
    position_ += static_cast<std::int64_t>(done);
    // A negative size_ means not asked for yet. A known size grows only when the write ends beyond
    // it: with size 100, 20 bytes written at 90 make it 110.
    if (size_ >= 0) size_ = std::max(size_, position_);
    return done;
}

std::int64_t TVxStreamWrapper::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t target = offset;
    if (origin == TSeekOrigin::soCurrent) target = position_ + offset;
    if (origin == TSeekOrigin::soEnd) target = Size() + offset;
    // A seek to the current place adds no work, but it must leave an earlier pending seek
    // standing, because the stream itself has not moved there yet.
    if (target != position_) {
        position_ = target;
        seekPending_ = true;
    }
    return position_;
}

std::int64_t TVxStreamWrapper::Size() {
    if (size_ < 0) {
        ApplyPendingSeek();
        size_ = stream_.Size();
        stream_.Seek(position_, TSeekOrigin::soBeginning);
    }
    return size_;
}

void TVxStreamWrapper::SetSize(std::int64_t size) {
    ApplyPendingSeek();
    stream_.SetSize(size);
    size_ = size;
    if (position_ > size) {
        position_ = size;
        seekPending_ = true;
    }
}

// ---------------------------------------------------------------------------------------------------------------

TVxTextStream::TVxTextStream(TStream& stream, unsigned codePage, unsigned flags, TVxAccess access)
    : TVxStreamWrapper(stream), access_(access), flags_(flags) {
    SetCodePage(codePage);
    if (access_ == vaRead) {
        DetectByteOrderMark();
        return;
    }
    SetSize(0);
    Seek(0, TSeekOrigin::soBeginning);
    static constexpr std::uint8_t kUtf32Mark[] = {0xFF, 0xFE, 0x00, 0x00};
    static constexpr std::uint8_t kUtf16Mark[] = {0xFF, 0xFE};
    static constexpr std::uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
    // The marks go through the base class's Write; this class's own Write takes UTF-16 units and
    // would encode the bytes as text.
    if (codePage_ == kCpUtf32) TVxStreamWrapper::Write(kUtf32Mark, 4);
    if (codePage_ == kCpUtf16) TVxStreamWrapper::Write(kUtf16Mark, 2);
    if (codePage_ == kCpUtf8 && (flags_ & vxUtf8Mark)) TVxStreamWrapper::Write(kUtf8Mark, 3);
}

void TVxTextStream::DetectByteOrderMark() {
    const unsigned requested = codePage_;
    flags_ = 0;
    const std::int64_t start = Position();
    const std::int64_t available = Size() - start;
    std::uint8_t head[4] = {};
    const std::size_t got = TVxStreamWrapper::Read(
        head, static_cast<std::size_t>(std::min<std::int64_t>(4, std::max<std::int64_t>(available, 0))));
    unsigned chosen = 0;
    // This test has to come before the UTF-16 one, because FF FE 00 00 also begins with the UTF-16
    // mark FF FE.
    if (got >= 4 && head[0] == 0xFF && head[1] == 0xFE && head[2] == 0 && head[3] == 0) {
        chosen = kCpUtf32, markLength_ = 4;
    } else if (got >= 4 && head[0] == 0xFE && head[1] == 0xFF && head[2] == 0 && head[3] == 0) {
        chosen = kCpUtf32, markLength_ = 4, flags_ |= vxReversed;
    } else if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
        chosen = kCpUtf16, markLength_ = 2;
    } else if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
        chosen = kCpUtf16, markLength_ = 2, flags_ |= vxReversed;
    } else if (got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        chosen = kCpUtf8, markLength_ = 3;
    }
    // Up to four bytes were read to look for a mark, so the position goes back: a UTF-8 mark at 0
    // leaves it at 3, not 4.
    Seek(start + markLength_, TSeekOrigin::soBeginning);
    if (chosen != 0) {
        codePage_ = chosen;
        flags_ |= vxUnicode;
    } else {
        codePage_ = requested;
        if (IsUnicodeCodePage(requested)) flags_ |= vxUnicode;
    }
}

void TVxTextStream::SetCodePage(unsigned codePage) {
    if (IsUnicodeCodePage(codePage)) {
        flags_ |= vxUnicode;
    } else {
        flags_ &= ~static_cast<unsigned>(vxUnicode);
        if (codePage == 0) codePage = DefaultAnsiCodePage();
    }
    codePage_ = codePage;
}

// Callers count bytes, but text moves in two-byte units. With a Unicode page an odd count passes
// here and is rounded down later: 5 bytes are handled as 4.
void TVxTextStream::CheckEvenCount(std::size_t count) const {
    if (!IsUnicodeCodePage(codePage_) && count % 2 != 0) {
        throw EVxTextStream(Format(u"%s:Cannot convert odd number of bytes: %d", {kStreamName, count}), kHelpOddBytes);
    }
}

std::vector<std::uint8_t> TVxTextStream::ReadRemainingBytes() {
    const std::int64_t remaining = std::max<std::int64_t>(Size() - Position(), 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(remaining));
    bytes.resize(TVxStreamWrapper::Read(bytes.data(), bytes.size()));
    return bytes;
}

std::size_t TVxTextStream::Read(void* buffer, std::size_t count) {
    CheckEvenCount(count);
    if (!decodedAll_) {
        // The rest of the input is decoded at once, so a character whose bytes arrive in separate reads is never cut.
        const std::vector<std::uint8_t> bytes = ReadRemainingBytes();
        DecodeBytes(codePage_, (flags_ & vxReversed) != 0, bytes.data(), bytes.size(), decoded_);
        decodedAll_ = true;
    }
    const std::size_t units = std::min(count / 2, decoded_.size() - decodedPos_);
    std::memcpy(buffer, decoded_.data() + decodedPos_, units * 2);
    decodedPos_ += units;
    return units * 2;
}

// Adds the units to those the last call left over and encodes what it can. The result counts the
// bytes accepted; some units may still wait in carry_ for the next Write or FinishWriting.
std::size_t TVxTextStream::Write(const void* buffer, std::size_t count) {
    CheckEvenCount(count);
    carry_.append(static_cast<const char16_t*>(buffer), count / 2);
    Encode(false);
    return count - count % 2;
}

void TVxTextStream::FinishWriting() {
    if (!carry_.empty()) Encode(true);
}

void TVxTextStream::Encode(bool final) {
    scratch_.clear();
    std::size_t used = 0;
    unsigned errorCode = 0;
    if (!EncodeText(codePage_, carry_, final, scratch_, used, errorCode)) {
        const std::u16string operation = std::u16string(kStreamName) + u".Write";
        if (errorCode != 0) {
            throw EVxTextStream(Format(u"%s failed. ", {operation}) + Format(u"System Error.  Code: %d.\r\n%s",
                                                                             {errorCode, PlatformErrorText(errorCode)}),
                                kHelpSystemError);
        }
        throw EVxTextStream(Format(u"%s failed. ", {operation}) + u"A call to an OS function failed",
                            kHelpOsCallFailed);
    }
    carry_.erase(0, used);
    // scratch_ already holds encoded bytes, so they go to the base class's Write; this class's own
    // would encode them again.
    if (TVxStreamWrapper::Write(scratch_.data(), scratch_.size()) != scratch_.size()) throw EWriteError(SWriteError);
}

bool TVxTextStream::WriteText(std::u16string_view text) {
    const std::size_t bytes = text.size() * 2;
    return Write(text.data(), bytes) == bytes;
}

// ---------------------------------------------------------------------------------------------------------------

TXMLTextStream::TXMLTextStream(TStream& stream, unsigned codePage, Mode mode)
    : mode_(mode),
      vx_(std::make_unique<TVxTextStream>(stream, codePage, codePage == kCpUtf8 ? vxUtf8Mark : 0u,
                                          mode == kRead ? vaRead : vaWrite)) {
    if (mode_ != kRead) return;
    byteBase_ = vx_->Position();
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&stream)) {
        // Bytes already in memory are decoded where they are.
        const std::int64_t size = memory->Size();
        if (byteBase_ < size) {
            // Nothing is copied, so the memory stream must keep this block in place and unchanged
            // while the reader lives: SetCodePage and FilePos go back to bytes_.
            bytes_ = memory->Memory() + byteBase_;
            byteCount_ = static_cast<std::size_t>(size - byteBase_);
        }
        // The input now counts as consumed, as after a real read. The wrapper only notes its seek,
        // so the memory stream is moved directly as well.
        vx_->Seek(0, TSeekOrigin::soEnd);
        memory->Seek(0, TSeekOrigin::soEnd);
    } else {
        bytesRead_ = vx_->ReadRemainingBytes();
        bytes_ = bytesRead_.data();
        byteCount_ = bytesRead_.size();
    }
    const bool reversed = (vx_->Flags() & vxReversed) != 0;
    segments_.push_back({0, 0, vx_->CodePage(), reversed});
    DecodeBytes(vx_->CodePage(), reversed, bytes_, byteCount_, input_);
}

TXMLTextStream::TXMLTextStream(std::u16string& target) : mode_(kWrite), target_(&target) {
}

TXMLTextStream::~TXMLTextStream() {
    try {
        Flush();
    } catch (...) {
        // Flush explicitly to see write errors; a destructor cannot report them.
    }
}

unsigned TXMLTextStream::CodePage() const noexcept {
    if (mode_ == kRead && !segments_.empty()) return segments_.back().codePage;
    return vx_ ? vx_->CodePage() : kCpUtf16;
}

// Changes the code page in mid-stream. A writer first sends out everything collected so far, so
// that it is still encoded in the old page. A reader keeps the units already delivered, drops the
// others and decodes their bytes again in the new page.
void TXMLTextStream::SetCodePage(unsigned codePage) {
    if (!vx_) return;
    if (mode_ == kWrite) {
        HandOver();
        vx_->FinishWriting();
        vx_->SetCodePage(codePage);
        return;
    }
    if (codePage == 0) codePage = DefaultAnsiCodePage();
    const Segment& last = segments_.back();
    if (codePage == last.codePage && !last.reversed) return;
    // A character waiting to be delivered again counts as unread, so it is decoded in the new page
    // too.
    const std::size_t position = pushbackPending_ && pos_ > 0 ? pos_ - 1 : pos_;
    // Turns the count of units read into a byte offset. If 40 units were read from byte 0 of UTF-8
    // input and two of them took two bytes, the new segment starts at byte 42.
    const std::size_t byteStart = last.byteStart + BytesOfUnits(last.codePage, last.reversed, bytes_ + last.byteStart,
                                                                byteCount_ - last.byteStart, position - last.charStart);
    input_.resize(position);
    // The reference last must not be used after this line, because push_back may move the
    // segments.
    segments_.push_back({byteStart, position, codePage, false});
    DecodeBytes(codePage, false, bytes_ + byteStart, byteCount_ - byteStart, input_);
    vx_->SetCodePage(codePage);
}

void TXMLTextStream::IncIndent() noexcept {
    // The marker has to become 0 before the increment, since INT_MAX + 1 would overflow.
    if (indent_ == kLevelAfterContent) indent_ = 0;
    ++indent_;
}

// Closing the root gives the marker instead of 0, so that BreakLine still breaks lines after it
// but adds no spaces. A root with one child takes the level through 0, 1, 2, 1, INT_MAX.
void TXMLTextStream::DecIndent() noexcept {
    --indent_;
    if (indent_ == 0) indent_ = kLevelAfterContent;
}

void TXMLTextStream::BreakLine(bool force) {
    if (format_ == xfCompact) return;
    if (force || indent_ > 0) WriteText(u"\r\n");
    if (format_ == xfIndented && indent_ > 0 && indent_ != kLevelAfterContent) {
        pending_.append(static_cast<std::size_t>(indent_) * 2, u' ');
    }
}

// With pushbackPending_ set, the character before pos_ is delivered again and pos_ stays.
// previousRedelivered_ then holds until a fresh character is read, so a second undo of the same
// character makes the next call throw.
bool TXMLTextStream::ReadChar(char16_t& ch) {
    if (pushbackPending_) {
        if (previousRedelivered_) {
            pushbackPending_ = false;
            throw EXMLException(kDomInvalidCharacterErr, kXmlErrInternal, {u"Only one undo level is supported"});
        }
        pushbackPending_ = false;
        if (pos_ == 0) return false;
        previousRedelivered_ = true;
        ch = input_[pos_ - 1];
        return true;
    }
    if (pos_ >= input_.size()) return false;
    previousRedelivered_ = false;
    ch = input_[pos_++];
    return true;
}

bool TXMLTextStream::ReadChars(std::u16string& text, int count) {
    text.clear();
    for (int i = 0; i < count; ++i) {
        char16_t ch;
        if (!ReadChar(ch)) return false;
        text.push_back(ch);
    }
    return true;
}

std::u16string TXMLTextStream::TakeOutput() {
    previousOutput_ = output_;
    std::u16string taken;
    taken.swap(output_);
    return taken;
}

bool TXMLTextStream::WriteText(std::u16string_view text) {
    pending_.append(text);
    if (pending_.size() >= kWriteChunk) HandOver();
    return true;
}

void TXMLTextStream::HandOver() {
    if (pending_.empty()) return;
    if (target_) {
        target_->append(pending_);
    } else if (vx_) {
        vx_->WriteText(pending_);
    }
    pending_.clear();
}

void TXMLTextStream::Flush() {
    // The order matters: HandOver may leave units in carry_, and FinishWriting then encodes them
    // as the end of the text.
    HandOver();
    if (vx_ && mode_ == kWrite) vx_->FinishWriting();
}

// Finds the last line feed before pos_. In "ab\ncd" with pos_ 4 it is at index 2, so the line
// starts at 3, Column gives 1 and Line gives 2.
std::size_t TXMLTextStream::LineStart() const {
    const std::size_t end = std::min(pos_, input_.size());
    const std::size_t lastBreak = end == 0 ? std::u16string::npos : input_.rfind(u'\n', end - 1);
    return lastBreak == std::u16string::npos ? 0 : lastBreak + 1;
}

int TXMLTextStream::Line() const {
    const std::size_t end = std::min(pos_, input_.size());
    return static_cast<int>(std::count(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(end), u'\n')) + 1;
}

int TXMLTextStream::Column() const {
    return static_cast<int>(std::min(pos_, input_.size()) - LineStart());
}

std::u16string TXMLTextStream::CurrentLineText() const {
    const std::size_t start = LineStart();
    return input_.substr(start, std::min(pos_, input_.size()) - start);
}

// Takes the last segment that starts at or before the position and adds the bytes its units
// occupy. After a three-byte mark at the start of the stream, ten ASCII characters of UTF-8 give
// 13. A writer has no segments and gets 0.
std::int64_t TXMLTextStream::FilePos() const {
    if (segments_.empty()) return 0;
    const std::size_t position = std::min(pos_, input_.size());
    const Segment* segment = &segments_.front();
    for (const auto& s : segments_) {
        if (s.charStart <= position) segment = &s;
    }
    const std::size_t bytes =
        segment->byteStart + BytesOfUnits(segment->codePage, segment->reversed, bytes_ + segment->byteStart,
                                          byteCount_ - segment->byteStart, position - segment->charStart);
    return byteBase_ + static_cast<std::int64_t>(bytes);
}

}  // namespace lx
