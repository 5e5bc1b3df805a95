/*
 * Paints a caption in a control without a window of its own and keeps an AutoSize label as large
 * as its text. A change of text, font, word wrap or accelerator display ends in AdjustBounds,
 * which lets DoDrawText measure on a borrowed screen device context and then sets the bounds.
 * Paint takes the same path on its own canvas and measures first when the text is not at the top.
 * DoDrawText settles the flags, the font and the shortening, and DrawLabelText puts out the
 * result.
 */
#include "ui/win/Label.h"

#include "ui/win/GdiObjects.h"
#include "ui/win/PublishedControl.h"

namespace lx {

LX_PUBLISHED(TCustomLabel) {
}

LX_PUBLISHED(TLabel) {
    // True matches the starting value of showAccelChar_; the two have to be changed together.
    PublishLabelProperties(c, true);
}

// Virtual calls made from here reach no further than TCustomLabel, so a descendant's DoDrawText or
// AdjustBounds is not used yet. Starting with csOpaque makes Transparent false.
TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

TLabel::TLabel(TComponent* owner) : TCustomLabel(owner) {
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

// Going back to epNone leaves AutoSize off.
void TCustomLabel::SetEllipsisPosition(TEllipsisPosition value) {
    if (ellipsisPosition_ == value) return;
    ellipsisPosition_ = value;
    // An ellipsis needs a fixed size to shorten the text to.
    if (value != epNone) TControl::SetAutoSize(false);
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    if (focusControl_ == value) return;
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = value;
    // Asks to be told when the control is freed, so that Notification can clear the pointer, which
    // does not own it.
    if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (showAccelChar_ == value) return;
    showAccelChar_ = value;
    Invalidate();
    // The size depends on this setting: "&Name" takes the width of four characters with prefixes
    // on and of five with them off.
    AdjustBounds();
}

// There is no field for this property; the csOpaque style bit holds it, inverted.
void TCustomLabel::SetTransparent(bool value) {
    if (Transparent() == value) return;
    SetControlStyle(value ? ControlStyle() - TControlStyle{csOpaque} : ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

bool TCustomLabel::AcceleratorsHidden() const {
    const TWinControl* parent = Parent();
    // Without a parent window there is no cue state to ask for, and underlines count as visible.
    if (!parent || !parent->HandleAllocated()) return false;
    const LRESULT state = SendMessageW(const_cast<TWinControl*>(parent)->Handle(), WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEACCEL) != 0;
}

void TCustomLabel::DoDrawText(TRect& rect, UINT flags) {
    std::u16string text = GetLabelText();
    const bool measuring = (flags & DT_CALCRECT) != 0;
    // An empty label still measures one line high.
    if (measuring && (text.empty() || (showAccelChar_ && text == u"&"))) text += u' ';
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    else if (!measuring && AcceleratorsHidden())
        flags |= DT_HIDEPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    if (ellipsisPosition_ != epNone && !AutoSize()) {
        flags &= ~static_cast<UINT>(DT_EXPANDTABS);
        flags |= ellipsisPosition_ == epPathEllipsis  ? DT_PATH_ELLIPSIS
                 : ellipsisPosition_ == epEndEllipsis ? DT_END_ELLIPSIS
                                                      : DT_WORD_ELLIPSIS;
        if (wordWrap_ && (ellipsisPosition_ == epEndEllipsis || ellipsisPosition_ == epWordEllipsis)) {
            // Wrapped text is cut at its last word until it fits the label's height with the "..." after it.
            std::u16string shortened = text;
            std::u16string drawn = text;
            for (;;) {
                TRect r = rect;
                r.Right -= canvas.TextWidth(u"...");
                canvas.DrawText(drawn, r,
                                (flags | DT_CALCRECT) & ~static_cast<UINT>(DT_END_ELLIPSIS | DT_WORD_ELLIPSIS));
                // Ends when the text fits, when one line is left, or when nothing remains. In the
                // last case the full text is drawn.
                if (r.Height() <= ClientHeight() || r.Height() <= Font()->Height() || shortened.empty()) break;
                const auto blank = shortened.find_last_of(u" \t");
                // Cuts from the last blank on, or one character when no blank is left: "one two"
                // becomes "one", then "on".
                shortened.erase(blank == std::u16string::npos ? shortened.size() - 1 : blank);
                drawn = shortened + u"...";
            }
            if (!shortened.empty()) text = drawn;
        }
    }
    DrawLabelText(text, rect, flags);
}

void TCustomLabel::DrawLabelText(const std::u16string& text, TRect& rect, UINT flags) {
    TCanvas& canvas = *Canvas();
    if (Enabled()) {
        canvas.DrawText(text, rect, flags);
        return;
    }
    const TColor color = canvas.Font().Color();
    // The highlight goes one pixel down and right, and first, so that the shadow-coloured text
    // lies over it.
    OffsetRect(rect, 1, 1);
    canvas.Font().SetColor(clBtnHighlight);
    canvas.DrawText(text, rect, flags);
    OffsetRect(rect, -1, -1);
    canvas.Font().SetColor(clBtnShadow);
    canvas.DrawText(text, rect, flags);
    canvas.Font().SetColor(color);
    if ((flags & DT_CALCRECT) != 0) {
        // Room for the shifted copy: text measured as 40 by 13 takes 41 by 14.
        rect.Right += 1;
        rect.Bottom += 1;
    }
}

void TCustomLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!Transparent()) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(ClientRect());
    }
    canvas.Brush().SetStyle(bsClear);
    TRect rect = ClientRect();
    UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0);
    flags |= alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
    if (layout_ != tlTop) {
        TRect measured = rect;
        DoDrawText(measured, flags | DT_CALCRECT);
        // With a height of 41 and text 13 high, the text moves down 28 for the bottom and 14 for
        // the centre.
        const int offset = layout_ == tlBottom ? Height() - measured.Bottom : (Height() - measured.Bottom) / 2;
        OffsetRect(rect, 0, offset);
    }
    DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds() {
    // Nothing is measured while properties are still being read; Loaded makes up for it
    // afterwards.
    if (!AutoSize() || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
    TRect rect = ClientRect();
    {
        // Measuring can happen outside painting, so the canvas borrows the screen's context. The
        // scope is declared second and therefore lets go of it before it is released.
        const TWindowDC screen = TWindowDC::Screen();
        TCanvasPaintScope scope(*Canvas(), screen.Get());
        DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    }
    int left = Left();
    TAlignment alignment = alignment_;
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    // Keeps the right edge: at left 10 and width 65, text 40 wide moves the left to 35, and the
    // edge stays at 75.
    if (alignment == taRightJustify) left += Width() - rect.Right;
    SetBounds(left, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& message) {
    if (message.Msg == CM_DIALOGCHAR) {
        CMDialogChar(message);
        return;
    }
    TGraphicControl::Dispatch(message);
}

void TCustomLabel::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    AdjustBounds();
}

// The result stays untouched unless the focus was really handed on, so an unused character is not
// consumed.
void TCustomLabel::CMDialogChar(TMessage& message) {
    if (focusControl_ && Enabled() && showAccelChar_ && IsAccel(static_cast<char16_t>(message.WParam), Caption()) &&
        focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.Result = 1;
    }
}

}  // namespace lx
