#pragma once
// TSkinForm: the class every skinned form of the program descends from. It binds the form to a skin item of the
// global skin engine ("SkinForm" by default) and publishes the settings of the skinned frame, so that a form's
// design states them.

#include <memory>
#include <string>
#include <vector>

#include "controls/SkinFormShape.h"
#include "controls/win/BaseForm.h"

namespace lx {

class TSkinForm : public TBaseForm {
    LX_CLASS(TSkinForm, TBaseForm)
public:
    static constexpr char16_t kDefaultSkinName[] = u"SkinForm";

    explicit TSkinForm(TComponent* owner);
    ~TSkinForm() override;

    const std::u16string& SkinName() const { return skinName_; }
    void SetSkinName(const std::u16string& value) { skinName_ = value; }
    bool IsSkinNameStored() const { return skinName_ != kDefaultSkinName; }
    TSkinFormShape* FormShape() const { return formShape_.get(); }
    void SetFormShape(TSkinFormShape* value) { formShape_->Assign(value); }
    TExtendFrame* ExtendFrame() const { return extendFrame_.get(); }
    void SetExtendFrame(TExtendFrame* value) { extendFrame_->Assign(value); }
    // The frame is painted through the whole client area: as stored, or implied by the border style or the
    // extended frame.
    bool FullSkin() const;
    void SetFullSkin(bool value) { fullSkinFlag_ = value; }
    bool IsFullSkinStored() const { return fullSkinFlag_; }

    // Caption buttons are stored only when they carry a hint or a skin reference of their own.
    bool IsCloseButtonStored() const { return IsButtonStored(CloseButton()); }
    bool IsRestoreButtonStored() const { return IsButtonStored(RestoreButton()); }
    bool IsMaxButtonStored() const { return IsButtonStored(MaxButton()); }
    bool IsMinButtonStored() const { return IsButtonStored(MinButton()); }

    TNotifyEvent OnLoadSkin;

    // A skinned form takes its design from "<Class>.xfm" beside the executable, else in its "xforms" folder, and
    // only then from the stored design.
    std::vector<TDesignSource> DesignSources() override;

private:
    static bool IsButtonStored(const TCaptionButton* button) {
        return button->IsHintStored() || button->IsSkinNameStored();
    }

    std::u16string skinName_ = kDefaultSkinName;
    std::unique_ptr<TSkinFormShape> formShape_;
    std::unique_ptr<TExtendFrame> extendFrame_;
    bool fullSkinFlag_ = false;
};

}  // namespace lx
