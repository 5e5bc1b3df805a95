/*
 * Carries a value from its written form to a property's setter. DesignValueFromText turns text
 * into a TDesignValue according to the property's kind, WalkPropertyPath finds the object and the
 * property, and AssignPropertyValue checks and converts the value before setting it. Component
 * names and handler names are resolved by the caller's IDesignLinks. No state is kept here between
 * calls.
 */
#include "rtl/PropertyAssignment.h"

#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Persistent.h"

namespace lx {

namespace {

[[noreturn]] void InvalidValue() {
    throw EReadError(SInvalidPropertyValue);
}

// Demands exactly the alternative T, without conversion: an integer does not pass as a double. The
// returned reference points into value and lives no longer than it.
template <class T>
const T& Expect(const TDesignValue& value) {
    const T* v = std::get_if<T>(&value);
    if (!v) InvalidValue();
    return *v;
}

bool IsNil(const TDesignValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

std::int64_t IntegerValue(const TTypeInfo& type, const TDesignValue& value) {
    if (const auto* ident = std::get_if<TIdentValue>(&value)) {
        std::int32_t number = 0;
        if (!IdentToInt(type, ident->Name, number)) InvalidValue();
        return number;
    }
    return Expect<std::int64_t>(value);
}

std::int64_t CharValue(const TDesignValue& value) {
    if (const auto* text = std::get_if<std::u16string>(&value)) return text->empty() ? 0 : (*text)[0];
    return static_cast<char16_t>(Expect<std::int64_t>(value));
}

// Gives each named element the bit of its ordinal: ordinals 0 and 3 give 1 + 8 = 9. No names give
// 0, and a repeated name changes nothing.
std::int64_t SetBits(const TTypeInfo& type, const TDesignValue& value) {
    const TTypeInfo& element = *type.CompType();
    std::uint64_t bits = 0;
    for (const std::u16string& name : Expect<TSetValue>(value).Names) {
        const int ordinal = GetEnumValue(element, name);
        // A negative ordinal means an unknown name; one above 63 would shift past the 64-bit mask,
        // which is undefined in C++.
        if (ordinal < 0 || ordinal > 63) InvalidValue();
        bits |= std::uint64_t(1) << ordinal;
    }
    return static_cast<std::int64_t>(bits);
}

double FloatValue(const TDesignValue& value) {
    // Whole numbers arrive as the integer alternative, which Expect<double> would refuse.
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    return Expect<double>(value);
}

Variant VariantValue(const TDesignValue& value) {
    return std::visit(
        [](const auto& v) -> Variant {
            using T = std::decay_t<decltype(v)>;
            // Identifiers and sets have no variant form. The compile-time branch also keeps the
            // return below from being compiled for these two types.
            if constexpr (std::is_same_v<T, TIdentValue> || std::is_same_v<T, TSetValue>) {
                InvalidValue();
            } else {
                return v;
            }
        },
        value);
}

IDesignLinks& Links(IDesignLinks* links) {
    if (!links) InvalidValue();
    return *links;
}

}  // namespace

// For "Font.Name" the first pass finds the dot at 4, reads the object held by Font and raises
// Depth to 1; the second starts at 5, finds no dot and looks up Name in that object.
TPropertyPathEnd WalkPropertyPath(TPersistent& root, std::u16string_view path) {
    TPropertyPathEnd end;
    end.Instance = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find(u'.', start);
        // Segment is a view into path, so the result must not outlive the path's characters.
        end.Segment = path.substr(start, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - start);
        const TPropInfo* prop = end.Instance->ClassType()->FindProperty(end.Segment);
        if (dot == std::u16string_view::npos) {
            // A missing last property is not a fault: Prop is null while Fault stays None, so
            // callers have to test Prop as well.
            end.Prop = prop;
            return end;
        }
        if (!prop) {
            end.Fault = TPathFault::NoSuchProperty;
            return end;
        }
        // dynamic_cast passes null through, so a property of another kind, an empty one and one
        // holding a non-persistent object all end as NotAnObject.
        auto* next = prop->Kind() == tkClass ? dynamic_cast<TPersistent*>(prop->GetObject(*end.Instance)) : nullptr;
        if (!next) {
            end.Fault = TPathFault::NotAnObject;
            return end;
        }
        // Instance moves on only after the checks, so that after a fault it still names the object
        // where the walk stopped.
        end.Instance = next;
        ++end.Depth;
        start = dot + 1;
    }
}

void AssignPropertyValue(TPersistent& instance, const TPropInfo& prop, const TDesignValue& value, IDesignLinks* links) {
    // Class properties get past this check even without a setter; their case below tests it before
    // recording a reference.
    if (!prop.IsWritable() && prop.Kind() != tkClass) throw EPropertyError(SReadOnlyProperty);
    const TTypeInfo& type = prop.PropType();
    switch (prop.Kind()) {
        case tkInteger:
            prop.SetOrd(instance, IntegerValue(type, value));
            return;
        case tkChar:
        case tkWChar:
            prop.SetOrd(instance, CharValue(value));
            return;
        // Booleans are set by the identifiers True and False; the bool alternative of TDesignValue
        // is refused here.
        case tkEnumeration: {
            const int ordinal = GetEnumValue(type, Expect<TIdentValue>(value).Name);
            if (ordinal < 0) InvalidValue();
            prop.SetOrd(instance, ordinal);
            return;
        }
        case tkSet:
            prop.SetOrd(instance, SetBits(type, value));
            return;
        case tkFloat:
            prop.SetFloat(instance, FloatValue(value));
            return;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            prop.SetStr(instance, Expect<std::u16string>(value));
            return;
        case tkInt64:
            prop.SetOrd(instance, Expect<std::int64_t>(value));
            return;
        case tkVariant:
            prop.SetValue(instance, VariantValue(value));
            return;
        case tkClass:
        case tkInterface:
            if (IsNil(value)) {
                prop.SetObject(instance, nullptr);
                return;
            }
            // A class property without setter holds its own object; only that object's properties can be read.
            if (!prop.IsWritable()) throw EPropertyError(SReadOnlyProperty);
            Links(links).AddReference(instance, prop, Expect<TIdentValue>(value).Name);
            return;
        case tkMethod:
            if (IsNil(value)) {
                prop.SetMethod(instance, TMethod{});
                return;
            }
            // The event's type goes along with the name, so the links can look for a method that
            // suits the event.
            prop.SetMethod(instance, Links(links).FindMethod(Expect<TIdentValue>(value).Name, type));
            return;
        default:
            InvalidValue();
    }
}

// Brackets are trimmed from each piece like blanks: "[a, b]" splits into "[a" and " b]" and gives
// a and b.
TSetValue SetValueFromText(std::u16string_view text) {
    auto skipped = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'[' || c == u']';
    };
    TSetValue set;
    std::size_t start = 0;
    // An empty text still makes one pass and stops at the empty name. After the last piece start
    // is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(u',', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && skipped(text[first])) ++first;
        while (last > first && skipped(text[last - 1])) --last;
        // "a,,b" therefore gives only a.
        if (first == last) break;
        set.Names.emplace_back(text.substr(first, last - first));
        start = end + 1;
    }
    return set;
}

std::optional<TDesignValue> DesignValueFromText(const TPropInfo& prop, std::u16string_view text) {
    switch (prop.Kind()) {
        case tkInteger: {
            std::int32_t number = 0;
            // Registered names are tried before StrToInt, which would not parse them. The number
            // is widened because IntegerValue accepts only the std::int64_t alternative.
            if (IdentToInt(prop.PropType(), text, number)) return std::int64_t{number};
            return std::int64_t{StrToInt(text)};
        }
        case tkChar:
        case tkWChar:
            return std::int64_t{text.empty() ? 0 : text[0]};
        case tkEnumeration:
        case tkClass:
        case tkInterface:
        case tkMethod:
            return TIdentValue{std::u16string(text)};
        case tkSet:
            return SetValueFromText(text);
        case tkFloat:
            return StrToFloat(text);
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
        case tkVariant:
            return std::u16string(text);
        case tkInt64:
            return StrToInt64(text);
        default:
            return std::nullopt;
    }
}

}  // namespace lx
