#pragma once
// TReader: reads a stored form ("TPF0" stream) into components: the root's own properties, child components made
// by class name, nested properties (Font.Name), collections, stored-data properties, and references to components,
// which are resolved once the component tree is read (fixups). The values come from TValueReader (ValueReader.h);
// properties are assigned through the step every design reader shares (PropertyAssignment.h).
//
// The per-component data step is the virtual ReadData: a reader of another form format (XML form files) derives
// from TReader, overrides ReadData for the components it reads, and keeps every component's own ReadState (which
// calls ReadData) and the fixup and loaded-notification rules of this class.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "rtl/ComponentReferences.h"
#include "rtl/PropertyAssignment.h"
#include "rtl/ValueReader.h"

namespace lx {

class TCollection;

class TReader : public TValueReader, public IDesignLinks {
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

    // The links of the properties read: a reference is recorded and set once the tree has been read (at once
    // outside a data step); a method name binds to the root's published method of the event's signature, or to
    // what OnFindMethod supplies.
    void AddReference(TPersistent& instance, const TPropInfo& prop, const std::u16string& name) override;
    TMethod FindMethod(const std::u16string& name, const TTypeInfo& eventType) override;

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
    // Raises the error met while reading the property at path of the object as EReadError "Error reading
    // %s%s%s: %s" (the object's name, or its class name), unless OnError accepts it.
    void PropertyReadFailed(TPersistent& instance, const std::u16string& path, const Exception& error);
    // Resolves the references recorded since the outermost ReadData began.
    void FixupReferences();
    // The frame of every data step, whatever format it reads: references recorded inside the outermost step are
    // resolved at its end, and the children are read with the component's child parent and child owner (the root
    // when it has none), which are restored afterwards.
    void RunDataStep(TComponent& instance, const std::function<void()>& readProperties,
                     const std::function<void()>& readChildren);
    // Whether an error met now may be offered to OnError: not while an object reads its own stored data.
    void SetErrorsHandleable(bool value) { canHandleExceptions_ = value; }
    // Components read in this load, told Loaded() at the end of the root.
    std::vector<TComponent*>& LoadedList() { return loaded_; }
    // Skips the next value, then raises EReadError "Property %s does not exist".
    [[noreturn]] void PropertyError(std::u16string_view name);

private:
    // The value for a property of that kind, decoded as the format stores it.
    TDesignValue ReadValueFor(const TPropInfo& prop);
    // Reads the signature and the root's prefix, and answers its stored class name (its name comes next).
    std::u16string ReadRootClassName();
    // Reads the root's state under the stored name, then tells every component read that loading finished.
    void ReadRoot(TComponent& root);

    TComponent* owner_ = nullptr;
    TComponent* parent_ = nullptr;
    std::u16string propName_;
    bool canHandleExceptions_ = false;
    std::unique_ptr<std::vector<TPropFixup>> fixups_;
    std::vector<TComponent*> loaded_;
};

}  // namespace lx
