#pragma once
// TSkinItemPart: one numbered part of a skin item (a window frame, a caption button, a scroll-bar arrow, a button
// face): its states, the state to draw for a control's condition, its image, position, font, margins, fill and
// transparency.

#include <memory>
#include <string>
#include <vector>

#include "rtl/IntegerIdents.h"
#include "rtl/Persistent.h"
#include "skin/SkinImageRef.h"
#include "skin/SkinItemPos.h"
#include "skin/SkinItemState.h"
#include "skin/SkinTypes.h"
#include "skin/SkinValues.h"
#include "ui/Geometry.h"

namespace lx {

class ISkinnedControl;
class TSkinItem;

class TSkinItemPart : public TPersistent {
    LX_CLASS(TSkinItemPart, TPersistent)
public:
    // A part of the item, numbered with the item's part count; the item adds it (TSkinItem::AddPart).
    explicit TSkinItemPart(TSkinItem* item);
    ~TSkinItemPart() override;

    // Copies Id, Name, Position, Font, Margins, Padding, Graphic, Shape, Enabled, Visible, FillMode,
    // TransparentMode, TransparentColor, LangID and IsEmpty, then replaces the states by copies of the source's.
    // KeepingSize and Opaque stay; the disabled look made from the old states is dropped.
    void Assign(const TPersistent* source) override;

    int StateCount() const { return static_cast<int>(states_.size()); }
    // The state of that number, or null outside 0..StateCount-1.
    TSkinItemState* States(int index);
    const TSkinItemState* States(int index) const;
    // Appends a state made for this part; the part has content from then on.
    TSkinItemState& AddState(std::unique_ptr<TSkinItemState> state);
    // The state to draw for a control's condition: disabled before pressed before hot before extra before normal.
    // A missing hot, pressed or extra state gives the normal state; a missing or empty disabled state gives a grey
    // copy of the normal state, made once; an empty hot, pressed or extra state is returned (it draws nothing).
    // Null when the part has no state.
    TSkinItemState* GetState(bool enabled, bool hot, bool pressed, bool extra);

    // Color of state 0, or clNone without states.
    TColor PartColor() const;
    // Width and height of state 0, or (0, 0) without states.
    TSize StateSize() const;
    // TransparentMode is tmMask or tmAlpha.
    bool HasTransparency() const { return transparentMode_ == tmMask || transparentMode_ == tmAlpha; }
    // The part's image reference when it names an image, else its item's (TSkinItem::GetGraphic), or null.
    TSkinImageRef* GetGraphic();
    // Configures a control as the part says: its place (Position), its colour (PartColor, when set), disabled
    // when the part is not Enabled, hidden when it is not Visible, and its font (Font). Nothing without a control.
    void ApplyToControl(ISkinnedControl* control) const;

    TSkinItem* Item() const { return item_; }
    // The widths of a skinned window frame.
    TBorderMargins& Margins() { return margins_; }
    const TBorderMargins& Margins() const { return margins_; }
    // The grey disabled look made by GetState, or null.
    TSkinItemState* DisabledState() const { return disabledState_.get(); }
    TSkinItemPos& Position() { return position_; }
    const TSkinItemPos& Position() const { return position_; }
    TSkinFont& Font() { return font_; }
    const TSkinFont& Font() const { return font_; }
    // The part number; numbers need not be unique or dense, lookups take the first part with a number.
    int Id() const { return id_; }
    void SetId(int value) { id_ = value; }
    // The form control this part configures, when it names one.
    const std::u16string& Name() const { return name_; }
    void SetName(const std::u16string& value) { name_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    TSkinFillMode FillMode() const { return fillMode_; }
    void SetFillMode(TSkinFillMode value) { fillMode_ = value; }
    TSkinTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TSkinTransparentMode value) { transparentMode_ = value; }
    // The colour that is transparent with tmMask; clFuchsia at first.
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor value) { transparentColor_ = value; }
    // Read from skins and kept; no lookup uses it (map lists choose parts by language).
    int LangID() const { return langID_; }
    void SetLangID(int value) { langID_ = value; }
    // The part has no content of its own; inheritance fills only such parts.
    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool value) { isEmpty_ = value; }
    // The part's own image, when it names one.
    TSkinImageRef& Graphic() { return graphic_; }
    const TSkinImageRef& Graphic() const { return graphic_; }
    TSkinControlShape& Shape() { return shape_; }
    const TSkinControlShape& Shape() const { return shape_; }
    // How far a form's skin frame reaches into its client area.
    TBorderMargins& Padding() { return padding_; }
    const TBorderMargins& Padding() const { return padding_; }
    TKeepingSizeType KeepingSize() const { return keepingSize_; }
    void SetKeepingSize(TKeepingSizeType value) { keepingSize_ = value; }
    // Drawn without transparency whatever TransparentMode says (a form's own frame).
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool value) { opaque_ = value; }

private:
    TSkinItem* item_;
    std::vector<std::unique_ptr<TSkinItemState>> states_;
    TBorderMargins margins_{true};
    std::unique_ptr<TSkinItemState> disabledState_;
    TSkinItemPos position_;
    TSkinFont font_;
    int id_;
    std::u16string name_;
    bool enabled_ = true;
    bool visible_ = true;
    TSkinFillMode fillMode_ = fmDefault;
    TSkinTransparentMode transparentMode_ = tmNone;
    TColor transparentColor_ = clFuchsia;
    int langID_ = 0;
    bool isEmpty_ = true;
    TSkinImageRef graphic_;
    TSkinControlShape shape_;
    TBorderMargins padding_{true};
    TKeepingSizeType keepingSize_ = kstUndefine;
    bool opaque_ = false;
};

}  // namespace lx
