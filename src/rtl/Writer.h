#pragma once
// TWriter: writes components as a stored form ("TPF0" stream): each component's prefix, class and name, the
// published properties that differ from their defaults and are stored, nested properties as dotted names,
// collections, stored-data properties, and then its children.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Filer.h"

namespace lx {

class TCollection;

class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream) : TFiler(stream) {}

    // Writes the signature and the root with its whole tree.
    void WriteRootComponent(TComponent& root);
    // Writes one component through its WriteState.
    void WriteComponent(TComponent& component);
    // The per-component data step: prefix, class name, name, properties, end of list, children, end of list.
    virtual void WriteData(TComponent& instance);
    // The stored published properties of the object and its stored-data properties.
    void WriteProperties(TPersistent& instance);
    void WriteCollection(TCollection& collection);

    void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

    // Values.
    void WriteSignature();
    void WritePrefix(TFilerFlags flags, int childPos);
    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    // A length-prefixed short string (at most 255 bytes of UTF-8; longer text is cut).
    void WriteStr(std::u16string_view text);
    // The smallest of the 8-, 16- and 32-bit integer types (64-bit beyond).
    void WriteInteger(std::int64_t value);
    void WriteBoolean(bool value);
    void WriteChar(char16_t value);
    // ASCII text as a short or long 8-bit string, other text as a wide string.
    void WriteString(std::u16string_view text);
    void WriteWideString(std::u16string_view text);
    void WriteUTF8String(std::u16string_view text);
    void WriteIdent(std::u16string_view ident);
    void WriteFloat(double value);  // extended
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteCurrency(double value);
    void WriteDate(double value);
    void WriteBinary(const void* data, std::size_t size);
    void WriteSet(const std::vector<std::u16string>& names);
    void WriteVariant(const Variant& value);

protected:
    void WriteProperty(TPersistent& instance, const TPropInfo& prop);
    void WritePropName(std::u16string_view name);
    // How a referenced component is named from the lookup root.
    std::u16string ComponentReference(const TComponent& component) const;
    void WriteBytes(const void* data, std::size_t size) { Stream().WriteBuffer(data, size); }
    void WriteInt32Raw(std::int32_t value);

private:
    std::u16string propPath_;
};

}  // namespace lx
