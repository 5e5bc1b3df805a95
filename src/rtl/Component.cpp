/*
 * Implements the ownership tree of named components and keeps three things in step with it: the
 * owner's list, the owner's published field of the component's name, and the mutual
 * free-notification lists. Inserting, removing and renaming run their checks first, then change
 * the links and fields. Notification carries insertions and removals down the tree, while free
 * notification links reach components elsewhere. Destruction marks the whole subtree first, then
 * informs the linked components, frees the owned ones and finally leaves the owner.
 */
#include "rtl/Component.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Published.h"
#include "rtl/Reader.h"
#include "rtl/Writer.h"

namespace lx {

LX_PUBLISHED(TComponent) {
    // Not stored as a property, because the writer puts the name ahead of the properties.
    c.Property(u"Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    c.Property(u"Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

bool IsValidIdent(std::u16string_view name) {
    auto alpha = [](char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_'; };
    // The empty test must come first, since name[0] needs a character. "Edit1" and "_x" pass;
    // "1Edit" and "" fail.
    if (name.empty() || !alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char16_t ch) { return alpha(ch) || (ch >= u'0' && ch <= u'9'); });
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(*this);
}

TComponent::~TComponent() {
    Destroying();
    // Tell the components that asked about this one; each answer may change the list.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        // Both sides of the link are cut before the call, so the other component no longer refers
        // to this one and the loop is sure to shrink.
        freeNotifies_.pop_back();
        auto& back = other->freeNotifies_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // Runs only when the component is deleted on its own; an owner's DestroyComponents has already
    // cleared owner_. Siblings hear of the removal through this call.
    if (owner_) owner_->RemoveComponent(*this);
    if (state_.Contains(csFixups)) RemoveFixupReferences(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) RaiseListError(SListIndexError, index);
    return components_[std::size_t(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int index) {
    if (!owner_) return;
    auto& list = owner_->components_;
    const int current = ComponentIndex();
    if (current < 0) return;
    // Out-of-range positions are clamped at both ends: in a list of three, 9 becomes 2 and -4
    // becomes 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::SetName(const std::u16string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name)) throw EComponentError(Format(SInvalidName, {name}));
    if (owner_)
        owner_->ValidateRename(this, name_, name);
    else
        ValidateRename(nullptr, name_, name);
    // The field is looked up by the current name, so the old field must be cleared before the name
    // changes and the new one set after.
    SetReference(false);
    ChangeName(name);
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* component, const std::u16string& curName, const std::u16string& newName) {
    // A change of case only, such as "edit1" to "Edit1", is let through, because the search would
    // find the component itself. A null component skips this test, which is why InsertComponent
    // searches for duplicates on its own.
    if (component && !SameText(curName, newName) && component->owner_ == this && FindComponent(newName))
        throw EComponentError(Format(SDuplicateName, {newName}));
    // While designing, the question also goes up the chain of owners. Their own duplicate test
    // doesn't apply, as they don't own the component directly, but their overrides can still
    // refuse.
    if (state_.Contains(csDesigning) && owner_) owner_->ValidateRename(component, curName, newName);
}

void TComponent::ValidateContainer(TComponent& component) {
    component.ValidateInsert(*this);
}

void TComponent::SetDesigning(bool designing, bool setChildren) {
    if (designing)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    if (setChildren)
        for (TComponent* c : components_) c->SetDesigning(designing, true);
}

void TComponent::SetInline(bool value) {
    if (value)
        state_.Include(csInline);
    else
        state_.Exclude(csInline);
}

void TComponent::SetSubComponent(bool value) {
    if (value)
        style_.Include(csSubComponent);
    else
        style_.Exclude(csSubComponent);
}

void TComponent::InsertComponent(TComponent& component) {
    if (component.owner_ == this) return;
    // All checks that can refuse come before the component leaves its old owner, so a refusal here
    // leaves it where it was.
    component.ValidateContainer(*this);
    ValidateRename(nullptr, u"", component.name_);
    if (FindComponent(component.name_)) throw EComponentError(Format(SDuplicateName, {component.name_}));
    if (component.owner_) component.owner_->RemoveComponent(component);
    // Must precede SetReference, which finds the field through owner_.
    Insert(component);
    component.SetReference(true);
    if (state_.Contains(csDesigning)) component.SetDesigning(true);
    Notification(&component, opInsert);
}

void TComponent::RemoveComponent(TComponent& component) {
    if (component.owner_ != this) return;
    ValidateRename(&component, component.name_, u"");
    // Sent while the component is still in the list, so it receives the call too. Clearing the
    // field also needs owner_, so Remove comes last.
    Notification(&component, opRemove);
    component.SetReference(false);
    Remove(component);
}

void TComponent::Insert(TComponent& component) {
    components_.push_back(&component);
    component.owner_ = this;
}

void TComponent::Remove(TComponent& component) {
    components_.erase(std::remove(components_.begin(), components_.end(), &component), components_.end());
    component.owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Unlinking first leaves owner_ null, so the destructor doesn't call back into
        // RemoveComponent and the remaining siblings get no notification. The last entry is read
        // afresh each round, as a destructor may remove others.
        Remove(*last);
        delete last;  // owned: the owner frees what it owns
    }
}

void TComponent::Destroying() {
    // Stops repeated walks: a component already marked has passed the mark to those it owned at
    // the time.
    if (state_.Contains(csDestroying)) return;
    state_.Include(csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Components of the same owner hear of each other's removal through the owner's notification.
    if (owner_ && component->owner_ == owner_) return;
    state_.Include(csFreeNotification);
    component->state_.Include(csFreeNotification);
    // Each side lists the other once, so whichever is destroyed first finds the other and removes
    // the link from both.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    auto& theirs = component->freeNotifies_;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // The link is dropped on any removal, even when the component only leaves its owner and lives
    // on.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // A notified component may free others of this owner: walk down and re-check the bounds each time.
    for (std::size_t i = components_.size(); i > 0; --i) {
        // With five owned components, if the call to the last one frees three, i drops to 4, is
        // cut to 2, and the next call goes to entry 1. If none are left, the test below ends the
        // loop before the index wraps around.
        if (i > components_.size()) i = components_.size();
        if (i == 0) break;
        components_[i - 1]->Notification(component, operation);
    }
}

void TComponent::GetChildren(const TGetChildProc& /*proc*/, TComponent* /*root*/) {
}

void TComponent::ReadState(TReader& reader) {
    reader.ReadData(*this);
}

void TComponent::WriteState(TWriter& writer) {
    writer.WriteData(*this);
}

void TComponent::Loaded() {
    // Overrides need to call this base version, or csLoading stays set.
    state_.Exclude(csLoading);
}

void TComponent::SetReference(bool enable) {
    // While the owner is being destroyed its own fields are gone already.
    if (!owner_ || owner_->state_.Contains(csDestroying)) return;
    // Having no field of that name is normal, and then nothing is stored. FindField searches
    // ancestor classes too, so a field published by a base form is also kept up to date.
    if (const TFieldInfo* field = owner_->ClassType()->FindField(name_))
        field->Assign(*owner_, enable ? this : nullptr);
}

}  // namespace lx
