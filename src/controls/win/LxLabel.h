#pragma once
// TLxLabel: the text label of the skinned forms. On top of the library label it can act as a hyperlink (hover
// colours, an underline rule, the hand cursor, opening its link through the shell), shows a second clickable text
// at its right edge (the trail label), shows its caption as hint when it has none, and shortens word-wrapped text
// with "..." so that it fits the label's height.

#include <cstdint>
#include <string>

#include "controls/win/WindowlessProxy.h"
#include "ui/win/Label.h"

namespace lx {

LX_ENUM(THyperLinkUnderlineType, hlNever, hlAlways, hlCover)

class TLxLabel : public TCustomLabel {
    LX_CLASS(TLxLabel, TCustomLabel)
public:
    static constexpr TColor kDefaultActiveFontColor = 204;         // 0x0000CC, a dark red
    static constexpr TColor kDefaultInactiveFontColor = 10027008;  // 0x990000, a dark blue
    static constexpr std::int32_t kDefaultTrailSpacing = 10;

    explicit TLxLabel(TComponent* owner);
    ~TLxLabel() override;

    // The window that gives the label a place in the accessible tree, and a link the keyboard focus, once it has
    // a parent (none while designing); owned by the label.
    TWindowlessProxy* KeyboardProxy() const { return proxy_.Get(); }
    // A hyperlink, or a label with an OnClick handler: it acts when clicked, so screen readers see a link.
    bool ActsAsLink() const { return isHyperLink_ || static_cast<bool>(OnClick); }

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;

    // The caption as set: the label's own copy, also when drawing shortens it.
    const std::u16string& CaptionText() const { return captionText_; }
    // The published caption is the label's own copy; setting it sets the control's text too (and so tells the
    // label to repaint and size itself).
    const std::u16string& Caption() const { return captionText_; }
    void SetCaption(const std::u16string& value);
    std::u16string GetLabelText() const override { return captionText_; }

    bool IsHyperLink() const { return isHyperLink_; }
    void SetIsHyperLink(bool value);
    THyperLinkUnderlineType UnderLineType() const { return underLineType_; }
    void SetUnderLineType(THyperLinkUnderlineType value);
    // The address a hyperlink opens; empty opens the caption.
    const std::u16string& HyperLink() const { return hyperLink_; }
    void SetHyperLink(const std::u16string& value);
    bool IsHyperLinkStored() const { return hyperLink_ != captionText_; }
    TColor ActiveFontColor() const { return activeFontColor_; }
    void SetActiveFontColor(TColor value);
    TColor InactiveFontColor() const { return inactiveFontColor_; }
    void SetInactiveFontColor(TColor value);
    const std::u16string& TrailLabel() const { return trailLabel_; }
    void SetTrailLabel(const std::u16string& value);
    std::int32_t TrailSpacing() const { return trailSpacing_; }
    void SetTrailSpacing(std::int32_t value);
    // The trail label's width when the label last drew it.
    std::int32_t TrailWidth() const { return trailWidth_; }

    bool MouseInControl() const { return mouseInControl_; }
    bool MouseOverTrail() const { return mouseOverTrail_; }

    // Only OnTrailLabelClick when the mouse is over the trail label; otherwise OnClick, and a hyperlink without
    // OnClick opens its link.
    void Click() override;

    TNotifyEvent OnTrailLabelClick;

protected:
    // Opens the text with the shell's "open" under the hourglass cursor; true when the shell accepted it.
    virtual bool OpenLink(const std::u16string& link) const;
    void DoDrawText(TRect& rect, UINT flags) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;
    void CMVisibleChanged(TMessage& message) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void CMTextChanged(TMessage& message) override;
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMHintShow(TMessage& message) override;

private:
    // The hover colour and underline rule of a hyperlink, applied to the canvas font.
    void ApplyHyperLinkLook(TFont& font, bool active) const;
    TAccessibleFacts AccessibleFacts() const;

    std::u16string captionText_;
    std::u16string hyperLink_;
    std::u16string trailLabel_;
    THyperLinkUnderlineType underLineType_ = hlCover;
    TColor activeFontColor_ = kDefaultActiveFontColor;
    TColor inactiveFontColor_ = kDefaultInactiveFontColor;
    std::int32_t trailSpacing_ = kDefaultTrailSpacing;
    std::int32_t trailWidth_ = 0;
    bool isHyperLink_ = false;
    bool mouseInControl_ = false;
    bool mouseOverTrail_ = false;
    TWindowlessProxyHolder proxy_;
};

// The two hand cursors of the program's resources ("ImageHandleDown", "ImageHandleUp"), loaded at start-up and
// destroyed at shutdown. Nothing draws with them; they are kept for forms that want a grabbing hand.
void LoadLabelCursors();
void FreeLabelCursors();
HCURSOR ImageHandleDownCursor();
HCURSOR ImageHandleUpCursor();

}  // namespace lx
