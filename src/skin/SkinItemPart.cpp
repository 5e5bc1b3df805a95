/*
 * Stores the settings and states of one part and picks the state to draw. GetState turns the
 * control's condition into a state number, then falls back to a derived disabled look or to the
 * normal state. The derived look is kept in disabledState_ until Assign drops it. Images are
 * looked up from the part to its item, and ApplyToControl pushes the stored settings to a control.
 */
#include "skin/SkinItemPart.h"

#include "rtl/Published.h"
#include "skin/SkinItem.h"
#include "skin/SkinnedControl.h"

namespace lx {

LX_PUBLISHED(TSkinItemPart) {
}

// The Id is the item's part count at this moment, so it matches the part's index only when the
// part is appended before another is made.
TSkinItemPart::TSkinItemPart(TSkinItem* item)
    : item_(item), id_(item ? item->PartCount() : 0), graphic_(item ? item->Engine() : nullptr, this) {
}

TSkinItemPart::~TSkinItemPart() = default;

void TSkinItemPart::Assign(const TPersistent* source) {
    const auto* part = dynamic_cast<const TSkinItemPart*>(source);
    if (!part) {
        inherited::Assign(source);
        return;
    }
    if (part == this) return;
    id_ = part->id_;
    name_ = part->name_;
    position_.Assign(&part->position_);
    font_.Assign(&part->font_);
    margins_.Assign(&part->margins_);
    padding_.Assign(&part->padding_);
    graphic_.Assign(&part->graphic_);
    shape_.Assign(&part->shape_);
    enabled_ = part->enabled_;
    visible_ = part->visible_;
    fillMode_ = part->fillMode_;
    transparentMode_ = part->transparentMode_;
    transparentColor_ = part->transparentColor_;
    langID_ = part->langID_;
    isEmpty_ = part->isEmpty_;

    // The disabled look is a copy of the old state 0; it would outlive the states it was made from.
    disabledState_.reset();
    std::vector<std::unique_ptr<TSkinItemState>> copies;
    copies.reserve(part->states_.size());
    for (const auto& state : part->states_) {
        // Each copy is built for this part, not for the one it is copied from.
        auto copy = std::make_unique<TSkinItemState>(this);
        copy->Assign(state.get());
        copies.push_back(std::move(copy));
    }
    // The old states are replaced only once every copy is made, so an exception while copying a
    // state leaves them in place.
    states_ = std::move(copies);
}

TSkinItemState* TSkinItemPart::States(int index) {
    return const_cast<TSkinItemState*>(static_cast<const TSkinItemPart*>(this)->States(index));
}

const TSkinItemState* TSkinItemPart::States(int index) const {
    if (index < 0 || index >= StateCount()) return nullptr;
    return states_[static_cast<std::size_t>(index)].get();
}

TSkinItemState& TSkinItemPart::AddState(std::unique_ptr<TSkinItemState> state) {
    states_.push_back(std::move(state));
    // From here on ApplyInheritance leaves the part alone.
    isEmpty_ = false;
    return *states_.back();
}

TSkinItemState* TSkinItemPart::GetState(bool enabled, bool hot, bool pressed, bool extra) {
    // The first condition that holds wins: a disabled control that is also hot and pressed still
    // asks for siDisabled.
    const int wanted = !enabled ? siDisabled : pressed ? siPressed : hot ? siHot : extra ? siExtra : siNormal;
    TSkinItemState* state = States(wanted);
    if (state && !state->IsEmpty()) return state;
    if (!enabled) {
        // Made on first need and reused afterwards; the count test ensures there is a normal state
        // to copy.
        if (!disabledState_ && StateCount() > 0) {
            auto derived = std::make_unique<TSkinItemState>(this);
            derived->Assign(States(siNormal));
            derived->SetIsDerived(true);
            disabledState_ = std::move(derived);
        }
        if (disabledState_) return disabledState_.get();
    }
    // An empty hot or pressed state is what the skin asks for: the control draws nothing in that condition.
    if (state) return state;
    // A part with just its normal state, asked while pressed, finds no siPressed state and ends
    // here; a part without states returns null.
    return States(siNormal);
}

TColor TSkinItemPart::PartColor() const {
    const TSkinItemState* normal = States(siNormal);
    return normal ? normal->Color() : clNone;
}

TSize TSkinItemPart::StateSize() const {
    const TSkinItemState* normal = States(siNormal);
    return normal ? TSize{normal->Width(), normal->Height()} : TSize{};
}

TSkinImageRef* TSkinItemPart::GetGraphic() {
    if (graphic_.IsSet()) return &graphic_;
    return item_ ? item_->GetGraphic() : nullptr;
}

void TSkinItemPart::ApplyToControl(ISkinnedControl* control) const {
    if (!control) return;
    position_.ApplyToControl(*control);
    const TColor color = PartColor();
    // clNone means the part sets no colour, so the control keeps its own.
    if (color != clNone) control->SetColor(color);
    // Only the off side is applied: an enabled or visible part does not switch a control back on
    // or show it.
    if (!enabled_) control->Disable();
    if (!visible_) control->Hide();
    font_.ApplyTo(control->Font());
}

}  // namespace lx
