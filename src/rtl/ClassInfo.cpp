/*
 * Implements run-time class descriptions: a class info is built from its parent, filled with
 * properties, methods, fields and factories, and then queried by name. Properties are inherited by
 * copying the parent's list at construction, so their lookup scans one flat list, while methods
 * and fields are found by climbing the parent chain. A parent's properties must therefore be
 * registered before a descendant is constructed. Property values travel as one variant type, which
 * the typed getters unpack, raising EPropertyError when the alternative held does not fit.
 */
#include "rtl/ClassInfo.h"

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Component.h"
#include "rtl/ObjectErrors.h"

namespace lx {

void RaiseReadOnlyProperty() {
    throw EPropertyError(SReadOnlyProperty);
}

void RaiseInvalidPropertyValue() {
    throw EPropertyError(SInvalidPropertyValue);
}

void RaiseInvalidPropertyType() {
    throw EPropertyError(SInvalidPropertyType);
}

namespace detail {

// Accepts only the integer alternative: a float or a text is refused, not converted.
std::int64_t PropOrd(const TPropValue& value) {
    if (const auto* v = std::get_if<std::int64_t>(&value)) return *v;
    RaiseInvalidPropertyType();
}

double PropFloat(const TPropValue& value) {
    if (const auto* v = std::get_if<double>(&value)) return *v;
    // Integers are floats too, as a reader stores whole numbers in float properties.
    if (const auto* v = std::get_if<std::int64_t>(&value)) return static_cast<double>(*v);
    RaiseInvalidPropertyType();
}

// The reference points into the given value and must not outlive it; GetStr returns a copy for
// that reason.
const std::u16string& PropStr(const TPropValue& value) {
    if (const auto* v = std::get_if<std::u16string>(&value)) return *v;
    RaiseInvalidPropertyType();
}

TObject* PropObject(const TPropValue& value) {
    if (const auto* v = std::get_if<TObject*>(&value)) return *v;
    RaiseInvalidPropertyType();
}

TMethod PropMethod(const TPropValue& value) {
    if (const auto* v = std::get_if<TMethod>(&value)) return *v;
    RaiseInvalidPropertyType();
}

// A Variant passes through as it is, and integers, floats and texts are wrapped in one. Object
// references and methods are refused.
Variant PropVariant(const TPropValue& value) {
    if (const auto* v = std::get_if<Variant>(&value)) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&value)) return *v;
    if (const auto* v = std::get_if<double>(&value)) return *v;
    if (const auto* v = std::get_if<std::u16string>(&value)) return *v;
    RaiseInvalidPropertyType();
}

}  // namespace detail

// The type is kept as a function and asked for on each PropType call, so a property can be built
// before its type information is needed.
TPropInfo::TPropInfo(std::u16string name, const TTypeInfo* (*type)(), std::unique_ptr<TPropAccessor> accessor)
    : name_(std::move(name)), type_(type), accessor_(std::move(accessor)) {
}

const TTypeInfo& TPropInfo::PropType() const {
    return *type_();
}

// A stored function, when set, takes precedence over the constant.
bool TPropInfo::IsStored(const TObject& object) const {
    return storedFn_ ? storedFn_(object) : storedConst_;
}

// Compares the current value with the declared default for ordinals and with zero, empty or null
// for the other kinds handled. The accessor must deliver the alternative that belongs to the kind,
// since std::get throws on another one and converts nothing.
bool TPropInfo::IsDefaultValue(const TObject& object) const {
    const TPropValue value = GetValue(object);
    switch (Kind()) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
            // Without a declared default no ordinal value counts as default, not even 0.
            return default_ != NoDefault && std::get<std::int64_t>(value) == default_;
        case tkInt64:
            // Here a missing default means 0, so a 64-bit property holding 0 is at its default
            // where a tkInteger one would not be.
            return std::get<std::int64_t>(value) == (default_ == NoDefault ? 0 : default_);
        case tkFloat:
            return std::get<double>(value) == 0;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            return std::get<std::u16string>(value).empty();
        case tkMethod:
            return !std::get<TMethod>(value);
        case tkClass:
        case tkInterface:
            return std::get<TObject*>(value) == nullptr;
        case tkVariant:
            return std::holds_alternative<std::monostate>(std::get<Variant>(value));
        default:
            return false;
    }
}

void TPropInfo::SetValue(TObject& object, const TPropValue& value) const {
    // Checked before the accessor is called, so a read-only property raises with the object
    // unchanged.
    if (!accessor_->Writable()) RaiseReadOnlyProperty();
    accessor_->Set(object, value);
}

