#pragma once
// TReader: reads a stored form ("TPF0" stream) into components: the root's own properties, child components made
// by class name, nested properties (Font.Name), collections, sets, stored-data properties, and references to
// components, which are resolved once the component tree is read (fixups).
//
// The per-component data step is the virtual ReadData: a reader of another form format (XML form files) derives
// from TReader, overrides ReadData for the components it reads, and keeps every component's own ReadState (which
// calls ReadData) and the fixup and loaded-notification rules of this class.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Filer.h"

namespace lx {

class TCollection;

// One reference to a component, read by name, set when the tree has been read.
struct TPropFixup {
    TPersistent* Instance = nullptr;
    TComponent* InstanceRoot = nullptr;
    const TPropInfo* Prop = nullptr;
    std::u16string RootName;
    std::u16string Name;
};

class TReader : public TFiler {
public:
    explicit TReader(TStream& stream);
    ~TReader() override;

    // Reads the form into an existing root: the stored class name is skipped and the stored name given to it
    // (unless it is being designed). Returns the root.
    TComponent& ReadRootComponent(TComponent& root);
    // Reads a form whose root class is registered (FindClass) into a new root that the caller owns.
    std::unique_ptr<TComponent> ReadRootComponent();
    // Reads one component: its prefix, class, name and state. Without a component, one is made by class name,
    // owned by Owner(); with ffInherited the owner's existing component of that name is read into.
    TComponent* ReadComponent(TComponent* component);
    // The per-component data step: the component's properties up to the end of the list, then its children with
    // the component's child owner and parent; at the outermost step the references read are resolved.
    virtual void ReadData(TComponent& instance);
    // Reads one "name = value" pair into the object; the name may be a dotted path of published class
    // properties. Errors are raised as EReadError "Error reading %s%s%s: %s" unless OnError accepts them.
    void ReadProperty(TPersistent& instance);
    // Collection items, each an optional order index and a list of properties.
    void ReadCollection(TCollection& collection);

    void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

    // Values. Each raises EReadError "Invalid property value" when the next value is of another type, and
    // "Stream read error" when the stream ends early.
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

    TComponent* Owner() const { return owner_; }
    void SetOwner(TComponent* owner) { owner_ = owner; }
    TComponent* Parent() const { return parent_; }
    void SetParent(TComponent* parent) { parent_ = parent; }
    // The name of the property being read, for error messages.
    const std::u16string& PropName() const { return propName_; }

    // Offered an error while reading a property; setting handled goes on with the next property.
    std::function<void(TReader& reader, const std::u16string& message, bool& handled)> OnError;
    // May supply the class for a class name that the reader does not know.
    std::function<void(TReader& reader, const std::u16string& className, TClass& cls)> OnFindComponentClass;
    // May supply the instance for a component about to be created.
    std::function<void(TReader& reader, TClass cls, TComponent*& component)> OnCreateComponent;
    // May supply a method for a name the root does not publish; clear error to accept the address.
    std::function<void(TReader& reader, const std::u16string& name, TMethod::CodePtr& address, bool& error)>
        OnFindMethod;
    // May change a component name before it is set.
    std::function<void(TReader& reader, TComponent& component, std::u16string& name)> OnSetName;
    // May change a referenced name before it is looked up.
    std::function<void(TReader& reader, std::u16string& name)> OnReferenceName;
    // May supply the component for a reference that is not found.
    std::function<void(TReader& reader, const std::u16string& name, TComponent*& instance)> OnFindComponentInstance;

protected:
    // The class for a stored class name: OnFindComponentClass, then the root's published fields, then the class
    // registry. Raises EClassNotFound "Class %s not found" for none or a class that is no component.
    TClass FindComponentClass(const std::u16string& className);
    // Assigns one property from the next value.
    void ReadPropValue(TPersistent& instance, const TPropInfo& prop);
    // Records a reference to the named component, set by FixupReferences.
    void AddFixup(TPersistent& instance, const TPropInfo& prop, const std::u16string& name);
    // Resolves the references recorded since the outermost ReadData began.
    void FixupReferences();
    // Components read in this load, told Loaded() at the end of the root.
    std::vector<TComponent*>& LoadedList() { return loaded_; }
    void ReadBytes(void* buffer, std::size_t count);
    // Raises EReadError "Invalid property value".
    [[noreturn]] void PropValueError();
    [[noreturn]] void PropertyError(const std::u16string& name);

private:
    std::u16string ReadAnsi(std::size_t length);
    std::int32_t ReadInt32Raw();
    std::uint8_t ReadLengthByte();
    void EnterNesting();

    TComponent* owner_ = nullptr;
    TComponent* parent_ = nullptr;
    std::u16string propName_;
    bool canHandleExceptions_ = false;
    std::unique_ptr<std::vector<TPropFixup>> fixups_;
    std::vector<TComponent*> loaded_;
    int depth_ = 0;
    friend class NestingGuard;
};

// The registered way to find root components by name (the forms of the program), for references across roots.
using TFindGlobalComponent = std::function<TComponent*(std::u16string_view name)>;
void RegisterFindGlobalComponent(TFindGlobalComponent finder);
TComponent* FindGlobalComponent(std::u16string_view name);
// The component named by a path below root: segments separated by "." or "->"; "Owner" stands for the
// component reached so far; a first segment that names no owned component may name another root.
TComponent* FindNestedComponent(TComponent* root, std::u16string_view path);
// Resolves references that waited for another root, now that more roots may be loaded.
void GlobalFixupReferences();
// Drops waiting references from objects of this root (all roots when null).
void RemoveFixupReferences(TComponent* root);

}  // namespace lx
