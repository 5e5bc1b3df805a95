#pragma once
// Class information: the name and parent of a class, its virtual constructor, and its published properties,
// methods and component fields. Every TObject descendant that declares LX_CLASS has one TClassInfo, made on first
// use by the class's LX_PUBLISHED block (see Published.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rtl/TypeInfo.h"

namespace lx {

class TComponent;
class TCollection;
class TCollectionItem;

// A property value in transit: ordinal kinds, sets and 64-bit integers as int64; floats as double; all string
// kinds as UTF-16; classes and interfaces as the object; methods as the method reference.
using TPropValue = std::variant<std::int64_t, double, std::u16string, TObject*, TMethod, Variant>;

// Reads and writes one property of an object; made by the class's published block.
class TPropAccessor {
public:
    virtual ~TPropAccessor() = default;
    virtual TPropValue Get(const TObject& object) const = 0;
    virtual void Set(TObject& object, const TPropValue& value) const = 0;
    virtual bool Writable() const = 0;
};

// One published property.
class TPropInfo {
public:
    // A default that means "no default": the value is always stored.
    static constexpr std::int64_t NoDefault = INT64_MIN;

    TPropInfo(std::u16string name, const TTypeInfo* (*type)(), std::unique_ptr<TPropAccessor> accessor);

    const std::u16string& Name() const { return name_; }
    const TTypeInfo& PropType() const;
    TTypeKind Kind() const { return PropType().Kind; }
    bool IsWritable() const { return accessor_->Writable(); }
    // Ordinal and set properties: the value that is not stored, or NoDefault.
    std::int64_t Default() const { return default_; }
    // Whether the value is to be stored for this object (the stored rule; the default is checked separately).
    bool IsStored(const TObject& object) const;
    // Whether the object's value equals the property's default (and need not be written).
    bool IsDefaultValue(const TObject& object) const;

    TPropValue GetValue(const TObject& object) const { return accessor_->Get(object); }
    // Raises EPropertyError "Property is read-only" when there is no setter.
    void SetValue(TObject& object, const TPropValue& value) const;

    // Typed shortcuts; a value of another kind raises EPropertyError "Invalid property type".
    std::int64_t GetOrd(const TObject& object) const;
    void SetOrd(TObject& object, std::int64_t value) const { SetValue(object, value); }
    double GetFloat(const TObject& object) const;
    void SetFloat(TObject& object, double value) const { SetValue(object, value); }
    std::u16string GetStr(const TObject& object) const;
    void SetStr(TObject& object, std::u16string value) const { SetValue(object, std::move(value)); }
    TObject* GetObject(const TObject& object) const;
    void SetObject(TObject& object, TObject* value) const { SetValue(object, value); }
    TMethod GetMethod(const TObject& object) const;
    void SetMethod(TObject& object, const TMethod& value) const { SetValue(object, value); }
    Variant GetVariant(const TObject& object) const;

    // Set up by the published block.
    void SetDefault(std::int64_t value) { default_ = value; }
    void SetStored(bool stored) { storedConst_ = stored; }
    void SetStored(std::function<bool(const TObject&)> stored) { storedFn_ = std::move(stored); }
    void SetType(const TTypeInfo* (*type)()) { type_ = type; }

private:
    std::u16string name_;
    const TTypeInfo* (*type_)();
    std::unique_ptr<TPropAccessor> accessor_;
    std::int64_t default_ = NoDefault;
    bool storedConst_ = true;
    std::function<bool(const TObject&)> storedFn_;
};

// One published method: what an event property of a matching signature can be bound to by name.
struct TMethodInfo {
    std::u16string Name;
    TMethod::CodePtr Code = nullptr;
    const void* Signature = nullptr;
};

// One published component field: set to the owned component of the same name when one is inserted or named,
// and cleared when it goes.
struct TFieldInfo {
    std::u16string Name;
    TClass (*FieldClass)() = nullptr;
    // Stores the component (or null) in the field of the owner; a component of another class stores null.
    void (*Assign)(TObject& owner, TComponent* value) = nullptr;
};

class TClassInfo {
public:
    using ObjectFactory = std::unique_ptr<TObject> (*)();
    using ComponentFactory = TComponent* (*)(TComponent* owner);
    using ItemFactory = TCollectionItem* (*)(TCollection& collection);

    TClassInfo(std::u16string name, TClass parent);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;
    ~TClassInfo();

    const std::u16string& ClassName() const { return name_; }
    TClass ClassParent() const { return parent_; }
    // True for the class itself and every descendant of `ancestor`.
    bool InheritsFrom(TClass ancestor) const;
    // The class as a property value type (kind tkClass).
    const TTypeInfo& TypeInfo() const { return typeInfo_; }

    // Published properties of the class and its ancestors, ancestors' first, in declaration order.
    const std::vector<const TPropInfo*>& Properties() const { return properties_; }
    // Property by name (letters A-Z compared without case), or null.
    const TPropInfo* FindProperty(std::u16string_view name) const;
    // Published method by name, searching the ancestors too, or null.
    const TMethodInfo* FindMethod(std::u16string_view name) const;
    TMethod::CodePtr MethodAddress(std::u16string_view name) const;
    // Name of the published method with that code, or "".
    std::u16string MethodName(TMethod::CodePtr code) const;
    // Published component field by name, searching the ancestors too, or null.
    const TFieldInfo* FindField(std::u16string_view name) const;
    const std::vector<TFieldInfo>& OwnFields() const { return fields_; }

    // The virtual constructors. A class can be created when it is not abstract and has the matching constructor:
    // TObject descendants without arguments, components with their owner, collection items with their collection.
    bool CanCreate() const { return objectFactory_ != nullptr; }
    bool CanCreateComponent() const { return componentFactory_ != nullptr; }
    bool CanCreateItem() const { return itemFactory_ != nullptr; }
    // Each raises EInvalidCast "Cannot create an instance of %s" when the class has no such constructor.
    std::unique_ptr<TObject> Create() const;
    std::unique_ptr<TComponent> CreateComponent() const;
    // The new component belongs to the owner, which frees it.
    TComponent& CreateComponent(TComponent& owner) const;
    // The new item belongs to the collection, which frees it.
    TCollectionItem& CreateItem(TCollection& collection) const;

    // Used by the published block while the class information is made.
    void AddProperty(std::unique_ptr<TPropInfo> property);
    void AddMethod(TMethodInfo method);
    void AddField(TFieldInfo field);
    void SetFactories(ObjectFactory object, ComponentFactory component, ItemFactory item);

private:
    std::u16string name_;
    TClass parent_;
    lx::TTypeInfo typeInfo_;
    std::vector<std::unique_ptr<TPropInfo>> ownProperties_;
    std::vector<const TPropInfo*> properties_;
    std::vector<TMethodInfo> methods_;
    std::vector<TFieldInfo> fields_;
    ObjectFactory objectFactory_ = nullptr;
    ComponentFactory componentFactory_ = nullptr;
    ItemFactory itemFactory_ = nullptr;
};

// Declares the class information of a TObject descendant; put it first in the class body:
//   class TButton : public TControl {
//       LX_CLASS(TButton, TControl)
//   public:
//       ...
// The matching LX_PUBLISHED(TButton) { ... } block goes in the class's source file.
#define LX_CLASS(Class, Base)                 \
public:                                       \
    using inherited = Base;                   \
    static ::lx::TClass StaticClass();        \
    ::lx::TClass ClassType() const override { \
        return Class::StaticClass();          \
    }                                         \
                                              \
private:

}  // namespace lx
