#pragma once
// Declaring published properties, methods and component fields, one line each, next to the class that owns them.
//
//   // Button.h
//   class TButton : public TControl {
//       LX_CLASS(TButton, TControl)
//   public:
//       explicit TButton(TComponent* owner);
//       int Spacing() const;
//       void SetSpacing(int value);
//       TColor Color() const;
//       void SetColor(TColor value);
//       TFont* Font() const;
//       void SetFont(TFont* value);            // assigns into the button's own font
//       TNotifyEvent OnClick;
//   };
//
//   // Button.cpp
//   LX_PUBLISHED(TButton) {
//       c.Property(u"Spacing", &TButton::Spacing, &TButton::SetSpacing).Default(4);
//       c.Property(u"Color", &TButton::Color, &TButton::SetColor).Type(TypeInfoColor).Default(clBtnFace);
//       c.Property(u"Font", &TButton::Font, &TButton::SetFont);
//       c.Property(u"OnClick", &TButton::OnClick, &TButton::OnClick);
//   }
//
// A getter is a const member function or a data member; a setter a member function taking the value or a data
// member; ReadOnly(...) publishes a property without setter. The value type is deduced from the getter: bool,
// integers, char16_t, floats, std::u16string, enumerations declared with LX_ENUM, TSet<E>, pointers to TObject
// descendants (class kind), TEvent<...> (method kind), Variant, and pointers to other polymorphic classes
// (interface kind). Type(...) replaces the deduced description, for integer types with names (colours, cursors,
// charsets) and for float types such as TDateTime.
//
// A form publishes its handlers and its component fields the same way:
//   c.Method<&TfrmError::btnCloseClick>(u"btnCloseClick");
//   c.Field<&TfrmError::btnClose>(u"btnClose");

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "foundation/Text.h"
#include "rtl/Component.h"
#include "rtl/ObjectErrors.h"

