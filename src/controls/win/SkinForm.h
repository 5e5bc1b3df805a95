#pragma once
// TSkinForm: the class every skinned form of the program descends from. It binds the form to a skin item of the
// global skin engine: the item named like the form's component (frmError) when that one makes the form skinned,
// else the item SkinName names ("SkinForm" by default), each completed by the item its InheritFrom names. From
// that item it takes the non-client metrics, the window shape, the extended frame, the size rule, the caption
// buttons' parts and the places of named child controls (SkinFormItem.h), and it paints the frame, the caption
// text and the caption buttons through the base form's paint hooks, continuing the frame picture under the client
// area where the extended frame or FullSkin asks for it. A skin change announced by the engine re-applies all of
// it, keeping the client size (or the window size, as KeepingSize says).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/SkinFormShape.h"
#include "controls/SkinPlainLook.h"
#include "controls/win/BaseForm.h"
#include "foundation/win/UniqueHandle.h"
#include "ui/Font.h"

namespace lx {

class TSkinItem;
class TSkinItemPart;

class TSkinForm : public TBaseForm {
    LX_CLASS(TSkinForm, TBaseForm)
public:
    static constexpr char16_t kDefaultSkinName[] = u"SkinForm";

    explicit TSkinForm(TComponent* owner);
    ~TSkinForm() override;

    // The applied item (the engine's), or null.
    TSkinItem* SkinItem() const { return skinItem_; }
    const std::u16string& SkinName() const { return skinName_; }
    // Outside loading, applies the item of that name at once; a form left without a skin turns clBtnFace.
    void SetSkinName(const std::u16string& value);
    bool IsSkinNameStored() const { return skinName_ != kDefaultSkinName; }
    TSkinFormShape* FormShape() const { return formShape_.get(); }
    void SetFormShape(TSkinFormShape* value) { formShape_->Assign(value); }
    TExtendFrame* ExtendFrame() const { return extendFrame_.get(); }
    void SetExtendFrame(TExtendFrame* value) { extendFrame_->Assign(value); }
    // The frame is painted through the whole client area: as stored, or implied by the border style or the
    // extended frame.
    bool FullSkin() const;
    void SetFullSkin(bool value);
    bool IsFullSkinStored() const { return fullSkinFlag_; }
    // The frame is painted into the client area at all: FullSkin, or a side of the extended frame not 0.
    bool SkinnedClient() const;
    // The part of the client area that keeps the form's own background (client coordinates, or window
    // coordinates when asked); empty when the frame covers it all.
    TRect PlainClientRect(bool inWindowCoords) const;

    // Width and Height are stored for a form that keeps its window size or scrolls; ClientWidth and ClientHeight
    // otherwise.
    bool StoresWindowSize() const;
    bool StoresClientSize() const { return !StoresWindowSize(); }
    // Before the window exists, a skinned form's client area is what the skin's frame leaves of its size (the
    // library's answer is the system frame's), so that a client size set then holds once the window is made.
    TRect ClientRect() const override;

    // Caption buttons are stored only when they carry a hint or a skin reference of their own.
    bool IsCloseButtonStored() const { return IsButtonStored(CloseButton()); }
    bool IsRestoreButtonStored() const { return IsButtonStored(RestoreButton()); }
    bool IsMaxButtonStored() const { return IsButtonStored(MaxButton()); }
    bool IsMinButtonStored() const { return IsButtonStored(MinButton()); }

    TNotifyEvent OnLoadSkin;

    // A skinned form takes its design from "<Class>.xfm" beside the executable, else in its "xforms" folder, and
    // only then from the stored design.
    std::vector<TDesignSource> DesignSources() override;

    // Chooses the item (the form's own, else SkinName's), applies it, fires OnLoadSkin, then the base form's part.
    void LoadSkin() override;
    // Applies the item of that name, completed by its InheritFrom item; false (nothing applied) when there is no
    // such item and onlyIfFound is set. Answers whether the form is skinned afterwards.
    bool ApplySkinByName(const std::u16string& name, bool onlyIfFound);

protected:
    // The skin's item applied to the form's settings, caption buttons and named controls; null clears what a
    // previous item set.
    virtual void ApplySkinItem(TSkinItem* item);
    // Paints part 0's state for the caption's activity over the whole window.
    virtual void PaintFrame();
    void PaintNonClient() override;
    const TSkinItemPos* CaptionButtonPosition(const TCaptionButton& button) const override;
    HRGN CreateWindowRegion() override;
    void UpdateWindowRegion(bool redraw) override;
    void Paint() override;
    // The window is made before it has a handle the frame could answer for: its frame is computed again at once.
    void CreateWnd() override;
    void WMEraseBkgnd(TMessage& message) override;
    void WMNCActivate(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    // CM_SKINCHANGED: the whole item again.
    virtual void CMSkinChanged(TMessage& message);

private:
    // The engine's listener: a skin change is told to the form and every control in it.
    void EngineSkinChanged(TObject* sender, int kind);
    void ShapeChanged(TObject* sender);
    void ExtendFrameChanged(TObject* sender);
    void PaintCaptionText();
    // Redraws the client area but for the plain rectangle.
    void InvalidateSkinnedClient();
    TSkinItemPart* FramePart() const;
    // Gives the form and its controls back the fonts and colours they had before skins styled them.
    void RestorePlainLooks();
    // Whether the window still has the region last given to it and that region equals this one.
    bool IsAppliedRegion(HRGN region);

    static bool IsButtonStored(const TCaptionButton* button) {
        return button->IsHintStored() || button->IsSkinNameStored();
    }

    std::u16string skinName_ = kDefaultSkinName;
    // The name the design or the program gave SkinName: the item to fall back on when the form's own item is
    // missing or unusable, also after SkinName took the form's name at an earlier skin.
    std::u16string fallbackSkinName_ = kDefaultSkinName;
    std::unique_ptr<TSkinFormShape> formShape_;
    std::unique_ptr<TExtendFrame> extendFrame_;
    bool fullSkinFlag_ = false;
    TSkinItem* skinItem_ = nullptr;
    // What the applied item changed of the form's (key "") and its named controls' fonts and colours, with the
    // values from before; given back before the next item is applied, or when the skin is lost.
    std::map<std::u16string, TSkinPlainLook> plainLooks_;
    bool hasRegion_ = false;
    // A copy of the region last given to the window (Wine hands back an equal shape in other rectangles).
    TGdiObject<HRGN> appliedRegion_;
    bool inUpdateRegion_ = false;
};

}  // namespace lx
