/*
 * Measures and draws a caption with an optional second text at its right, and acts on clicks on
 * either. DoDrawText serves both passes and stores the trail's width, which MouseMove uses to tell
 * whether the pointer is over the trail. The mouse flags then choose the hover look in drawing and
 * the action in Click. Drawing, hint, link and accessible facts all read captionText_, which
 * CMTextChanged keeps in step with the control's text. Changes of parent, bounds, visibility,
 * enabled state and link role are passed on to proxy_.
 */
#include "controls/win/LxLabel.h"

#include <oleacc.h>

#include <algorithm>

#include "controls/TextFitting.h"
#include "controls/win/VisibleCaption.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/UniqueHandle.h"
#include "foundation/win/WideFileUtils.h"
#include "ui/win/Application.h"
#include "ui/win/PublishedControl.h"
#include "ui/win/Screen.h"

namespace lx {

LX_PUBLISHED(TLxLabel) {
    PublishLabelProperties(c, false);
    c.Property(u"BiDiMode", &TLxLabel::BiDiMode, &TLxLabel::SetBiDiMode).Default(bdLeftToRight);
    c.Property(u"TrailLabel", &TLxLabel::TrailLabel, &TLxLabel::SetTrailLabel);
    c.Property(u"TrailSpacing", &TLxLabel::TrailSpacing, &TLxLabel::SetTrailSpacing)
        .Default(TLxLabel::kDefaultTrailSpacing);
    c.Property(u"OnTrailLabelClick", &TLxLabel::OnTrailLabelClick, &TLxLabel::OnTrailLabelClick);
    c.Property(u"IsHyperLink", &TLxLabel::IsHyperLink, &TLxLabel::SetIsHyperLink).Default(false);
    c.Property(u"UnderLineType", &TLxLabel::UnderLineType, &TLxLabel::SetUnderLineType).Default(hlCover);
    // A link equal to the caption need not be stored: read back as empty, it makes a click open
    // the caption, which is the same text.
    c.Property(u"HyperLink", &TLxLabel::HyperLink, &TLxLabel::SetHyperLink).Stored(&TLxLabel::IsHyperLinkStored);
    c.Property(u"ActiveFontColor", &TLxLabel::ActiveFontColor, &TLxLabel::SetActiveFontColor)
        .Type(TypeInfoColor)
        .Default(TLxLabel::kDefaultActiveFontColor);
    c.Property(u"InactiveFontColor", &TLxLabel::InactiveFontColor, &TLxLabel::SetInactiveFontColor)
        .Type(TypeInfoColor)
        .Default(TLxLabel::kDefaultInactiveFontColor);
}

TLxLabel::TLxLabel(TComponent* owner) : TCustomLabel(owner) {
    SetShowAccelChar(false);
}

TLxLabel::~TLxLabel() {
    // The proxy's window may still tell the label of a lost focus while it goes.
    Destroying();
    // Called in the destructor's body, while the label's members still exist; by the time the base
    // destructor runs they are gone.
    DestroyComponents();
}

void TLxLabel::SetParent(TWinControl* parent) {
    TCustomLabel::SetParent(parent);
    // The proxy gets a function instead of ready facts, so its answers follow the caption and the
    // hover flag at the time of asking. The function holds a bare this and must not be called once
    // the label is gone.
    proxy_.SetParent(*this, [this] { return AccessibleFacts(); });
}

void TLxLabel::SetBounds(int left, int top, int width, int height) {
    TCustomLabel::SetBounds(left, top, width, height);
    // After the inherited call, so that the proxy finds the new bounds.
    proxy_.Sync();
}

void TLxLabel::Loaded() {
    TCustomLabel::Loaded();
    proxy_.Sync();  // the design may have given it OnClick
}

void TLxLabel::Notification(TComponent* component, TOperation operation) {
    TCustomLabel::Notification(component, operation);
    proxy_.Notification(component, operation);
}

void TLxLabel::CMVisibleChanged(TMessage& message) {
    TCustomLabel::CMVisibleChanged(message);
    proxy_.Sync();
}

TAccessibleFacts TLxLabel::AccessibleFacts() const {
    if (!ActsAsLink()) return {captionText_, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, u"", false};
    TAccessibleFacts facts{captionText_, ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED, u"Jump", true};
    if (mouseInControl_) facts.State |= STATE_SYSTEM_HOTTRACKED;
    return facts;
}

void TLxLabel::Paint() {
    TCustomLabel::Paint();
    // Drawn after the text, so the cue lies on top of it.
    if (!proxy_.ShowsFocusCue()) return;
    // The system's dotted focus rectangle around the link: drawn by inverting, it shows on any background.
    const TRect client = ClientRect();
    RECT cue{client.Left, client.Top, client.Right, client.Bottom};
    DrawFocusRect(Canvas()->Handle(), &cue);
}

void TLxLabel::SetCaption(const std::u16string& value) {
    if (value == captionText_) return;
    // Set before SetText as well, because the sizing and repainting it sets off read captionText_
    // and not the control's text.
    captionText_ = value;
    SetText(value);
    // The text-changed handling copies the control's text back; the value as given is what counts.
    captionText_ = value;
}

void TLxLabel::CMTextChanged(TMessage& message) {
    TCustomLabel::CMTextChanged(message);
    // Brings the copy up to date when the text changes by another way than SetCaption.
    captionText_ = Text();
}

void TLxLabel::SetIsHyperLink(bool value) {
    if (isHyperLink_ == value) return;
    isHyperLink_ = value;
    // The flag must be set by now: ActsAsLink reads it, and with it the role the proxy reports
    // changes.
    proxy_.Sync();
    SetCursor(value ? crHandPoint : crDefault);
    Invalidate();
}

void TLxLabel::SetUnderLineType(THyperLinkUnderlineType value) {
    underLineType_ = value;
    if (isHyperLink_) Invalidate();
}

void TLxLabel::SetHyperLink(const std::u16string& value) {
    if (hyperLink_ == value) return;
    hyperLink_ = value;
    Invalidate();
}

void TLxLabel::SetActiveFontColor(TColor value) {
    activeFontColor_ = value;
    // The active colour shows only under the mouse; otherwise the new value waits for the next
    // hover.
    if (mouseInControl_) Invalidate();
}

void TLxLabel::SetInactiveFontColor(TColor value) {
    inactiveFontColor_ = value;
    if (!mouseInControl_) Invalidate();
}

void TLxLabel::SetTrailLabel(const std::u16string& value) {
    if (trailLabel_ == value) return;
    trailLabel_ = value;
    Invalidate();
    // The trail counts in the measured width, so a label that sizes itself has to be measured
    // again.
    AdjustBounds();
}

void TLxLabel::SetTrailSpacing(std::int32_t value) {
    if (trailSpacing_ == value) return;
    trailSpacing_ = value;
    Invalidate();
    AdjustBounds();
}

void TLxLabel::CMMouseEnter(TMessage& message) {
    TCustomLabel::CMMouseEnter(message);
    mouseInControl_ = true;
    if (isHyperLink_) Invalidate();
}

void TLxLabel::CMMouseLeave(TMessage& message) {
    TCustomLabel::CMMouseLeave(message);
    mouseInControl_ = false;
    // The pointer has left the whole label, so the trail cannot be under it either; a flag left
    // set would keep the trail's hover look and send a later Click to the trail's handler.
    mouseOverTrail_ = false;
    if (isHyperLink_) Invalidate();
}

void TLxLabel::MouseMove(TShiftState shift, int x, int y) {
    TCustomLabel::MouseMove(shift, x, y);
    TRect trail = ClientRect();
    // The trail is the strip at the right edge: with a client width of 200 and a trail of 40 it
    // runs from 160 to 200. The spacing to its left belongs to the caption. Until a trail has been
    // measured the width is 0 and the strip holds no point.
    trail.Left = trail.Right - trailWidth_;
    const bool over = PtInRect(trail, Point(x, y));
    if (over == mouseOverTrail_) return;
    mouseOverTrail_ = over;
    Invalidate();
}

void TLxLabel::CMEnabledChanged(TMessage& message) {
    TCustomLabel::CMEnabledChanged(message);
    proxy_.Sync();
    AdjustBounds();
}

void TLxLabel::CMHintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    // A hint text of its own, or a request for another control, goes the inherited way; the
    // caption fills in only for an empty hint.
    if (!info || info->HintControl != this || !info->HintStr.empty()) {
        TCustomLabel::CMHintShow(message);
        return;
    }
    info->HintStr = captionText_;
    message.Result = 0;
}