namespace lx {

namespace detail {

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E* e) {
    { LxEnumTypeInfo(e) } -> std::same_as<const TTypeInfo*>;
};

template <class V, class = void>
struct ValueTraits;

std::int64_t PropOrd(const TPropValue& value);
double PropFloat(const TPropValue& value);
const std::u16string& PropStr(const TPropValue& value);
TObject* PropObject(const TPropValue& value);
TMethod PropMethod(const TPropValue& value);
Variant PropVariant(const TPropValue& value);

template <>
struct ValueTraits<bool> {
    static const TTypeInfo* Type() { return TypeInfoBoolean(); }
    static TPropValue ToProp(bool v) { return std::int64_t(v ? 1 : 0); }
    static bool FromProp(const TPropValue& v) { return PropOrd(v) != 0; }
};
template <>
struct ValueTraits<char16_t> {
    static const TTypeInfo* Type() { return TypeInfoWideChar(); }
    static TPropValue ToProp(char16_t v) { return std::int64_t(v); }
    static char16_t FromProp(const TPropValue& v) { return static_cast<char16_t>(PropOrd(v)); }
};
template <>
struct ValueTraits<char> {
    static const TTypeInfo* Type() { return TypeInfoChar(); }
    static TPropValue ToProp(char v) { return std::int64_t(static_cast<unsigned char>(v)); }
    static char FromProp(const TPropValue& v) { return static_cast<char>(PropOrd(v)); }
};
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool> &&
                                       !std::is_same_v<V, char16_t> && !std::is_same_v<V, char>>> {
    static const TTypeInfo* Type() {
        if constexpr (sizeof(V) == 8)
            return TypeInfoInt64();
        else if constexpr (sizeof(V) == 4)
            return std::is_signed_v<V> ? TypeInfoInteger() : TypeInfoCardinal();
        else if constexpr (sizeof(V) == 2)
            return std::is_signed_v<V> ? TypeInfoSmallInt() : TypeInfoWord();
        else
            return std::is_signed_v<V> ? TypeInfoShortInt() : TypeInfoByte();
    }
    static TPropValue ToProp(V v) { return static_cast<std::int64_t>(v); }
    static V FromProp(const TPropValue& v) { return static_cast<V>(PropOrd(v)); }
};
template <DeclaredEnum E>
struct ValueTraits<E> {
    static const TTypeInfo* Type() { return LxEnumTypeInfo(static_cast<E*>(nullptr)); }
    static TPropValue ToProp(E v) { return static_cast<std::int64_t>(v); }
    static E FromProp(const TPropValue& v) { return static_cast<E>(PropOrd(v)); }
};
template <class E>
struct ValueTraits<TSet<E>> {
    static const TTypeInfo* ElementType() { return ValueTraits<E>::Type(); }
    static const TTypeInfo* Type() {
        static const TTypeInfo info = MakeSetType(&ElementType);
        return &info;
    }
    static TPropValue ToProp(TSet<E> v) { return static_cast<std::int64_t>(v.Bits()); }
    static TSet<E> FromProp(const TPropValue& v) { return TSet<E>::FromBits(static_cast<std::uint64_t>(PropOrd(v))); }
};
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static const TTypeInfo* Type() {
        if constexpr (sizeof(V) == sizeof(float))
            return TypeInfoSingle();
        else if constexpr (sizeof(V) == sizeof(double))
            return TypeInfoDouble();
        else
            return TypeInfoExtended();
    }
    static TPropValue ToProp(V v) { return static_cast<double>(v); }
    static V FromProp(const TPropValue& v) { return static_cast<V>(PropFloat(v)); }
};
template <>
struct ValueTraits<std::u16string> {
    static const TTypeInfo* Type() { return TypeInfoUnicodeString(); }
    static TPropValue ToProp(const std::u16string& v) { return v; }
    static std::u16string FromProp(const TPropValue& v) { return PropStr(v); }
};
template <>
struct ValueTraits<std::string> {
    static const TTypeInfo* Type() { return TypeInfoAnsiString(); }
    static TPropValue ToProp(const std::string& v) { return Utf8ToUtf16(v); }
    static std::string FromProp(const TPropValue& v) { return Utf16ToUtf8(PropStr(v)); }
};
template <>
struct ValueTraits<Variant> {
    static const TTypeInfo* Type() { return TypeInfoVariant(); }
    static TPropValue ToProp(const Variant& v) { return v; }
    static Variant FromProp(const TPropValue& v) { return PropVariant(v); }
};
template <>
struct ValueTraits<TMethod> {
    static const TTypeInfo* Type() {
        static const TTypeInfo info = MakeMethodType(nullptr);
        return &info;
    }
    static TPropValue ToProp(const TMethod& v) { return v; }
    static TMethod FromProp(const TPropValue& v) { return PropMethod(v); }
};
template <class Sig>
struct ValueTraits<TEvent<Sig>> {
    static const TTypeInfo* Type() {
        static const TTypeInfo info = MakeMethodType(&kSignatureTag<Sig>);
        return &info;
    }
    static TPropValue ToProp(const TEvent<Sig>& v) { return v.Method(); }
    static TEvent<Sig> FromProp(const TPropValue& v) { return TEvent<Sig>(PropMethod(v)); }
};
template <class C>
struct ValueTraits<C*, std::enable_if_t<std::is_base_of_v<TObject, C>>> {
    static const TTypeInfo* Type() { return TypeInfoOfClass(C::StaticClass()); }
    static TPropValue ToProp(C* v) { return static_cast<TObject*>(v); }
    static C* FromProp(const TPropValue& v) {
        TObject* object = PropObject(v);
        if (!object) return nullptr;
        C* typed = dynamic_cast<C*>(object);
        if (!typed) RaiseInvalidPropertyValue();
        return typed;
    }
};
template <class I>
bool SupportsInterface(const TObject* object) {
    return dynamic_cast<const I*>(object) != nullptr;
}
template <class I>
struct ValueTraits<I*, std::enable_if_t<std::is_polymorphic_v<I> && !std::is_base_of_v<TObject, I>>> {
    static const TTypeInfo* Type() {
        static const TTypeInfo info = MakeInterfaceType(&SupportsInterface<I>);
        return &info;
    }
    static TPropValue ToProp(I* v) { return dynamic_cast<TObject*>(v); }
    // An object that does not support the interface sets none.
    static I* FromProp(const TPropValue& v) { return dynamic_cast<I*>(PropObject(v)); }
};

