/*
 * Turns a component tree into a tagged byte stream. WriteRootComponent sets the root and writes
 * the signature, then WriteComponent hands each component to its WriteState. WriteData is the
 * per-component step, and it calls WriteComponent again for the children, so the tree is written
 * depth first. WriteProperties chooses what is stored and WriteProperty picks the encoding by
 * property kind; the value methods below them put out a type tag followed by the payload, least
 * significant byte first. Shared state is propPath_, the dotted prefix for nested property names,
 * and the lookup root, from which component references are named.
 */
#include "rtl/Writer.h"

#include <cmath>
#include <cstring>

#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "rtl/Collection.h"
#include "rtl/MemoryStream.h"

namespace lx {

void TWriter::WriteRootComponent(TComponent& root) {
    // The root must be set before any component is written: WriteData compares each instance with
    // it and passes it to GetChildren.
    SetRoot(&root);
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteComponent(TComponent& component) {
    component.IncludeState(csWriting);
    // The guard clears csWriting even when WriteState throws, so a failed write does not leave the
    // component marked as being written.
    const ScopeGuard endWriting([&] { component.ExcludeState(csWriting); });
    component.WriteState(*this);
}

void TWriter::WriteData(TComponent& instance) {
    TFilerFlags flags;
    // The root itself is written without the inline flag even when its own state has csInline.
    if (instance.ComponentState().Contains(csInline) && &instance != Root()) flags.Include(ffInline);
    WritePrefix(flags, 0);
    WriteStr(instance.ClassName());
    WriteStr(instance.Name());
    WriteProperties(instance);
    // Two list ends follow each component: this one closes the properties, the last one closes the
    // children. The second is written even when IgnoreChildren is set, so the layout stays the
    // same.
    WriteListEnd();
    if (!IgnoreChildren) {
        TComponent* oldLookupRoot = LookupRoot();
        // Children of an inline component (a frame) name their references from it.
        if (flags.Contains(ffInline)) SetLookupRoot(&instance);
        instance.GetChildren([this](TComponent& child) { WriteComponent(child); }, Root());
        // Put back before returning, so that the siblings of an inline component are again named
        // from the outer lookup root.
        SetLookupRoot(oldLookupRoot);
    }
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent& instance) {
    // A property that cannot be read back is not written; class properties are written through their object.
    for (const TPropInfo* prop : instance.ClassType()->Properties())
        if ((prop->IsWritable() || prop->Kind() == tkClass) && prop->IsStored(instance)) WriteProperty(instance, *prop);
    // Runs after the published properties, so whatever the object adds through DefineProperty or
    // DefineBinaryProperty lands in the same list, before the caller closes it.
    instance.DefineProperties(*this);
}

void TWriter::WritePropName(std::u16string_view name) {
    // With propPath_ "Font." and name "Size" this writes "Font.Size"; at the top level the path is
    // empty and the bare name is written.
    WriteStr(propPath_ + std::u16string(name));
}

std::u16string TWriter::ComponentReference(const TComponent& component) const {
    // The order of the tests matters. A component owned by the lookup root needs only its name;
    // one owned elsewhere, say Button1 owned by Frame1, becomes "Frame1.Button1". An empty result
    // tells WriteProperty to leave the property out.
    if (component.Owner() == LookupRoot()) return component.Name();
    if (&component == LookupRoot()) return u"Owner";
    if (component.Owner() && !component.Owner()->Name().empty() && !component.Name().empty())
        return component.Owner()->Name() + u"." + component.Name();
    if (!component.Name().empty()) return component.Name() + u".Owner";
    return u"";
}

// Each branch settles whether there is something to store before it calls WritePropName, because a
// name already in the stream must be followed by a value.
void TWriter::WriteProperty(TPersistent& instance, const TPropInfo& prop) {
    const TTypeInfo& type = prop.PropType();
    switch (prop.Kind()) {
        case tkInteger: {
            if (prop.IsDefaultValue(instance)) return;
            const auto value = static_cast<std::int32_t>(prop.GetOrd(instance));
            WritePropName(prop.Name());
            std::u16string ident;
            // A value that has a registered identifier for this type is stored by that name,
            // otherwise as a number.
            if (IntToIdent(type, value, ident))
                WriteIdent(ident);
            else
                WriteInteger(value);
            return;
        }
        case tkChar:
        case tkWChar:
            if (prop.IsDefaultValue(instance)) return;
            WritePropName(prop.Name());
            WriteChar(static_cast<char16_t>(prop.GetOrd(instance)));
            return;
        case tkEnumeration: {
            if (prop.IsDefaultValue(instance)) return;
            const std::int64_t value = prop.GetOrd(instance);
            WritePropName(prop.Name());
            if (&type == TypeInfoBoolean())
                WriteBoolean(value != 0);
            else
                WriteIdent(GetEnumName(type, value));
            return;
        }
        case tkSet: {
            if (prop.IsDefaultValue(instance)) return;
            const auto bits = static_cast<std::uint64_t>(prop.GetOrd(instance));
            std::vector<std::u16string> names;
            const TTypeInfo& element = *type.CompType();
            // Bit i stands for the element with ordinal i: bits 5 (binary 101) gives the names of
            // elements 0 and 2.
            for (int i = 0; i < 64; ++i)
                if ((bits >> i) & 1u) names.push_back(GetEnumName(element, i));
            WritePropName(prop.Name());
            WriteSet(names);
            return;
        }
        case tkInt64:
            if (prop.IsDefaultValue(instance)) return;
            WritePropName(prop.Name());
            WriteInteger(prop.GetOrd(instance));
            return;
        case tkFloat: {
            if (prop.IsDefaultValue(instance)) return;
            const double value = prop.GetFloat(instance);
            WritePropName(prop.Name());
            // The date type is recognised by identity before FloatType is looked at, so that its
            // value carries the vaDate tag. A float type not named here is written as extended.
            if (&type == TypeInfoDateTime())
                WriteDate(value);
            else if (type.FloatType == ftSingle)
                WriteSingle(static_cast<float>(value));
            else if (type.FloatType == ftCurr)
                WriteCurrency(value);
            else if (type.FloatType == ftDouble)
                WriteDouble(value);
            else
                WriteFloat(value);
            return;
        }
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            if (prop.IsDefaultValue(instance)) return;
            WritePropName(prop.Name());
            WriteString(prop.GetStr(instance));
            return;
        case tkVariant:
            if (prop.IsDefaultValue(instance)) return;
            WritePropName(prop.Name());
            WriteVariant(prop.GetVariant(instance));
            return;
        case tkMethod: {
            const TMethod method = prop.GetMethod(instance);
            if (!method || !method.Data) return;
            // The handler is stored by name, looked up on the object that the method belongs to,
            // which need not be the instance being written.
            const std::u16string name = method.Data->MethodName(method.Code);
            if (name.empty()) return;  // a handler that is not published cannot be stored
            WritePropName(prop.Name());
            WriteIdent(name);
            return;
        }
        case tkInterface: {
            auto* component = dynamic_cast<TComponent*>(prop.GetObject(instance));
            if (!component) return;
            const std::u16string reference = ComponentReference(*component);
            if (reference.empty()) return;
            WritePropName(prop.Name());
            WriteIdent(reference);
            return;
        }
        case tkClass: {
            TObject* object = prop.GetObject(instance);
            if (!object) return;
            auto* component = dynamic_cast<TComponent*>(object);
            // A subcomponent is part of its owner's property, so it is written by content like
            // other persistent objects. Any other component is stored only as a reference.
            const bool subComponent = component && component->ComponentStyle().Contains(csSubComponent);
            if (component && !subComponent) {
                const std::u16string reference = ComponentReference(*component);
                if (reference.empty()) return;
                WritePropName(prop.Name());
                WriteIdent(reference);
                return;
            }
            // Tested before the general TPersistent case, so that a collection is written as a
            // list of items and not as dotted properties.
            if (auto* collection = dynamic_cast<TCollection*>(object)) {
                if (collection->Count() == 0) return;
                WritePropName(prop.Name());
                WriteCollection(*collection);
                return;
            }
            if (auto* persistent = dynamic_cast<TPersistent*>(object)) {
                const std::u16string saved = propPath_;
                const ScopeGuard restorePath([&] { propPath_ = saved; });
                // The object gets no entry of its own; its properties join the current list under
                // the longer path. If none of them is stored, nothing appears in the stream. The
                // guard restores the path even when a nested write throws.
                propPath_ += prop.Name() + u".";
                WriteProperties(*persistent);
            }
            return;
        }
        default:
            return;
    }
}

// The caller has already written the property name. Each item is a list of its own between
// WriteListBegin and WriteListEnd, and the final WriteListEnd closes the collection.
void TWriter::WriteCollection(TCollection& collection) {
    WriteValue(vaCollection);
    {
        // Item properties are named from the item, not from the collection's owner.
        const std::u16string saved = propPath_;
        const ScopeGuard restorePath([&] { propPath_ = saved; });
        // Without this, an item's Width in a collection reached through "Grid." would be stored as
        // "Grid.Width".
        propPath_.clear();
        for (int i = 0; i < collection.Count(); ++i) {
            WriteListBegin();
            WriteProperties(*collection.Items(i));
            WriteListEnd();
        }
    }
    WriteListEnd();
}

void TWriter::DefineProperty(std::u16string_view name, const TReaderProc&, const TWriterProc& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    // Only the name is written here; the callback must write exactly the value that belongs to it.
    writeData(*this);
}

void TWriter::DefineBinaryProperty(std::u16string_view name, const TStreamProc&, const TStreamProc& writeData,
                                   bool hasData) {
    if (!hasData || !writeData) return;
    // The data is collected in memory first because WriteBinary puts the size in front of the
    // bytes. If the callback throws, the property name has not been written yet.
    TMemoryStream data;
    writeData(data);
    WritePropName(name);
    WriteBinary(data.Memory(), static_cast<std::size_t>(data.Size()));
}

void TWriter::WriteSignature() {
    WriteBytes(kFormSignature, 4);
}

void TWriter::WritePrefix(TFilerFlags flags, int childPos) {
    // Without flags there is no prefix byte at all. With flags, the high four bits are all set and
    // the low three carry the flags.
    if (flags.Empty()) return;
    const auto prefix = static_cast<std::uint8_t>(0xF0 | (flags.Bits() & 0x07));
    WriteBytes(&prefix, 1);
    if (flags.Contains(ffChildPos)) WriteInteger(childPos);
}

void TWriter::WriteValue(TValueType value) {
    const auto b = static_cast<std::uint8_t>(value);
    WriteBytes(&b, 1);
}

void TWriter::WriteStr(std::u16string_view text) {
    std::string bytes = Utf16ToUtf8(text);
    // The length has to fit in one byte, so the limit counts UTF-8 bytes, not characters.
    if (bytes.size() > 255) bytes.resize(255);
    const auto length = static_cast<std::uint8_t>(bytes.size());
    WriteBytes(&length, 1);
    WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteInt32Raw(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Shifting fixes the byte order whatever the host uses: 0x12345678 is written as 78 56 34 12.
    const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    WriteBytes(b, 4);
}

void TWriter::WriteInteger(std::int64_t value) {
    // The ranges are tried from narrow to wide. 100 takes a tag and one byte; 200 is above 127, so
    // it goes out as vaInt16 with the bytes C8 00.
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(vaInt8);
        const auto b = static_cast<std::int8_t>(value);
        WriteBytes(&b, 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(vaInt16);
        const auto v = static_cast<std::uint16_t>(value);
        const std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
        WriteBytes(b, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(vaInt32);
        WriteInt32Raw(static_cast<std::int32_t>(value));
    } else {
        WriteValue(vaInt64);
        const auto v = static_cast<std::uint64_t>(value);
        std::uint8_t b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        WriteBytes(b, 8);
    }
}

void TWriter::WriteBoolean(bool value) {
    WriteValue(value ? vaTrue : vaFalse);
}

void TWriter::WriteChar(char16_t value) {
    WriteString(std::u16string(1, value));
}

void TWriter::WriteString(std::u16string_view text) {
    bool ascii = true;
    // One character above 127 sends the whole text to the wide form, so the narrowing copy below
    // loses nothing.
    for (char16_t c : text)
        if (c > 127) ascii = false;
    if (!ascii) {
        WriteWideString(text);
        return;
    }
    // 255 characters still fit the one-byte length; 256 need vaLString with its four-byte length.
    if (text.size() <= 255) {
        WriteValue(vaString);
        const auto length = static_cast<std::uint8_t>(text.size());
        WriteBytes(&length, 1);
    } else {
        WriteValue(vaLString);
        WriteInt32Raw(static_cast<std::int32_t>(text.size()));
    }
    std::string bytes(text.begin(), text.end());
    WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteWideString(std::u16string_view text) {
    WriteValue(vaWString);
    // The count is in UTF-16 units, not bytes: "é" has count 1 and the two bytes E9 00.
    WriteInt32Raw(static_cast<std::int32_t>(text.size()));
    std::vector<std::uint8_t> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteUTF8String(std::u16string_view text) {
    const std::string bytes = Utf16ToUtf8(text);
    WriteValue(vaUTF8String);
    // Here the count is in bytes after conversion: "é" has count 2 and the bytes C3 A9.
    WriteInt32Raw(static_cast<std::int32_t>(bytes.size()));
    WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteIdent(std::u16string_view ident) {
    // These words have tags of their own and are stored as that single tag, matched without regard
    // to case; other identifiers are stored as text.
    if (SameText(ident, u"False"))
        WriteValue(vaFalse);
    else if (SameText(ident, u"True"))
        WriteValue(vaTrue);
    else if (SameText(ident, u"nil"))
        WriteValue(vaNil);
    else if (SameText(ident, u"Null"))
        WriteValue(vaNull);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteFloat(double value) {
    WriteValue(vaExtended);
    std::uint8_t b[10];
    DoubleToExtended(value, b);
    WriteBytes(b, 10);
}

void TWriter::WriteSingle(float value) {
    WriteValue(vaSingle);
    std::uint32_t bits;
    // Copies the bit pattern, not the numeric value: 1.0 becomes 0x3F800000.
    std::memcpy(&bits, &value, 4);
    WriteInt32Raw(static_cast<std::int32_t>(bits));
}

namespace {
void Put64(std::uint64_t v, std::uint8_t b[8]) {
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

void TWriter::WriteDouble(double value) {
    WriteValue(vaDouble);
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::uint8_t b[8];
    Put64(bits, b);
    WriteBytes(b, 8);
}

void TWriter::WriteCurrency(double value) {
    WriteValue(vaCurrency);
    std::uint8_t b[8];
    // Currency is stored as a 64-bit integer count of ten-thousandths, rounded to the nearest:
    // 12.5 becomes 125000.
    Put64(static_cast<std::uint64_t>(std::llround(value * 10000.0)), b);
    WriteBytes(b, 8);
}

void TWriter::WriteDate(double value) {
    // The payload is the same eight bytes WriteDouble would write; only the tag marks it as a
    // date.
    WriteValue(vaDate);
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::uint8_t b[8];
    Put64(bits, b);
    WriteBytes(b, 8);
}

void TWriter::WriteBinary(const void* data, std::size_t size) {
    WriteValue(vaBinary);
    WriteInt32Raw(static_cast<std::int32_t>(size));
    if (size) WriteBytes(data, size);
}

void TWriter::WriteSet(const std::vector<std::u16string>& names) {
    WriteValue(vaSet);
    // No count precedes the names, so the closing WriteStr is what ends the set.
    for (const auto& name : names) WriteStr(name);
    WriteStr(u"");
}

void TWriter::WriteVariant(const Variant& value) {
    // std::visit picks the overload for the type held. An unset variant and a null one get
    // different tags, integers take the smallest fitting size, and a double is written as
    // extended.
    struct Visitor {
        TWriter& w;
        void operator()(std::monostate) { w.WriteValue(vaNil); }
        void operator()(std::nullptr_t) { w.WriteValue(vaNull); }
        void operator()(bool v) { w.WriteBoolean(v); }
        void operator()(std::int64_t v) { w.WriteInteger(v); }
        void operator()(double v) { w.WriteFloat(v); }
        void operator()(const std::u16string& v) { w.WriteString(v); }
    };
    std::visit(Visitor{*this}, value);
}

}  // namespace lx