void TLxLabel::Click() {
    if (OnTrailLabelClick && mouseOverTrail_) {
        OnTrailLabelClick(this);
        return;
    }
    // Decided before the inherited call: if an OnClick handler cleared OnClick while running, a
    // later test would open the link with the same click.
    const bool opensLink = isHyperLink_ && !OnClick;
    TCustomLabel::Click();
    if (!opensLink) return;
    const std::u16string& link = !hyperLink_.empty() ? hyperLink_ : captionText_;
    // With link and caption both empty there is nothing to open.
    if (!link.empty()) OpenLink(link);
}

bool TLxLabel::OpenLink(const std::u16string& link) const {
    TScreen& screen = Screen();
    const TCursor previous = screen.Cursor();
    screen.SetCursor(crHourGlass);
    // The guard puts the former cursor back on an exception too.
    const ScopeGuard restoreCursor([&] { screen.SetCursor(previous); });
    // ShellExecute reports success by a value above 32; lower ones are error codes.
    return WideShellExecute(nullptr, u"open", link, {}, {}, SW_SHOW) > 32;
}

void TLxLabel::ApplyHyperLinkLook(TFont& font, bool active) const {
    // A disabled link keeps the plain font, so it does not look clickable.
    if (!isHyperLink_ || !Enabled()) return;
    const TColor color = active ? activeFontColor_ : inactiveFontColor_;
    // clNone stands for no colour of its own: the font's colour stays.
    if (color != clNone) font.SetColor(color);
    TFontStyles style = font.Style();
    switch (underLineType_) {
        case hlNever:
            style.Exclude(fsUnderline);
            break;
        case hlAlways:
            style.Include(fsUnderline);
            break;
        case hlCover:
            if (active)
                style.Include(fsUnderline);
            else
                style.Exclude(fsUnderline);
            break;
        default:
            return;
    }
    font.SetStyle(style);
}