// Getters: const member functions (by value or reference) and data members of T or an ancestor.
template <class G>
struct Getter;
template <class C, class R>
struct Getter<R (C::*)() const> {
    using Value = std::remove_cvref_t<R>;
    static decltype(auto) Get(const C& o, R (C::*g)() const) { return (o.*g)(); }
};
template <class C, class R>
struct Getter<R (C::*)() const noexcept> {
    using Value = std::remove_cvref_t<R>;
    static decltype(auto) Get(const C& o, R (C::*g)() const noexcept) { return (o.*g)(); }
};
template <class C, class R>
requires(!std::is_function_v<R>) struct Getter<R C::*> {
    using Value = std::remove_cvref_t<R>;
    static const R& Get(const C& o, R C::*g) { return o.*g; }
};

template <class S>
struct Setter;
template <class C, class A>
struct Setter<void (C::*)(A)> {
    using Value = std::remove_cvref_t<A>;
    static void Set(C& o, void (C::*s)(A), Value v) { (o.*s)(std::move(v)); }
};
template <class C, class A>
struct Setter<void (C::*)(A) noexcept> {
    using Value = std::remove_cvref_t<A>;
    static void Set(C& o, void (C::*s)(A) noexcept, Value v) { (o.*s)(std::move(v)); }
};
template <class C, class R>
requires(!std::is_function_v<R>) struct Setter<R C::*> {
    using Value = std::remove_cvref_t<R>;
    static void Set(C& o, R C::*s, Value v) { o.*s = std::move(v); }
};

template <class T, class G, class S>
class MemberAccessor final : public TPropAccessor {
public:
    using Value = typename Getter<G>::Value;

    MemberAccessor(G getter, S setter) : getter_(getter), setter_(setter) {}

    TPropValue Get(const TObject& object) const override {
        return ValueTraits<Value>::ToProp(Getter<G>::Get(static_cast<const T&>(object), getter_));
    }
    void Set(TObject& object, const TPropValue& value) const override {
        if constexpr (std::is_same_v<S, std::nullptr_t>) {
            RaiseReadOnlyProperty();
        } else {
            using SetValue = typename Setter<S>::Value;
            Setter<S>::Set(static_cast<T&>(object), setter_, ValueTraits<SetValue>::FromProp(value));
        }
    }
    bool Writable() const override { return !std::is_same_v<S, std::nullptr_t>; }

private:
    G getter_;
    S setter_;
};

template <class T>
struct Factories {
    static TClassInfo::ComponentFactory Component() {
        if constexpr (!std::is_abstract_v<T> && std::is_base_of_v<TComponent, T> &&
                      std::is_constructible_v<T, TComponent*>)
            return [](TComponent* owner) -> TComponent* { return new T(owner); };
        else
            return nullptr;
    }
    static TClassInfo::ItemFactory Item() {
        if constexpr (!std::is_abstract_v<T> && std::is_base_of_v<TCollectionItem, T> &&
                      std::is_constructible_v<T, TCollection*>)
            return [](TCollection& collection) -> TCollectionItem* { return new T(&collection); };
        else
            return nullptr;
    }
    static TClassInfo::ObjectFactory Object() {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            return []() -> std::unique_ptr<TObject> { return std::make_unique<T>(); };
        else
            return nullptr;
    }
};

}  // namespace detail

// The description of C++ type T as a property value type.
template <class T>
const TTypeInfo* TypeInfoOf() {
    return detail::ValueTraits<T>::Type();
}

