/*
 * Decodes the values of the binary form format, which are a type byte followed by data with the
 * low byte first. NextValue and EndOfList look at the coming byte and put it back, so the caller
 * can choose a typed reader, which then takes the type byte itself. A reader that meets a known
 * but unsuitable type skips the whole value before raising, which leaves the stream at what
 * follows. The methods share the stream position and a nesting count that bounds recursion.
 */
#include "rtl/ValueReader.h"

#include <cstring>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ObjectErrors.h"

namespace lx {

namespace {

// Deeper nesting of components, collections or lists than any real form has is taken as a damaged stream.
constexpr int kMaxNesting = 100;

}  // namespace

TValueReader::TNesting::TNesting(TValueReader& reader) : reader_(reader) {
    // The test comes before the increment, so 100 levels are accepted and the next one raises. A
    // constructor that throws gets no destructor call, so the count must still be unchanged at
    // that point.
    if (reader_.depth_ >= kMaxNesting) throw EReadError(SInvalidImage);
    ++reader_.depth_;
}

void TValueReader::DefineProperty(std::u16string_view, const TReaderProc&, const TWriterProc&, bool) {
}

void TValueReader::DefineBinaryProperty(std::u16string_view, const TStreamProc&, const TStreamProc&, bool) {
}

void TValueReader::ReadBytes(void* buffer, std::size_t count) {
    Stream().ReadBuffer(buffer, count);
}

// Called before a buffer of a stored 32-bit length is allocated, so that a damaged length of some
// four billion raises a read error instead of asking for the memory. A negative count would pass,
// which is why stored lengths are made unsigned first.
void TValueReader::CheckLeft(std::int64_t count) {
    if (count > Stream().Size() - Stream().Position()) throw EReadError(SReadError);
}

void TValueReader::PropValueError() {
    throw EReadError(SInvalidPropertyValue);
}

// Exactly one byte, the type, may have been read before the call. If the value itself is cut off,
// SkipValue raises its read error instead.
void TValueReader::SkipAndPropValueError() {
    // The value's type has been read: step back over it, so that the whole value is skipped and a reader whose
    // error handler accepts the error goes on with the next property.
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    SkipValue();
    PropValueError();
}

void TValueReader::ReadSignature() {
    char signature[4] = {};
    // Read, unlike ReadBytes, reports a short count, so a stream of under four bytes gets the same
    // error as a wrong signature.
    const std::size_t got = Stream().Read(signature, 4);
    if (got != 4 || std::memcmp(signature, kFormSignature, 4) != 0) throw EReadError(SInvalidImage);
}

void TValueReader::ReadPrefix(TFilerFlags& flags, int& childPos) {
    flags = {};
    childPos = 0;
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    // A high half of F marks a prefix byte whose low three bits are the flags: 0xF2 gives the flag
    // with ordinal 1. Other bytes belong to what follows and are put back.
    if ((b & 0xF0) == 0xF0) {
        flags = TFilerFlags::FromBits(b & 0x07);
        if (flags.Contains(ffChildPos)) childPos = ReadInteger();
    } else {
        Stream().Seek(-1, TSeekOrigin::soCurrent);
    }
}

TValueType TValueReader::ReadValue() {
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    if (b > kMaxValueType) throw EReadError(Format(SInvalidValueType, {int(b)}));
    return static_cast<TValueType>(b);
}

TValueType TValueReader::NextValue() {
    const TValueType v = ReadValue();
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    return v;
}

void TValueReader::CheckValue(TValueType value) {
    if (ReadValue() != value) SkipAndPropValueError();
}

// Reads the raw byte without the range check of NextValue, because the coming byte may be the
// length of a property name, such as 7 for "Caption", and not a value type.
bool TValueReader::EndOfList() {
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    return b == vaNull;
}

std::u16string TValueReader::ReadAnsi(std::size_t length) {
    CheckLeft(static_cast<std::int64_t>(length));
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    // Eight-bit strings of stored forms are ASCII in practice; other bytes are taken as Latin-1.
    return Latin1ToUtf16(bytes);
}

std::u16string TValueReader::ReadStr() {
    std::uint8_t length = 0;
    ReadBytes(&length, 1);
    // One length byte allows 255 bytes at most, so no CheckLeft is needed before allocating.
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    return Utf8ToUtf16(bytes);
}

std::int32_t TValueReader::ReadInt32Raw() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    // Each byte is widened to unsigned before shifting, so the top byte cannot overflow a signed
    // int. The bytes 01 02 00 00 give 513 on any host.
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                                     (std::uint32_t(b[3]) << 24));
}