// With DT_CALCRECT rect comes back as the size needed, otherwise the texts are drawn in it. For a
// caption 100 wide, a trail of 40 and a spacing of 10, measuring gives 100 + 50 = 150. Drawing in
// 150 narrows the caption to 100, puts the trail at 110 to 150 and widens rect to 150 again.
void TLxLabel::DoDrawText(TRect& rect, UINT flags) {
    const bool measuring = (flags & DT_CALCRECT) != 0;
    if (!ShowAccelChar()) flags |= DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);

    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    // Over the trail the caption drops its hover look, since a click there may go to the trail's
    // handler.
    ApplyHyperLinkLook(canvas.Font(), mouseInControl_ && !mouseOverTrail_);
    // Measured and drawn only as far as the label can show it; a label that sizes itself may grow to the limit.
    const bool wrap = (flags & DT_WORDBREAK) != 0;
    // Wrapped text keeps the client width, where its lines break, and only its height is free;
    // unwrapped text is free both ways.
    const TSize room = AutoSize() ? TSize{wrap ? ClientWidth() : kMaxCaptionExtent, kMaxCaptionExtent}
                                  : TSize{ClientWidth(), ClientHeight()};
    std::u16string text = VisibleCaption(canvas, captionText_, room, wrap);
    // A space stands in for an empty caption, so that it measures as one line and not as nothing.
    if (measuring && (text.empty() || (ShowAccelChar() && text == u"&"))) text += u' ';

    if (EllipsisPosition() != epNone && !AutoSize()) {
        // DrawText does not allow tab expansion together with the ellipsis flags.
        flags &= ~static_cast<UINT>(DT_EXPANDTABS);
        flags |= EllipsisPosition() == epPathEllipsis  ? DT_PATH_ELLIPSIS
                 : EllipsisPosition() == epEndEllipsis ? DT_END_ELLIPSIS
                                                       : DT_WORD_ELLIPSIS;
        if (WordWrap() && (EllipsisPosition() == epEndEllipsis || EllipsisPosition() == epWordEllipsis)) {
            const std::int32_t room = std::max(ClientHeight(), Font()->Height());
            TRect narrowed = rect;
            // Leaves room for the dots while the lines are fitted.
            narrowed.Right -= canvas.TextWidth(u"...");
            text = FitWithEllipsis(text, room, [&](const std::u16string& candidate) {
                // DT_CALCRECT overwrites the rectangle, so each candidate is measured in a fresh
                // copy; a shared one would carry the last result into the next.
                TRect r = narrowed;
                canvas.DrawText(candidate, r, flags | DT_CALCRECT);
                return r.Height();
            });
        }
    }
    const UINT trailFlags = flags;

    UINT captionFlags = flags;
    if (!trailLabel_.empty()) {
        trailWidth_ = canvas.TextExtent(trailLabel_).cx;
        if (!measuring) {
            rect.Right -= trailWidth_ + trailSpacing_;
            // A caption too wide for what the trail leaves ends in dots even when no ellipsis was
            // chosen; the trail keeps its own flags.
            if (EllipsisPosition() == epNone && canvas.TextWidth(text) > rect.Width()) captionFlags |= DT_END_ELLIPSIS;
        }
    }
    DrawLabelText(text, rect, captionFlags);

    if (!trailLabel_.empty()) {
        // The canvas font still has the caption's look, so the trail's colour and underline are
        // chosen anew.
        ApplyHyperLinkLook(canvas.Font(), mouseOverTrail_);
        if (!measuring) {
            TRect trail{rect.Right + trailSpacing_, rect.Top, rect.Right + trailSpacing_ + trailWidth_, rect.Bottom};
            DrawLabelText(trailLabel_, trail, trailFlags);
        }
        rect.Right += trailWidth_ + trailSpacing_;
    }
}

namespace {

// Owns the two label cursors between start-up and shutdown.
struct TLabelCursors {
    TCursorHandle Down;
    TCursorHandle Up;
};

// Built on first use; the accessors may be called before the cursors are loaded.
TLabelCursors& LabelCursors() {
    static TLabelCursors cursors;
    return cursors;
}

}  // namespace

// LoadImageW returns null when the resource is not there, so a failed load leaves that cursor null
// and raises no error.
void LoadLabelCursors() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Not shared: loaded as our own copies, so that shutdown may destroy them.
    LabelCursors().Down.Reset(
        static_cast<HCURSOR>(LoadImageW(instance, L"ImageHandleDown", IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
    LabelCursors().Up.Reset(
        static_cast<HCURSOR>(LoadImageW(instance, L"ImageHandleUp", IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
}

void FreeLabelCursors() {
    LabelCursors().Down.Reset();
    LabelCursors().Up.Reset();
}

// The holder keeps ownership: callers must not destroy the cursor or use it after
// FreeLabelCursors.
HCURSOR ImageHandleDownCursor() {
    return LabelCursors().Down.Get();
}

HCURSOR ImageHandleUpCursor() {
    return LabelCursors().Up.Get();
}

}  // namespace lx
