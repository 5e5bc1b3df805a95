#pragma once
// TBaseForm: the form that skinned forms descend from. It owns what the skinned frame is made of: the non-client
// metrics, the six caption buttons, the size-keeping rule, and the window behaviours the skinned forms share
// (fade on show and hide, docking to a screen edge, an own task-bar button).
//
// Until the skinned frame is painted by the form itself, the window keeps the system's frame: these settings are
// read from the form's design and kept, and the system draws a standard frame.

#include <cstdint>
#include <memory>

#include "controls/CaptionButton.h"
#include "controls/NCMetrics.h"
#include "skin/SkinTypes.h"
#include "ui/win/Form.h"

namespace lx {

LX_ENUM(TAutoDockPos, dpNone, dpTop, dpLeft, dpRight, dpBottom)

class TBaseForm : public TForm {
    LX_CLASS(TBaseForm, TForm)
public:
    explicit TBaseForm(TComponent* owner);
    ~TBaseForm() override;

    TNCMetrics* NCMetrics() const { return ncMetrics_.get(); }
    // Assigns into the form's own metrics.
    void SetNCMetrics(TNCMetrics* value) { ncMetrics_->Assign(value); }

    TCaptionButton* SysMenuIcon() const { return sysMenuIcon_.get(); }
    void SetSysMenuIcon(TCaptionButton* value) { sysMenuIcon_->Assign(value); }
    TCaptionButton* MinButton() const { return minButton_.get(); }
    void SetMinButton(TCaptionButton* value) { minButton_->Assign(value); }
    TCaptionButton* MaxButton() const { return maxButton_.get(); }
    void SetMaxButton(TCaptionButton* value) { maxButton_->Assign(value); }
    TCaptionButton* RestoreButton() const { return restoreButton_.get(); }
    void SetRestoreButton(TCaptionButton* value) { restoreButton_->Assign(value); }
    TCaptionButton* CloseButton() const { return closeButton_.get(); }
    void SetCloseButton(TCaptionButton* value) { closeButton_->Assign(value); }
    TCaptionButton* CustomButton() const { return customButton_.get(); }
    void SetCustomButton(TCaptionButton* value) { customButton_->Assign(value); }

    bool SkinEnabled() const { return skinEnabled_; }
    void SetSkinEnabled(bool value) { skinEnabled_ = value; }
    TKeepingSizeType KeepingSize() const { return keepingSize_; }
    void SetKeepingSize(TKeepingSizeType value) { keepingSize_ = value; }
    bool ShowAnimate() const { return showAnimate_; }
    void SetShowAnimate(bool value) { showAnimate_ = value; }
    std::int32_t AnimateTime() const { return animateTime_; }
    void SetAnimateTime(std::int32_t value) { animateTime_ = value; }
    bool TaskIcon() const { return taskIcon_; }
    void SetTaskIcon(bool value) { taskIcon_ = value; }
    bool AutoDock() const { return autoDock_; }
    void SetAutoDock(bool value) { autoDock_ = value; }
    TAutoDockPos DockPos() const { return dockPos_; }
    void SetDockPos(TAutoDockPos value) { dockPos_ = value; }

    TNotifyEvent OnBeforeDock;
    TNotifyEvent OnAfterDock;

private:
    std::unique_ptr<TNCMetrics> ncMetrics_;
    std::unique_ptr<TCaptionButton> sysMenuIcon_;
    std::unique_ptr<TCaptionButton> minButton_;
    std::unique_ptr<TCaptionButton> maxButton_;
    std::unique_ptr<TCaptionButton> restoreButton_;
    std::unique_ptr<TCaptionButton> closeButton_;
    std::unique_ptr<TCaptionButton> customButton_;
    TKeepingSizeType keepingSize_ = kstUndefine;
    TAutoDockPos dockPos_ = dpNone;
    std::int32_t animateTime_ = 200;
    bool skinEnabled_ = false;
    bool showAnimate_ = true;
    bool taskIcon_ = false;
    bool autoDock_ = false;
};

}  // namespace lx
