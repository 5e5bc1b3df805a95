#pragma once
// TLxSkinButton: a windowless button that shows a caption and a glyph, laid out with margin, spacing, alignment
// and word wrap. It acts as a push button, a toggle (Exclusive) or one of a radio-like group (GroupIndex).
//
// Its face and glyph come from skin parts named by SkinName and GlyphSkinName. Until the skin engine resolves
// names into parts, the button keeps the names and draws its fallback look: the Glyph picture, the caption and,
// with ThemedFrame, a standard push-button frame.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/ButtonLayout.h"
#include "ui/win/GraphicControl.h"
#include "ui/win/Picture.h"

namespace lx {

LX_ENUM(TSkinButtonState, sbsUp, sbsDisabled, sbsDown, sbsExclusive)

class TLxSkinButton : public TGraphicControl {
    LX_CLASS(TLxSkinButton, TGraphicControl)
public:
    explicit TLxSkinButton(TComponent* owner);
    ~TLxSkinButton() override;

    // A skin item reference "name(index)" for the face and for the glyph.
    const std::u16string& SkinName() const { return skinName_; }
    void SetSkinName(const std::u16string& value);
    const std::u16string& GlyphSkinName() const { return glyphSkinName_; }
    void SetGlyphSkinName(const std::u16string& value);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment value);
    TLxButtonLayout Layout() const { return layout_; }
    void SetLayout(TLxButtonLayout value);
    std::int32_t Spacing() const { return spacing_; }
    void SetSpacing(std::int32_t value);
    // Values below -1 are refused.
    std::int32_t Margin() const { return margin_; }
    void SetMargin(std::int32_t value);
    std::int32_t DownOffset() const { return downOffset_; }
    void SetDownOffset(std::int32_t value) { downOffset_ = value; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool ThemedFrame() const { return themedFrame_; }
    void SetThemedFrame(bool value);
    bool Exclusive() const { return exclusive_; }
    void SetExclusive(bool value) { exclusive_ = value; }
    std::int32_t GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(std::int32_t value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    // Latched down; becoming down releases the other down button of the group.
    bool Down() const { return down_; }
    void SetDown(bool value);

    // The glyph picture, or none once emptied; the button owns it.
    TPicture* Glyph() const { return glyph_.get(); }
    // A picture with a graphic is copied in; anything else removes the glyph.
    void SetGlyph(TPicture* value);

    TSkinButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }
    // Pressed by the mouse or latched down.
    bool LooksPressed() const { return state_ == sbsDown || down_; }
    // Where glyph and caption go now (in client coordinates), with the caption measured on the button's canvas.
    TButtonContentPlaces ContentPlaces();

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& message) override;
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;
    void CMSysColorChange(TMessage& message) override;

private:
    struct TContent {
        TSize Glyph;
        TSize Caption;
        UINT Format = 0;
        TButtonContentPlaces Places;
    };
    TContent LayOut();
    TSize GlyphSize() const;
    // Draws the caption into the rectangle, or measures it when the format has DT_CALCRECT.
    void DrawCaption(TRect& rect, UINT format);
    void DrawPushFrame(const TRect& rect);
    // Whether the look follows the mouse (only then do state changes repaint).
    bool LookFollowsMouse() const;
    void SetState(TSkinButtonState value);
    void SetMouseInControl(bool value);
    // Tells the other buttons of the group that this one went down.
    void AnnounceToGroup();
    void CMButtonPressed(TMessage& message);
    void CMDialogChar(TMessage& message);
    void GlyphChanged(TObject* sender);
    bool Inside(int x, int y) const;

    std::u16string skinName_;
    std::u16string glyphSkinName_;
    std::unique_ptr<TPicture> glyph_;
    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = taVerticalCenter;
    TLxButtonLayout layout_ = blGlyphLeft;
    std::int32_t spacing_ = 4;
    std::int32_t margin_ = 4;
    std::int32_t downOffset_ = 1;
    std::int32_t groupIndex_ = 0;
    TSkinButtonState state_ = sbsUp;
    bool wordWrap_ = false;
    bool stretch_ = true;
    bool transparent_ = true;
    bool themedFrame_ = false;
    bool exclusive_ = false;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

}  // namespace lx
