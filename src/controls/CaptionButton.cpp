#include "controls/CaptionButton.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TCaptionButton) {
    c.Property(u"SkinName", &TCaptionButton::SkinName, &TCaptionButton::SetSkinName)
        .Stored(&TCaptionButton::IsSkinNameStored);
    c.Property(u"Hint", &TCaptionButton::Hint, &TCaptionButton::SetHint).Stored(&TCaptionButton::IsHintStored);
}

void TCaptionButton::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TCaptionButton*>(source)) {
        buttonRect_ = other->buttonRect_;
        sysCommand_ = other->sysCommand_;
        hitCode_ = other->hitCode_;
        OnClick = other->OnClick;
        enabled_ = other->enabled_;
        visible_ = other->visible_;
        skinName_ = other->skinName_;
        hint_ = other->hint_;
        return;
    }
    TPersistent::Assign(source);
}

void TCaptionButton::Change(bool& field, bool value) {
    if (field == value) return;
    field = value;
    OnStateChange(this);
}

}  // namespace lx
