#pragma once
// TComponent: a named persistent object in an ownership tree. An owner frees the components it owns; a component
// can ask to be told when another one goes (FreeNotification); names are identifiers, unique among the components
// of one owner (compared without case), and name the owner's published field of the same name.
//
// Ownership: `new TButton(form)` gives the button to the form, which deletes it; deleting a component takes it out
// of its owner first. A component without owner belongs to whoever made it (hold it in a std::unique_ptr).

#include <functional>
#include <string>
#include <vector>

#include "rtl/Persistent.h"

namespace lx {

class TReader;
class TWriter;

enum TOperation { opInsert, opRemove };

LX_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
        csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateFlag>;

LX_ENUM(TComponentStyleFlag, csInheritable, csCheckPropAvail, csSubComponent, csTransient)
using TComponentStyle = TSet<TComponentStyleFlag>;

// True for a valid component name: a letter or "_", then letters, digits or "_" (ASCII only).
bool IsValidIdent(std::u16string_view name);

class TComponent : public TPersistent {
    LX_CLASS(TComponent, TPersistent)
public:
    // Inserts the new component into the owner's list (the owner's Notification sees it with opInsert while
    // only the TComponent part is constructed).
    explicit TComponent(TComponent* owner);
    // Marks itself destroying, tells the components that asked for free notification, frees its owned
    // components and leaves its owner. A class whose owned components must go before its own members are
    // destroyed calls Destroying() and DestroyComponents() at the start of its destructor.
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TComponent* Components(int index) const;
    // Position in the owner's list (-1 without owner); setting moves it there (clamped to the list).
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name (compared without case), or null; an empty name finds nothing.
    TComponent* FindComponent(std::u16string_view name) const;

    const std::u16string& Name() const { return name_; }
    // Raises EComponentError "'%s' is not a valid component name" or "A component named %s already exists".
    virtual void SetName(const std::u16string& name);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    TComponentStyle ComponentStyle() const { return style_; }
    // State changes made by readers, writers and designers.
    void IncludeState(TComponentStateFlag flag) { state_.Include(flag); }
    void ExcludeState(TComponentStateFlag flag) { state_.Exclude(flag); }
    // Designing, set on this component and (optionally) its owned components.
    void SetDesigning(bool designing, bool setChildren = true);
    void SetInline(bool value);
    // A sub-component is stored as part of the component that publishes it, not as a child.
    void SetSubComponent(bool value);

    // Takes over a component from its current owner (or none).
    void InsertComponent(TComponent& component);
    // Gives up a component without freeing it; the caller becomes responsible for it.
    void RemoveComponent(TComponent& component);
    // Frees every owned component, the last first.
    void DestroyComponents();
    // Sets csDestroying on this component and its owned components.
    void Destroying();

    // Asks to receive Notification(component, opRemove) when the component goes; mutual.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    std::u16string GetNamePath() const override { return name_; }

    // Stored forms. Children are the components stored inside this one (a form's controls and non-visual
    // components); the base has none.
    using TGetChildProc = std::function<void(TComponent& child)>;
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
    // The owner of components read as children of this one (null: the root) and their parent.
    virtual TComponent* GetChildOwner() { return nullptr; }
    virtual TComponent* GetChildParent() { return this; }
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* /*parent*/) {}
    virtual void SetChildOrder(TComponent& /*child*/, int /*order*/) {}
    // Reads this component's stored data; the base hands the step to the reader (TReader::ReadData), so a class
    // that must adjust around reading (suspend alignment, for example) overrides this and calls the base.
    virtual void ReadState(TReader& reader);
    // Writes this component (prefix, class, name, properties, children) through TWriter::WriteData.
    virtual void WriteState(TWriter& writer);

    // Loading finished for this component and the ones read with it: clears csLoading.
    virtual void Loaded();

protected:
    // Another component was inserted into or removed from this one, or a component that this one asked about
    // goes. The base forgets free notifications of a removed component and passes the call to every owned one.
    virtual void Notification(TComponent* component, TOperation operation);
    // Checks a rename of an owned component (or a new one with curName empty) before it happens.
    virtual void ValidateRename(TComponent* component, const std::u16string& curName, const std::u16string& newName);
    virtual void ValidateInsert(TComponent& /*component*/) {}
    virtual void ValidateContainer(TComponent& component);
    // Stores the new name without checks.
    void ChangeName(const std::u16string& name) { name_ = name; }

private:
    void Insert(TComponent& component);
    void Remove(TComponent& component);
    // Sets (or clears) the owner's published field named like this component.
    void SetReference(bool enable);

    TComponent* owner_ = nullptr;
    // Owned components; deleted by DestroyComponents (the object model's ownership rule).
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::u16string name_;
    std::intptr_t tag_ = 0;
    TComponentState state_;
    TComponentStyle style_ = {csInheritable};
};

}  // namespace lx
