#pragma once
// TValueReader: the values of the binary form format, decoded from a stream: the signature, object prefixes,
// names and every value type, with nothing about components. The conversions to text and to XML read whole forms
// with it; TReader (Reader.h) derives from it and adds the component tree.

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Filer.h"

namespace lx {

class TValueReader : public TFiler {
public:
    explicit TValueReader(TStream& stream) : TFiler(stream) {}

    // A value reader reads no objects, so nothing defined by an object is ever met.
    void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

    // Each raises EReadError "Invalid property value" when the next value is of another type, and "Stream read
    // error" when the stream ends early.
    void ReadSignature();
    void ReadPrefix(TFilerFlags& flags, int& childPos);
    TValueType ReadValue();
    TValueType NextValue();
    void CheckValue(TValueType value);
    bool EndOfList();
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    // A length-prefixed short string (class, component and property names).
    std::u16string ReadStr();
    std::int32_t ReadInteger();
    std::int64_t ReadInt64();
    bool ReadBoolean();
    char16_t ReadChar();
    std::u16string ReadString();
    // An identifier, or False, True, nil and Null for those value types.
    std::u16string ReadIdent();
    double ReadFloat();
    float ReadSingle();
    double ReadDouble();
    double ReadCurrency();
    double ReadDate();
    std::vector<std::uint8_t> ReadBinary();
    // The element names of a set value.
    std::vector<std::u16string> ReadSetNames();
    Variant ReadVariant();
    // Skips one value of any type (lists and collections whole).
    void SkipValue();

protected:
    // One level of nesting (a list, a collection, a component) for as long as it lives. Deeper nesting than any
    // real form has is taken as a damaged stream: EReadError "Invalid stream format".
    class TNesting {
    public:
        explicit TNesting(TValueReader& reader);
        ~TNesting() { --reader_.depth_; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TValueReader& reader_;
    };

    // Raises EReadError "Invalid property value".
    [[noreturn]] void PropValueError();

private:
    // Steps back over the value type just read, skips the whole value, then raises "Invalid property value".
    [[noreturn]] void SkipAndPropValueError();
    void ReadBytes(void* buffer, std::size_t count);
    std::u16string ReadAnsi(std::size_t length);
    std::int32_t ReadInt32Raw();
    std::uint64_t ReadUInt64Raw();
    double ReadDoubleRaw();
    void CheckLeft(std::int64_t count);

    int depth_ = 0;
};

}  // namespace lx