std::int64_t TPropInfo::GetOrd(const TObject& object) const {
    return detail::PropOrd(GetValue(object));
}
double TPropInfo::GetFloat(const TObject& object) const {
    return detail::PropFloat(GetValue(object));
}
std::u16string TPropInfo::GetStr(const TObject& object) const {
    return detail::PropStr(GetValue(object));
}
TObject* TPropInfo::GetObject(const TObject& object) const {
    return detail::PropObject(GetValue(object));
}
TMethod TPropInfo::GetMethod(const TObject& object) const {
    return detail::PropMethod(GetValue(object));
}
Variant TPropInfo::GetVariant(const TObject& object) const {
    return detail::PropVariant(GetValue(object));
}

TClassInfo::TClassInfo(std::u16string name, TClass parent) : name_(std::move(name)), parent_(parent) {
    typeInfo_.Kind = tkClass;
    typeInfo_.Name = name_;
    // This points back at the class info itself, so its address must stay the same while the type
    // information is in use.
    typeInfo_.ClassType = this;
    // Takes a snapshot: properties added to the parent later do not appear here.
    if (parent_) properties_ = parent_->Properties();
}

TClassInfo::~TClassInfo() = default;

// A class counts as its own ancestor. A null ancestor gives false, because the loop ends before
// null is compared.
bool TClassInfo::InheritsFrom(TClass ancestor) const {
    for (TClass c = this; c; c = c->parent_)
        if (c == ancestor) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::u16string_view name) const {
    for (const TPropInfo* p : properties_)
        if (SameText(p->Name(), name)) return p;
    return nullptr;
}

// Searches from this class upwards, so a descendant's method hides an ancestor's of the same name.
const TMethodInfo* TClassInfo::FindMethod(std::u16string_view name) const {
    for (TClass c = this; c; c = c->parent_)
        for (const TMethodInfo& m : c->methods_)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

TMethod::CodePtr TClassInfo::MethodAddress(std::u16string_view name) const {
    const TMethodInfo* m = FindMethod(name);
    return m ? m->Code : nullptr;
}

// The reverse of MethodAddress: the nearest class that registered this code gives the name. Null
// or unknown code gives an empty text.
std::u16string TClassInfo::MethodName(TMethod::CodePtr code) const {
    if (!code) return u"";
    for (TClass c = this; c; c = c->parent_)
        for (const TMethodInfo& m : c->methods_)
            if (m.Code == code) return m.Name;
    return u"";
}

const TFieldInfo* TClassInfo::FindField(std::u16string_view name) const {
    if (name.empty()) return nullptr;
    for (TClass c = this; c; c = c->parent_)
        for (const TFieldInfo& f : c->fields_)
            if (SameText(f.Name, name)) return &f;
    return nullptr;
}

std::unique_ptr<TObject> TClassInfo::Create() const {
    if (!objectFactory_) throw EInvalidCast(Format(SCannotCreate, {name_}));
    return objectFactory_();
}

// The component is made without an owner, so the caller holds it through the returned pointer.
std::unique_ptr<TComponent> TClassInfo::CreateComponent() const {
    if (!componentFactory_) throw EInvalidCast(Format(SCannotCreate, {name_}));
    return std::unique_ptr<TComponent>(componentFactory_(nullptr));
}

// The component is made with the given owner, and the caller receives a reference without
// ownership.
TComponent& TClassInfo::CreateComponent(TComponent& owner) const {
    if (!componentFactory_) throw EInvalidCast(Format(SCannotCreate, {name_}));
    return *componentFactory_(&owner);
}

TCollectionItem& TClassInfo::CreateItem(TCollection& collection) const {
    if (!itemFactory_) throw EInvalidCast(Format(SCannotCreate, {name_}));
    return *itemFactory_(collection);
}

// The class keeps each property it adds, while properties_ holds plain pointers, some to
// ancestors' properties. If the parent lists A and B, adding B and then C gives A, the new B, C;
// the parent's own list keeps its old B.
void TClassInfo::AddProperty(std::unique_ptr<TPropInfo> property) {
    const TPropInfo* added = property.get();
    ownProperties_.push_back(std::move(property));
    // A descendant that publishes a name again replaces the ancestor's property in its place.
    for (const TPropInfo*& p : properties_) {
        if (SameText(p->Name(), added->Name())) {
            p = added;
            return;
        }
    }
    properties_.push_back(added);
}

// Nothing is replaced here: of two methods with one name in the same class, FindMethod returns the
// one added first.
void TClassInfo::AddMethod(TMethodInfo method) {
    methods_.push_back(std::move(method));
}

void TClassInfo::AddField(TFieldInfo field) {
    fields_.push_back(std::move(field));
}

// Each call sets all three factories. An empty one makes the matching create function raise
// EInvalidCast with the class name.
void TClassInfo::SetFactories(ObjectFactory object, ComponentFactory component, ItemFactory item) {
    objectFactory_ = object;
    componentFactory_ = component;
    itemFactory_ = item;
}

}  // namespace lx