std::uint64_t TValueReader::ReadUInt64Raw() {
    std::uint8_t b[8];
    ReadBytes(b, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

std::int32_t TValueReader::ReadInteger() {
    switch (ReadValue()) {
        case vaInt8: {
            std::int8_t v = 0;
            ReadBytes(&v, 1);
            return v;
        }
        case vaInt16: {
            std::uint8_t b[2];
            ReadBytes(b, 2);
            // The cast restores the sign: the bytes FE FF combine to 65534 and become -2.
            return static_cast<std::int16_t>(b[0] | (b[1] << 8));
        }
        case vaInt32:
            return ReadInt32Raw();
        default:
            SkipAndPropValueError();
    }
}

std::int64_t TValueReader::ReadInt64() {
    // The type is only looked at here, so that ReadInteger can still read it for the narrower
    // integers.
    if (NextValue() != vaInt64) return ReadInteger();
    ReadValue();
    return static_cast<std::int64_t>(ReadUInt64Raw());
}

bool TValueReader::ReadBoolean() {
    const TValueType v = ReadValue();
    if (v == vaTrue) return true;
    if (v == vaFalse) return false;
    SkipAndPropValueError();
}

// Takes a character stored as a number, cut to 16 bits, or as a string. A longer string is
// consumed whole and only its first unit returned; an empty one gives 0.
char16_t TValueReader::ReadChar() {
    const TValueType v = NextValue();
    if (v == vaInt8 || v == vaInt16 || v == vaInt32) return static_cast<char16_t>(ReadInteger());
    const std::u16string s = ReadString();
    return s.empty() ? u'\0' : s[0];
}

std::u16string TValueReader::ReadString() {
    switch (ReadValue()) {
        case vaString: {
            std::uint8_t length = 0;
            ReadBytes(&length, 1);
            return ReadAnsi(length);
        }
        case vaLString:
            return ReadAnsi(static_cast<std::uint32_t>(ReadInt32Raw()));
        case vaUTF8String: {
            const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
            CheckLeft(length);
            std::string bytes(length, '\0');
            ReadBytes(bytes.data(), length);
            return Utf8ToUtf16(bytes);
        }
        case vaWString: {
            const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
            // The length counts 16-bit units. It is widened before doubling, as 0x80000000 units
            // would otherwise wrap to 0 bytes and pass the check.
            CheckLeft(std::int64_t(length) * 2);
            std::vector<std::uint8_t> bytes(std::size_t(length) * 2);
            ReadBytes(bytes.data(), bytes.size());
            std::u16string text(length, u'\0');
            for (std::size_t i = 0; i < length; ++i) text[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            return text;
        }
        default:
            SkipAndPropValueError();
    }
}

std::u16string TValueReader::ReadIdent() {
    switch (ReadValue()) {
        case vaIdent:
            return ReadStr();
        case vaFalse:
            return u"False";
        case vaTrue:
            return u"True";
        case vaNil:
            return u"nil";
        case vaNull:
            return u"Null";
        default:
            SkipAndPropValueError();
    }
}

// This method and the single-type readers below call each other without looping: it picks one only
// when its type is next, and that one comes back only when it is not. An integer 5 asked for
// through ReadSingle goes to ReadFloat, ReadInt64 and ReadInteger and returns 5.0.
double TValueReader::ReadFloat() {
    switch (NextValue()) {
        case vaExtended: {
            ReadValue();
            std::uint8_t b[10];
            ReadBytes(b, 10);
            return ExtendedToDouble(b);
        }
        case vaSingle:
            return ReadSingle();
        case vaDouble:
            return ReadDouble();
        case vaCurrency:
            return ReadCurrency();
        case vaDate:
            return ReadDate();
        default:
            return static_cast<double>(ReadInt64());
    }
}

float TValueReader::ReadSingle() {
    if (NextValue() != vaSingle) return static_cast<float>(ReadFloat());
    ReadValue();
    const auto bits = static_cast<std::uint32_t>(ReadInt32Raw());
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double TValueReader::ReadDoubleRaw() {
    const std::uint64_t bits = ReadUInt64Raw();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

double TValueReader::ReadDouble() {
    if (NextValue() != vaDouble) return ReadFloat();
    ReadValue();
    return ReadDoubleRaw();
}

double TValueReader::ReadCurrency() {
    if (NextValue() != vaCurrency) return ReadFloat();
    ReadValue();
    // Currency is stored as a count of ten-thousandths: 12345 becomes 1.2345.
    return static_cast<double>(static_cast<std::int64_t>(ReadUInt64Raw())) / 10000.0;
}

double TValueReader::ReadDate() {
    if (NextValue() != vaDate) return ReadFloat();
    ReadValue();
    return ReadDoubleRaw();
}

std::vector<std::uint8_t> TValueReader::ReadBinary() {
    CheckValue(vaBinary);
    const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
    CheckLeft(length);
    std::vector<std::uint8_t> bytes(length);
    ReadBytes(bytes.data(), length);
    return bytes;
}

std::vector<std::u16string> TValueReader::ReadSetNames() {
    CheckValue(vaSet);
    std::vector<std::u16string> names;
    // No count is stored; an empty name ends the set, so [fsBold] is one name followed by a zero
    // length.
    while (true) {
        std::u16string name = ReadStr();
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

Variant TValueReader::ReadVariant() {
    switch (NextValue()) {
        case vaNil:
            ReadValue();
            return std::monostate{};
        case vaNull:
            ReadValue();
            return nullptr;
        case vaFalse:
        case vaTrue:
            return ReadBoolean();
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            return ReadInt64();
        case vaExtended:
        case vaSingle:
        case vaDouble:
        case vaCurrency:
        case vaDate:
            return ReadFloat();
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            return ReadString();
        default:
            // The type was only looked at, so SkipValue can start at once without stepping back.
            SkipValue();
            PropValueError();
    }
}

void TValueReader::SkipValue() {
    auto skip = [this](std::int64_t count) {
        // Seeking reads nothing, so without this check a cut-off value could go unnoticed.
        CheckLeft(count);
        Stream().Seek(count, TSeekOrigin::soCurrent);
    };
    switch (ReadValue()) {
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaList: {
            const TNesting nesting(*this);
            while (!EndOfList()) SkipValue();
            ReadListEnd();
            break;
        }
        case vaInt8:
            skip(1);
            break;
        case vaInt16:
            skip(2);
            break;
        case vaInt32:
        case vaSingle:
            skip(4);
            break;
        case vaExtended:
            skip(10);
            break;
        case vaString:
        case vaIdent: {
            std::uint8_t length = 0;
            ReadBytes(&length, 1);
            skip(length);
            break;
        }
        case vaBinary:
        case vaLString:
        case vaUTF8String:
            skip(static_cast<std::uint32_t>(ReadInt32Raw()));
            break;
        case vaWString:
            skip(std::int64_t(static_cast<std::uint32_t>(ReadInt32Raw())) * 2);
            break;
        case vaSet:
            while (!ReadStr().empty()) {
            }
            break;
        // Each item is an optional integer order index, then a list of name and value pairs closed
        // by vaNull; a further vaNull closes the collection. The names carry no type byte, hence
        // ReadStr before SkipValue.
        case vaCollection: {
            const TNesting nesting(*this);
            while (!EndOfList()) {
                const TValueType v = NextValue();
                if (v == vaInt8 || v == vaInt16 || v == vaInt32) SkipValue();
                ReadListBegin();
                while (!EndOfList()) {
                    ReadStr();
                    SkipValue();
                }
                ReadListEnd();
            }
            ReadListEnd();
            break;
        }
        case vaCurrency:
        case vaDate:
        case vaInt64:
        case vaDouble:
            skip(8);
            break;
    }
}

}  // namespace lx