// Fills the class information of T from its LX_PUBLISHED block.
template <class T>
class TClassBuilder {
public:
    // Refines the property just declared.
    class TPropBuilder {
    public:
        explicit TPropBuilder(TPropInfo& prop) : prop_(prop) {}
        // Replaces the deduced value type (TypeInfoColor, TypeInfoCursor, TypeInfoDateTime, ...).
        TPropBuilder& Type(const TTypeInfo* (*type)()) {
            prop_.SetType(type);
            return *this;
        }
        // Ordinal and set properties: the value that is not written to stored forms.
        template <class V>
        TPropBuilder& Default(V value) {
            prop_.SetDefault(detail::PropOrd(detail::ValueTraits<V>::ToProp(value)));
            return *this;
        }
        TPropBuilder& Stored(bool stored) {
            prop_.SetStored(stored);
            return *this;
        }
        // Stored when the object's predicate answers true.
        template <class C>
        TPropBuilder& Stored(bool (C::*predicate)() const) {
            prop_.SetStored([predicate](const TObject& o) { return (static_cast<const C&>(o).*predicate)(); });
            return *this;
        }

    private:
        TPropInfo& prop_;
    };

    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    template <class G, class S>
    TPropBuilder Property(std::u16string_view name, G getter, S setter) {
        using Value = typename detail::Getter<G>::Value;
        auto accessor = std::make_unique<detail::MemberAccessor<T, G, S>>(getter, setter);
        auto prop = std::make_unique<TPropInfo>(std::u16string(name), &TypeInfoOf<Value>, std::move(accessor));
        TPropInfo& ref = *prop;
        info_.AddProperty(std::move(prop));
        return TPropBuilder(ref);
    }
    template <class G>
    TPropBuilder ReadOnly(std::u16string_view name, G getter) {
        return Property(name, getter, nullptr);
    }
    // A published method: an event of the same signature can be bound to it by name.
    template <auto M>
    void Method(std::u16string_view name) {
        using Traits = detail::MemberFunction<decltype(M)>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to another class");
        info_.AddMethod(TMethodInfo{std::u16string(name), MakeMethod<M>(nullptr).Code,
                                    &detail::kSignatureTag<typename Traits::Signature>});
    }
    // A published component field, set to the owned component of the same name.
    template <auto Member>
    void Field(std::u16string_view name) {
        using FieldPtr = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        using FieldClass = std::remove_pointer_t<FieldPtr>;
        static_assert(std::is_base_of_v<TComponent, FieldClass>, "a published field holds a component");
        info_.AddField(TFieldInfo{std::u16string(name), &FieldClass::StaticClass, [](TObject& owner, TComponent* v) {
                                      static_cast<T&>(owner).*Member = dynamic_cast<FieldClass*>(v);
                                  }});
    }

    static void Populate(TClassInfo& info, void (*publish)(TClassBuilder&)) {
        info.SetFactories(detail::Factories<T>::Object(), detail::Factories<T>::Component(),
                          detail::Factories<T>::Item());
        TClassBuilder builder(info);
        publish(builder);
    }

private:
    TClassInfo& info_;
};

// Defines Class::StaticClass() and opens the block that publishes the class's properties, methods and fields
// through the builder `c`. Write it in the namespace of the class.
#define LX_PUBLISHED(Class)                                                                                   \
    static void LxPublish_##Class(::lx::TClassBuilder<Class>& c);                                             \
    ::lx::TClass Class::StaticClass() {                                                                       \
        static ::lx::TClassInfo info(u"" #Class, Class::inherited::StaticClass());                            \
        static const bool published = (::lx::TClassBuilder<Class>::Populate(info, &LxPublish_##Class), true); \
        (void)published;                                                                                      \
        return &info;                                                                                         \
    }                                                                                                         \
    static void LxPublish_##Class([[maybe_unused]] ::lx::TClassBuilder<Class>& c)

}  // namespace lx
