#pragma once
// Run-time type information for published properties: the kinds of property values, the description of a value
// type (enumeration identifiers, set element type, class type, identifier maps of integer types), sets over
// enumerations, method references (object + code) and the typed events built on them.
//
// A C++ type finds its description through TypeInfoOf<T>(): built-in kinds are deduced, enumerations declare
// theirs with LX_ENUM, classes derived from TObject through their class information.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace lx {

class TObject;
class TClassInfo;
// A class reference: the class information of a TObject descendant (null for none).
using TClass = const TClassInfo*;

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString
};

enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// One entry of an integer type's identifier map (colour, cursor and charset names).
struct TIdentMapEntry {
    std::int32_t Value;
    std::u16string_view Name;
};

// Description of a property's value type. Objects of this type live as long as the program.
class TTypeInfo {
public:
    TTypeKind Kind = tkUnknown;
    std::u16string Name;
    // Ordinal kinds (integer, char, wide char, enumeration, set) and 64-bit integers.
    TOrdType OrdType = otSLong;
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;
    // Enumeration identifiers by ordinal value (0 .. MaxValue).
    std::vector<std::u16string> EnumNames;
    // Set element type (an enumeration).
    const TTypeInfo* (*CompType)() = nullptr;
    TFloatType FloatType = ftDouble;
    // Class kind: the class the property holds.
    TClass ClassType = nullptr;
    // Integer kinds: the names that stand for values of this type (empty for plain integers).
    std::span<const TIdentMapEntry> Idents;
    // Method kind: identifies the signature, so that a published method binds only to events of its signature.
    const void* MethodSignature = nullptr;
    // Interface kind: answers whether an object supports the interface.
    bool (*Supports)(const TObject* object) = nullptr;

    static TTypeInfo Ordinal(TTypeKind kind, std::u16string name, TOrdType ordType, std::int64_t min, std::int64_t max);
    // Integer type with an identifier map, such as TColor.
    static TTypeInfo Integer(std::u16string name, std::span<const TIdentMapEntry> idents);
    static TTypeInfo Enumeration(std::u16string name, std::vector<std::u16string> names);
    // Enumeration names given as the stringized enumerator list of LX_ENUM: "alNone, alTop, alBottom".
    static TTypeInfo EnumerationFromList(std::u16string name, std::string_view commaSeparatedNames);
};

// Name of an enumeration value ("" when out of range); for Boolean, "False" and "True".
std::u16string GetEnumName(const TTypeInfo& type, std::int64_t value);
// Value of an enumeration identifier (case-insensitive), or -1 when the type has no such identifier.
int GetEnumValue(const TTypeInfo& type, std::u16string_view name);
// Identifier maps of integer types (case-insensitive lookup); false when the type has no such entry.
bool IdentToInt(const TTypeInfo& type, std::u16string_view ident, std::int32_t& value);
bool IntToIdent(const TTypeInfo& type, std::int32_t value, std::u16string& ident);

// Set over an enumeration with at most 64 values; the bits are the element ordinals.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) Include(e);
    }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint64_t Bits() const { return bits_; }
    constexpr bool Contains(E e) const { return (bits_ >> Ordinal(e)) & 1u; }
    constexpr TSet& Include(E e) {
        bits_ |= std::uint64_t(1) << Ordinal(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        bits_ &= ~(std::uint64_t(1) << Ordinal(e));
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr unsigned Ordinal(E e) { return static_cast<unsigned>(e) & 63u; }
    std::uint64_t bits_ = 0;
};

// A method reference: the code of a published method (a thunk taking the object first) and the object.
// Two references are equal when both parts are equal.
struct TMethod {
    using CodePtr = void (*)();
    CodePtr Code = nullptr;
    TObject* Data = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    bool operator==(const TMethod&) const = default;
};

namespace detail {
template <class Sig>
inline constexpr char kSignatureTag = 0;

template <class F>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
    template <auto M>
    static R Call(TObject* self, A... args) {
        return (static_cast<C*>(self)->*M)(std::forward<A>(args)...);
    }
};
}  // namespace detail

// The method reference of member function M of an object.
template <auto M>
TMethod MakeMethod(typename detail::MemberFunction<decltype(M)>::Class* object) {
    using Traits = detail::MemberFunction<decltype(M)>;
    return TMethod{reinterpret_cast<TMethod::CodePtr>(&Traits::template Call<M>), object};
}

// A typed event: a method reference called with the signature's arguments. Empty events do nothing when called
// (and return a value-initialised result).
template <class Sig>
class TEvent;
template <class R, class... A>
class TEvent<R(A...)> {
public:
    TEvent() = default;
    explicit TEvent(const TMethod& method) : method_(method) {}

    // Binds member function M of the object: TNotifyEvent::Of<&TForm1::ButtonClick>(this).
    template <auto M>
    static TEvent Of(typename detail::MemberFunction<decltype(M)>::Class* object) {
        static_assert(std::is_same_v<typename detail::MemberFunction<decltype(M)>::Signature, R(A...)>,
                      "the method's signature differs from the event's");
        return TEvent(MakeMethod<M>(object));
    }

    const TMethod& Method() const { return method_; }
    explicit operator bool() const { return static_cast<bool>(method_); }
    bool operator==(const TEvent&) const = default;

    R operator()(A... args) const {
        if (!method_) return R();
        auto code = reinterpret_cast<R (*)(TObject*, A...)>(method_.Code);
        return code(method_.Data, std::forward<A>(args)...);
    }

private:
    TMethod method_;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

// A variant property value: unassigned, null, or a simple value.
using Variant = std::variant<std::monostate, std::nullptr_t, bool, std::int64_t, double, std::u16string>;

// Built-in type descriptions.
const TTypeInfo* TypeInfoBoolean();
const TTypeInfo* TypeInfoInteger();  // 32-bit signed
const TTypeInfo* TypeInfoCardinal();
const TTypeInfo* TypeInfoShortInt();
const TTypeInfo* TypeInfoByte();
const TTypeInfo* TypeInfoSmallInt();
const TTypeInfo* TypeInfoWord();
const TTypeInfo* TypeInfoInt64();
const TTypeInfo* TypeInfoChar();
const TTypeInfo* TypeInfoWideChar();
const TTypeInfo* TypeInfoSingle();
const TTypeInfo* TypeInfoDouble();
const TTypeInfo* TypeInfoExtended();
const TTypeInfo* TypeInfoCurrency();
const TTypeInfo* TypeInfoDateTime();
const TTypeInfo* TypeInfoAnsiString();     // tkLString over std::string
const TTypeInfo* TypeInfoWideString();     // tkWString over std::u16string
const TTypeInfo* TypeInfoUnicodeString();  // tkUString over std::u16string
const TTypeInfo* TypeInfoVariant();

namespace detail {
const TTypeInfo* TypeInfoOfClass(TClass cls);
TTypeInfo MakeSetType(const TTypeInfo* (*elementType)());
TTypeInfo MakeMethodType(const void* signature);
TTypeInfo MakeInterfaceType(bool (*supports)(const TObject*));
}  // namespace detail

// Declares an enumeration with contiguous values from 0 and its type description:
//   LX_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient);
// The enumeration's values are stored as bytes.
#define LX_ENUM(E, ...)                                                                                 \
    enum E : std::uint8_t { __VA_ARGS__ };                                                              \
    inline const ::lx::TTypeInfo* LxEnumTypeInfo(E*) {                                                  \
        static const ::lx::TTypeInfo info = ::lx::TTypeInfo::EnumerationFromList(u"" #E, #__VA_ARGS__); \
        return &info;                                                                                   \
    }

}  // namespace lx
