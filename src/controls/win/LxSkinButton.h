#pragma once
// TLxSkinButton: a windowless button that shows a caption and a glyph, laid out with margin, spacing, alignment
// and word wrap. It acts as a push button, a toggle (Exclusive) or one of a radio-like group (GroupIndex).
//
// Its face and glyph come from skin parts named by SkinName and GlyphSkinName ("Item(part)"), resolved against the
// global skin engine whenever a name is set, after loading and on every skin change. The state drawn follows the
// mouse and the Down latch; the normal and hot looks cross-fade. Without a face part the button draws its fallback
// look: the Glyph picture (grey while disabled), the caption and, with ThemedFrame, a standard push-button frame.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/ButtonLayout.h"
#include "controls/win/WindowlessProxy.h"
#include "skin/win/ControlSkinPart.h"
#include "skin/win/SkinFadeAnimator.h"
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
    std::u16string SkinName() const { return face_.GetName(); }
    void SetSkinName(const std::u16string& value);
    std::u16string GlyphSkinName() const { return glyphPart_.GetName(); }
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

    // Whether the face is stretched over the whole button (from the face part's fill mode) or drawn at its own
    // size, centred.
    bool StretchFace() const { return stretchFace_; }
    // The bindings of SkinName and GlyphSkinName.
    const TControlSkinPart& FacePart() const { return face_; }
    const TControlSkinPart& GlyphPart() const { return glyphPart_; }
    // Made on the first paint; null before.
    TControlSkinFadeAnimator* FadeAnimator() const { return fade_.get(); }

    // The window that gives the button the keyboard focus and a place in the accessible tree once it has a
    // parent (none while designing); owned by the button.
    TWindowlessProxy* KeyboardProxy() const { return proxy_.Get(); }

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;

    TSkinButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }
    // Pressed by the mouse or latched down.
    bool LooksPressed() const { return state_ == sbsDown || down_; }
    // Where glyph and caption go now (in client coordinates), with the caption measured on the button's canvas.
    TButtonContentPlaces ContentPlaces();

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CMVisibleChanged(TMessage& message) override;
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
    // Draws the face, or what stands for it without a face part, and leaves the caption's font on the canvas.
    void DrawFace(const TRect& client);
    void DrawGlyph(const TPoint& at, const TSize& size);
    TAccessibleFacts AccessibleFacts() const;
    void PaintContent();
    // The bindings resolved against the engine again, the button styled by their parts.
    void ResolveFace();
    void ResolveGlyph();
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

    TControlSkinPart face_;
    TControlSkinPart glyphPart_;
    std::unique_ptr<TControlSkinFadeAnimator> fade_;
    TWindowlessProxyHolder proxy_;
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
    bool stretchFace_ = false;
    bool transparent_ = true;
    bool themedFrame_ = false;
    bool exclusive_ = false;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

}  // namespace lx
