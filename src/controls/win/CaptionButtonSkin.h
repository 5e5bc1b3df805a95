#pragma once
// TCaptionButtonSkin: how one caption button of a base form follows the skin. The portable TCaptionButton holds the
// button's place and state; this is its Win32 half: the button's own skin binding (from its SkinName), the part the
// form's skin item gives it (FormPart, used while SkinName is empty), its cross-fade between looks, and its painting.
//
//   skin.SetFormPart(item, partId);   // a skinned form, after applying its item: the part, visibility, enabling
//   skin.Paint(canvas);               // in the form's PaintNonClient, with the canvas of the paint pipeline

#include <memory>

#include "foundation/win/UniqueHandle.h"
#include "rtl/Object.h"
#include "skin/win/ControlSkinPart.h"
#include "skin/win/SkinFadeAnimator.h"

namespace lx {

class TBaseForm;
class TCanvas;
class TCaptionButton;
class TSkinItem;
class TSkinItemPart;

class TCaptionButtonSkin : public TObject {
    LX_CLASS(TCaptionButtonSkin, TObject)
public:
    TCaptionButtonSkin(TBaseForm& form, TCaptionButton& button);
    ~TCaptionButtonSkin() override;
    TCaptionButtonSkin(const TCaptionButtonSkin&) = delete;
    TCaptionButtonSkin& operator=(const TCaptionButtonSkin&) = delete;

    // The button's binding: its own "name(index)" resolved with the skin engine, or the form's part.
    TControlSkinPart& SkinPart() { return skinPart_; }
    TSkinItemPart* Part() const { return skinPart_.Part; }
    TSkinItemPart* FormPart() const { return formPart_; }
    // The form's skin item gives the button a part (ignored while the button has a SkinName of its own).
    void SetFormPart(TSkinItem* item, int partId);
    // The binding takes FormPart; the part decides visibility and enabling (none: hidden and disabled). Then the
    // form's frame is computed again.
    void ApplyPart();
    // After the button's SkinName was written: resolves it; a part places the button too.
    void SkinNameChanged();
    // Paints the button in its state into its rectangle; true when the skin painted it (false: the caller draws
    // its own look). The system-menu icon without a state of its own draws the form's icon.
    bool Paint(TCanvas& canvas);
    // Ends a running cross-fade (the caption turns active or inactive).
    void StopFade();
    // Draws the form's icon (a 16 x 16 copy made once) stretched into the button's rectangle.
    void DrawIcon(HDC dc);
    // The window's icon changed: the next drawing copies it again.
    void ForgetIcon() { iconCopy_.Reset(); }

private:
    void AnimatorChanged(TSkinAnimator* animator);
    bool IsSysMenuIcon() const;

    TBaseForm& form_;
    TCaptionButton& button_;
    TControlSkinPart skinPart_;
    TSkinItemPart* formPart_ = nullptr;
    std::unique_ptr<TSkinFadeAnimator> fade_;
    TIconHandle iconCopy_;
};

}  // namespace lx
