/*
 * Builds the descriptions of property value types and looks up identifiers in them. The factories
 * return a filled TTypeInfo by value, and the TypeInfo accessors keep such results in
 * function-local statics, created on first call, so the pointers they hand out stay valid until
 * the program ends. A name's position in EnumNames is its ordinal. The searches by name or mapped
 * value go through the tables in order, so the first match wins.
 */
#include "rtl/TypeInfo.h"

#include <limits>

#include "foundation/Text.h"
#include "rtl/ClassInfo.h"

namespace lx {

TTypeInfo TTypeInfo::Ordinal(TTypeKind kind, std::u16string name, TOrdType ordType, std::int64_t min,
                             std::int64_t max) {
    TTypeInfo info;
    info.Kind = kind;
    info.Name = std::move(name);
    info.OrdType = ordType;
    info.MinValue = min;
    info.MaxValue = max;
    return info;
}

// Only the span is stored, not the entries it points to, so the identifier table has to outlive
// the description.
TTypeInfo TTypeInfo::Integer(std::u16string name, std::span<const TIdentMapEntry> idents) {
    TTypeInfo info = Ordinal(tkInteger, std::move(name), otSLong, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
    info.Idents = idents;
    return info;
}

TTypeInfo TTypeInfo::Enumeration(std::u16string name, std::vector<std::u16string> names) {
    // Three names give the range 0 to 2. The count is read here, before names is moved from below,
    // and made signed first, so that an empty list gives -1 instead of wrapping.
    TTypeInfo info = Ordinal(tkEnumeration, std::move(name), otUByte, 0, std::int64_t(names.size()) - 1);
    info.EnumNames = std::move(names);
    return info;
}

// Splits "alNone, alTop" at the comma into "alNone" and " alTop", and Trim drops the space.
// Ordinals come from position alone, so an explicit "= 4" in the list would become part of the
// name and not move the value.
TTypeInfo TTypeInfo::EnumerationFromList(std::u16string name, std::string_view list) {
    std::vector<std::u16string> names;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        names.push_back(Trim(Latin1ToUtf16(item)));
        // The last item has no comma: npos + 1 would wrap to 0, remove nothing and repeat the item
        // forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return Enumeration(std::move(name), std::move(names));
}

std::u16string GetEnumName(const TTypeInfo& type, std::int64_t value) {
    if (type.Kind != tkEnumeration || value < 0 || value >= std::int64_t(type.EnumNames.size())) return u"";
    return type.EnumNames[std::size_t(value)];
}

int GetEnumValue(const TTypeInfo& type, std::u16string_view name) {
    if (type.Kind != tkEnumeration) return -1;
    for (std::size_t i = 0; i < type.EnumNames.size(); ++i)
        if (SameText(type.EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

// The value argument keeps its old content when nothing matches, so the result has to be tested
// first.
bool IdentToInt(const TTypeInfo& type, std::u16string_view ident, std::int32_t& value) {
    for (const auto& entry : type.Idents) {
        if (SameText(entry.Name, ident)) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}

// Where several names share a value, the table's order decides which of them is given back.
bool IntToIdent(const TTypeInfo& type, std::int32_t value, std::u16string& ident) {
    for (const auto& entry : type.Idents) {
        if (entry.Value == value) {
            ident = std::u16string(entry.Name);
            return true;
        }
    }
    return false;
}

namespace {

template <std::int64_t Min, std::int64_t Max>
const TTypeInfo* OrdinalType(TTypeKind kind, const char16_t* name, TOrdType ordType) {
    static const TTypeInfo info = TTypeInfo::Ordinal(kind, name, ordType, Min, Max);
    return &info;
}

// Fields that do not apply keep their defaults: MinValue and MaxValue stay 0 here and are no
// limits.
TTypeInfo Plain(TTypeKind kind, const char16_t* name) {
    TTypeInfo info;
    info.Kind = kind;
    info.Name = name;
    return info;
}

TTypeInfo Float(const char16_t* name, TFloatType floatType) {
    TTypeInfo info = Plain(tkFloat, name);
    info.FloatType = floatType;
    return info;
}

}  // namespace

const TTypeInfo* TypeInfoBoolean() {
    // Boolean is an ordinary enumeration whose list order makes False 0 and True 1, so the
    // enumeration lookups serve it too.
    static const TTypeInfo info = TTypeInfo::Enumeration(u"Boolean", {u"False", u"True"});
    return &info;
}
const TTypeInfo* TypeInfoInteger() {
    return OrdinalType<INT32_MIN, INT32_MAX>(tkInteger, u"Integer", otSLong);
}
const TTypeInfo* TypeInfoCardinal() {
    return OrdinalType<0, UINT32_MAX>(tkInteger, u"Cardinal", otULong);
}
const TTypeInfo* TypeInfoShortInt() {
    return OrdinalType<INT8_MIN, INT8_MAX>(tkInteger, u"ShortInt", otSByte);
}
const TTypeInfo* TypeInfoByte() {
    return OrdinalType<0, UINT8_MAX>(tkInteger, u"Byte", otUByte);
}
const TTypeInfo* TypeInfoSmallInt() {
    return OrdinalType<INT16_MIN, INT16_MAX>(tkInteger, u"SmallInt", otSWord);
}
const TTypeInfo* TypeInfoWord() {
    return OrdinalType<0, UINT16_MAX>(tkInteger, u"Word", otUWord);
}
const TTypeInfo* TypeInfoInt64() {
    // TOrdType has no 64-bit member, so the kind and the range, not OrdType, tell this type from
    // Integer.
    return OrdinalType<INT64_MIN, INT64_MAX>(tkInt64, u"Int64", otSLong);
}
const TTypeInfo* TypeInfoChar() {
    return OrdinalType<0, 255>(tkChar, u"AnsiChar", otUByte);
}
const TTypeInfo* TypeInfoWideChar() {
    return OrdinalType<0, 65535>(tkWChar, u"WideChar", otUWord);
}
const TTypeInfo* TypeInfoSingle() {
    static const TTypeInfo info = Float(u"Single", ftSingle);
    return &info;
}
const TTypeInfo* TypeInfoDouble() {
    static const TTypeInfo info = Float(u"Double", ftDouble);
    return &info;
}
const TTypeInfo* TypeInfoExtended() {
    static const TTypeInfo info = Float(u"Extended", ftExtended);
    return &info;
}
const TTypeInfo* TypeInfoCurrency() {
    static const TTypeInfo info = Float(u"Currency", ftCurr);
    return &info;
}
const TTypeInfo* TypeInfoDateTime() {
    static const TTypeInfo info = Float(u"TDateTime", ftDouble);
    return &info;
}
const TTypeInfo* TypeInfoAnsiString() {
    static const TTypeInfo info = Plain(tkLString, u"AnsiString");
    return &info;
}
const TTypeInfo* TypeInfoWideString() {
    static const TTypeInfo info = Plain(tkWString, u"WideString");
    return &info;
}
const TTypeInfo* TypeInfoUnicodeString() {
    static const TTypeInfo info = Plain(tkUString, u"UnicodeString");
    return &info;
}
const TTypeInfo* TypeInfoVariant() {
    static const TTypeInfo info = Plain(tkVariant, u"Variant");
    return &info;
}

namespace detail {

// The reference is followed without a test, so a null class has to be ruled out beforehand.
const TTypeInfo* TypeInfoOfClass(TClass cls) {
    return &cls->TypeInfo();
}

TTypeInfo MakeSetType(const TTypeInfo* (*elementType)()) {
    const TTypeInfo* element = elementType();
    // For elements with values 0 to 5 the set's MaxValue is 5: the highest element ordinal, not
    // the largest bit mask.
    TTypeInfo info = TTypeInfo::Ordinal(tkSet, u"set of " + element->Name, otSLong, 0, element->MaxValue);
    info.CompType = elementType;
    return info;
}

// All method types made here carry the same name, so the signature pointer is what tells them
// apart.
TTypeInfo MakeMethodType(const void* signature) {
    TTypeInfo info;
    info.Kind = tkMethod;
    info.Name = u"TMethod";
    info.MethodSignature = signature;
    return info;
}

TTypeInfo MakeInterfaceType(bool (*supports)(const TObject*)) {
    TTypeInfo info;
    info.Kind = tkInterface;
    info.Name = u"IInterface";
    info.Supports = supports;
    return info;
}

}  // namespace detail

}  // namespace lx
