/*
 * Paints a windowless button from a skin face, a glyph and a caption, and turns mouse presses into
 * clicks and down states. The mouse handlers change state_, down_ and mouseInControl_, and the
 * setters for the look ask for a repaint only when LookFollowsMouse says it would show. Paint
 * gives the same conditions to the fade animator; unless that draws a step itself, PaintContent
 * draws face, glyph and caption in this order, with the skin's fonts passed along on the shared
 * canvas. Buttons with the same GroupIndex reach each other through CM_BUTTONPRESSED, broadcast by
 * their parent.
 */
#include "controls/win/LxSkinButton.h"

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "controls/TextFitting.h"
#include "controls/win/VisibleCaption.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/UniqueHandle.h"
#include "imaging/win/GrayedDrawing.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/ControlText.h"
#include "ui/win/Icon.h"
#include "ui/win/Messages.h"
#include "ui/win/PublishedControl.h"
#include "ui/win/WinControl.h"

namespace lx {

LX_PUBLISHED(TLxSkinButton) {
    c.Property(u"SkinName", &TLxSkinButton::SkinName, &TLxSkinButton::SetSkinName);
    c.Property(u"GlyphSkinName", &TLxSkinButton::GlyphSkinName, &TLxSkinButton::SetGlyphSkinName);
    c.Property(u"Alignment", &TLxSkinButton::Alignment, &TLxSkinButton::SetAlignment).Default(taCenter);
    c.Property(u"VerticalAlignment", &TLxSkinButton::VerticalAlignment, &TLxSkinButton::SetVerticalAlignment)
        .Default(taVerticalCenter);
    c.Property(u"DownOffset", &TLxSkinButton::DownOffset, &TLxSkinButton::SetDownOffset).Default(1);
    c.Property(u"Exclusive", &TLxSkinButton::Exclusive, &TLxSkinButton::SetExclusive).Default(false);
    c.Property(u"Align", &TLxSkinButton::Align, &TLxSkinButton::SetAlign).Default(alNone);
    c.Property(u"AllowAllUp", &TLxSkinButton::AllowAllUp, &TLxSkinButton::SetAllowAllUp).Default(false);
    c.Property(u"Anchors", &TLxSkinButton::Anchors, &TLxSkinButton::SetAnchors).Default(kDefaultAnchors);
    c.Property(u"BiDiMode", &TLxSkinButton::BiDiMode, &TLxSkinButton::SetBiDiMode).Default(bdLeftToRight);
    c.Property(u"Constraints", &TLxSkinButton::Constraints, &TLxSkinButton::SetConstraints);
    c.Property(u"GroupIndex", &TLxSkinButton::GroupIndex, &TLxSkinButton::SetGroupIndex).Default(0);
    c.Property(u"Down", &TLxSkinButton::Down, &TLxSkinButton::SetDown).Default(false);
    c.Property(u"Caption", &TLxSkinButton::Caption, &TLxSkinButton::SetCaption);
    c.Property(u"Enabled", &TLxSkinButton::Enabled, &TLxSkinButton::SetEnabled).Default(true);
    c.Property(u"Font", &TLxSkinButton::Font, &TLxSkinButton::SetFont).Stored(&TControl::IsFontStored);
    c.Property(u"Layout", &TLxSkinButton::Layout, &TLxSkinButton::SetLayout).Default(blGlyphLeft);
    c.Property(u"Margin", &TLxSkinButton::Margin, &TLxSkinButton::SetMargin).Default(4);
    c.Property(u"Glyph", &TLxSkinButton::Glyph, &TLxSkinButton::SetGlyph);
    c.Property(u"ParentFont", &TLxSkinButton::ParentFont, &TLxSkinButton::SetParentFont).Default(true);
    c.Property(u"ParentShowHint", &TLxSkinButton::ParentShowHint, &TLxSkinButton::SetParentShowHint).Default(true);
    c.Property(u"ShowHint", &TLxSkinButton::ShowHint, &TLxSkinButton::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property(u"Spacing", &TLxSkinButton::Spacing, &TLxSkinButton::SetSpacing).Default(4);
    c.Property(u"Transparent", &TLxSkinButton::Transparent, &TLxSkinButton::SetTransparent).Default(true);
    c.Property(u"ThemedFrame", &TLxSkinButton::ThemedFrame, &TLxSkinButton::SetThemedFrame).Default(false);
    c.Property(u"WordWrap", &TLxSkinButton::WordWrap, &TLxSkinButton::SetWordWrap).Default(false);
    c.Property(u"Visible", &TLxSkinButton::Visible, &TLxSkinButton::SetVisible).Default(true);
    c.Property(u"Stretch", &TLxSkinButton::Stretch, &TLxSkinButton::SetStretch).Default(true);
    PublishMouseEvents(c);
}

TLxSkinButton::TLxSkinButton(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TPicture>()) {
    // Capturing the mouse keeps moves and the release coming after the pointer has left the
    // button; MouseMove and MouseUp need them to end a press.
    SetControlStyle(TControlStyle{csCaptureMouse});
    SetBounds(Left(), Top(), 75, 25);
    SetColor(clBtnFace);
    // Changes inside the picture reach the button only through this handler, which repaints it.
    glyph_->OnChange = TNotifyEvent::Of<&TLxSkinButton::GlyphChanged>(this);
    face_.Init(this);
    glyphPart_.Init(this);
}

TLxSkinButton::~TLxSkinButton() {
    // The proxy's window may still tell the button of a lost focus while it goes.
    Destroying();
    // Owned components go here, before the button's own members do.
    DestroyComponents();
}

void TLxSkinButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    // The facts are worked out at each call, so pressed and hot are reported as they are then. As
    // the function holds a bare this, it must not be called after the button's end.
    proxy_.SetParent(*this, [this] { return AccessibleFacts(); });
}

void TLxSkinButton::SetBounds(int left, int top, int width, int height) {
    TGraphicControl::SetBounds(left, top, width, height);
    proxy_.Sync();
}

void TLxSkinButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    proxy_.Notification(component, operation);
}

void TLxSkinButton::CMVisibleChanged(TMessage& message) {
    TGraphicControl::CMVisibleChanged(message);
    proxy_.Sync();
}

TAccessibleFacts TLxSkinButton::AccessibleFacts() const {
    // Without the hotkey mark: "&Save" is reported as "Save".
    TAccessibleFacts facts{StripHotkey(Caption()), ROLE_SYSTEM_PUSHBUTTON, 0, u"Press"};
    if (LooksPressed()) facts.State |= STATE_SYSTEM_PRESSED;
    if (mouseInControl_) facts.State |= STATE_SYSTEM_HOTTRACKED;
    return facts;
}

void TLxSkinButton::SetSkinName(const std::u16string& value) {
    // Setting the same name again is not skipped; it looks the part up anew.
    face_.SetName(value);
    ResolveFace();
}

void TLxSkinButton::SetGlyphSkinName(const std::u16string& value) {
    glyphPart_.SetName(value);
    ResolveGlyph();
}

// Binds the face and derives from it whether it is stretched and whether the parent must be drawn
// below. A fill mode other than the two tested leaves stretchFace_ as it was. The repaint comes
// from SetTransparent, which also replaces any value set for Transparent before.
void TLxSkinButton::ResolveFace() {
    face_.Resolve();
    if (face_.HasPart()) {
        face_.ApplyTo(*this);
        if (face_.Part->FillMode() == fmNone) stretchFace_ = false;
        if (face_.Part->FillMode() == fmStretch) stretchFace_ = true;
    }
    // A face that leaves pixels of the parent showing (no face, transparency, or a centred face smaller than the
    // button) needs the parent drawn under it.
    SetTransparent(!face_.HasPart() || face_.Part->HasTransparency() || !stretchFace_);
}

void TLxSkinButton::ResolveGlyph() {
    glyphPart_.Resolve();
    if (!glyphPart_.HasPart()) return;
    glyphPart_.ApplyTo(*this);
    if (glyphPart_.Part->FillMode() == fmNone) SetStretch(false);
    if (glyphPart_.Part->FillMode() == fmStretch) SetStretch(true);
    // Needed besides SetStretch, which does not repaint when its value stays the same.
    Invalidate();
}

// The form's properties are all read by now, so the values that the skin parts dictate win over
// the stored ones.
void TLxSkinButton::Loaded() {
    TGraphicControl::Loaded();
    ResolveFace();
    ResolveGlyph();
}

void TLxSkinButton::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TLxSkinButton::SetVerticalAlignment(TVerticalAlignment value) {
    if (verticalAlignment_ == value) return;
    verticalAlignment_ = value;
    Invalidate();
}

void TLxSkinButton::SetLayout(TLxButtonLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TLxSkinButton::SetSpacing(std::int32_t value) {
    if (spacing_ == value) return;
    spacing_ = value;
    Invalidate();
}

void TLxSkinButton::SetMargin(std::int32_t value) {
    // -1 is the lowest margin accepted; anything below is ignored and the old margin stays.
    if (margin_ == value || value < -1) return;
    margin_ = value;
    Invalidate();
}

void TLxSkinButton::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    Invalidate();
}

void TLxSkinButton::SetStretch(bool value) {
    if (stretch_ == value) return;
    stretch_ = value;
    Invalidate();
}

// Keeps csOpaque the opposite of transparent_: with it the parent need not draw below the button,
// without it the parent shows through. There is no early return for an equal value, so the style
// is brought in line and a repaint asked for on every call.
void TLxSkinButton::SetTransparent(bool value) {
    transparent_ = value;
    SetControlStyle(value ? ControlStyle() - TControlStyle{csOpaque} : ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TLxSkinButton::SetThemedFrame(bool value) {
    themedFrame_ = value;
    // Only without a face part does the frame show.
    if (!face_.HasPart()) Invalidate();
}

// The message carries the new index, so the buttons of the group just joined hear of it and those
// of the former group do not.
void TLxSkinButton::SetGroupIndex(std::int32_t value) {
    groupIndex_ = value;
    AnnounceToGroup();
}

// Others in the group take the value over in CMButtonPressed, so setting it on one button sets it
// for all of them.
void TLxSkinButton::SetAllowAllUp(bool value) {
    allowAllUp_ = value;
    AnnounceToGroup();
}

void TLxSkinButton::SetDown(bool value) {
    if (down_ == value) return;
    // Must be set before the group is told: the others read the sender's down_ and give way only
    // when it is true. Going up is not announced, since no other button has to change then.
    down_ = value;
    SetState(value ? sbsExclusive : sbsUp);
    if (value) AnnounceToGroup();
}

// Takes a copy of a picture that has content; null or an empty picture clears the glyph.
void TLxSkinButton::SetGlyph(TPicture* value) {
    if (value && value->Graphic() && !value->Graphic()->Empty()) {
        if (!glyph_) {
            glyph_ = std::make_unique<TPicture>();
            // A picture made anew has no handler yet; without one its later changes would not
            // repaint the button.
            glyph_->OnChange = TNotifyEvent::Of<&TLxSkinButton::GlyphChanged>(this);
        }
        glyph_->Assign(value);
        // No repaint here: Assign changes the picture, and that comes back as GlyphChanged.
        return;
    }
    // While designing, the picture object stays and is only emptied. At run time it is freed, so
    // code that reads glyph_ must test it for null first.
    if (ComponentState().Contains(csDesigning)) {
        if (glyph_) glyph_->SetGraphic(nullptr);
    } else {
        glyph_.reset();
    }
    Invalidate();
}

void TLxSkinButton::GlyphChanged(TObject*) {
    Invalidate();
}

void TLxSkinButton::AnnounceToGroup() {
    // Index 0 means no group, and without a parent there is nobody to tell.
    if (groupIndex_ == 0 || !Parent()) return;
    TMessage message{CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(message);
}

// Handles the announcement of another button. With A down and B and C up in group 2, pressing B
// makes A go up, while C only takes over AllowAllUp.
void TLxSkinButton::CMButtonPressed(TMessage& message) {
    if (static_cast<std::int32_t>(message.WParam) != groupIndex_) return;
    auto* sender = reinterpret_cast<TLxSkinButton*>(message.LParam);
    // The broadcast reaches its sender too; without this test a button going down would release
    // itself at once.
    if (!sender || sender == this) return;
    if (sender->down_ && down_) {
        down_ = false;
        SetState(sbsUp);
    }
    allowAllUp_ = sender->allowAllUp_;
}

// Whether hover and press change anything on screen. A part with one state looks the same in all
// conditions, so at least two are needed; the themed frame has hot and pressed looks of its own.
// The setters store their value either way and use this only to save repaints.
bool TLxSkinButton::LookFollowsMouse() const {
    if (!Enabled()) return false;
    if (!face_.HasPart() && themedFrame_) return true;
    return (face_.HasPart() && face_.Part->StateCount() > 1) ||
           (glyphPart_.HasPart() && glyphPart_.Part->StateCount() > 1);
}

void TLxSkinButton::SetState(TSkinButtonState value) {
    if (state_ == value) return;
    state_ = value;
    if (LookFollowsMouse()) Invalidate();
}

void TLxSkinButton::SetMouseInControl(bool value) {
    if (mouseInControl_ == value) return;
    mouseInControl_ = value;
    if (LookFollowsMouse()) Invalidate();
}

// On a button of 75 by 25, x may be 0 to 74 and y 0 to 25.
bool TLxSkinButton::Inside(int x, int y) const {
    // The row just below the client area counts as inside, as the mouse capture reports it there.
    return x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
}

void TLxSkinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    // A button that is down already keeps its exclusive state through the press; MouseUp decides
    // what becomes of it.
    if (!down_) SetState(sbsDown);
    dragging_ = true;
}

void TLxSkinButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    // Dragged off, a button that is not down pops up, and back inside it looks pressed again,
    // which shows whether a release would click. A button that is down does not change.
    SetState(down_ ? sbsExclusive : Inside(x, y) ? sbsDown : sbsUp);
}

void TLxSkinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    const bool inside = Inside(x, y);
    // A release counts only after a press that began here; a press while disabled, for example,
    // never set the flag.
    if (!dragging_) return;
    // Cleared before Click: a handler may run for long or open a dialog, and mouse moves in that
    // time must not count as dragging.
    dragging_ = false;
    // In a group a click can only put the button down; it goes up when another button of the group
    // goes down. Released outside, a button that was down takes its exclusive look back.
    if (exclusive_ && groupIndex_ != 0) {
        if (inside)
            SetDown(true);
        else if (down_)
            SetState(sbsExclusive);
    } else if (exclusive_) {
        // Without a group the button is a switch: each click inside turns it over.
        if (inside) SetDown(!down_);
    } else {
        // A plain button does not stay down after the release.
        down_ = false;
        SetState(sbsUp);
    }
    // Last, so that an OnClick handler finds the down state and the look already settled.
    if (inside) Click();
}

void TLxSkinButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_BUTTONPRESSED:
            CMButtonPressed(message);
            return;
        case CM_DIALOGCHAR:
            CMDialogChar(message);
            return;
        case CM_SKINCHANGED:
            TGraphicControl::Dispatch(message);
            // The parts bound so far come from the skin before the change, so both are looked up
            // again.
            ResolveFace();
            ResolveGlyph();
            return;
        default:
            TGraphicControl::Dispatch(message);
    }
}

void TLxSkinButton::CMDialogChar(TMessage& message) {
    const char16_t hotkey = GetHotkey(Caption());
    const auto pressed = static_cast<char16_t>(message.WParam);
    // Given a value whose high word is zero, CharUpperW takes it for one character and returns its
    // capital, not a string. The comparison thus ignores case: for "&Save" both s and S match.
    const bool matches = hotkey != 0 && CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(hotkey))) ==
                                            CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(pressed)));
    // A button that cannot be seen or used must leave the key to others; Visible alone is not
    // enough, as a parent may be hidden.
    if (matches && Enabled() && Visible() && Parent() && Parent()->Showing()) {
        Click();
        message.Result = 1;
        return;
    }
    // Goes to the base class by name; the button's own Dispatch would lead straight back here.
    TGraphicControl::Dispatch(message);
}

void TLxSkinButton::CMMouseEnter(TMessage& message) {
    TGraphicControl::CMMouseEnter(message);
    SetMouseInControl(true);
}

void TLxSkinButton::CMMouseLeave(TMessage& message) {
    TGraphicControl::CMMouseLeave(message);
    SetMouseInControl(false);
}

void TLxSkinButton::CMEnabledChanged(TMessage& message) {
    TGraphicControl::CMEnabledChanged(message);
    proxy_.Sync();
    // fade_ is made by the first Paint, so it may still be null.
    if (fade_) fade_->Reset();
    // Written directly and not through the setters: those skip the repaint while LookFollowsMouse
    // is false, as it is for a disabled button. The Invalidate below comes in every case.
    mouseInControl_ = false;
    if (!Enabled()) state_ = sbsDisabled;
    Invalidate();
}

void TLxSkinButton::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    if (fade_) fade_->Reset();
    Invalidate();
}

void TLxSkinButton::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    if (fade_) fade_->Reset();
    Invalidate();
}

void TLxSkinButton::CMSysColorChange(TMessage& message) {
    TGraphicControl::CMSysColorChange(message);
    Invalidate();
}

// The button's own picture counts before the glyph part, the same choice DrawGlyph makes; the two
// must agree, or the glyph would be placed by the size of the other one.
TSize TLxSkinButton::GlyphSize() const {
    if (!glyph_ || !glyph_->Graphic() || glyph_->Graphic()->Empty())
        return glyphPart_.HasPart() ? glyphPart_.Part->StateSize() : TSize{};
    const TGraphic& graphic = *glyph_->Graphic();
    if (const auto* icon = dynamic_cast<const TIcon*>(&graphic)) {
        const TIconInfo info(icon->Handle());
        if (!info) return {};
        BITMAP bitmap{};
        // A monochrome icon has no colour bitmap, so the mask is measured in its place. When the
        // icon cannot be read the size is empty.
        const bool known = GetObjectW(info.Color() ? info.Color() : info.Mask(), sizeof bitmap, &bitmap) != 0;
        return known ? TSize{bitmap.bmWidth, bitmap.bmHeight} : TSize{};
    }
    return {graphic.Width(), graphic.Height()};
}

// Measures with DT_CALCRECT, draws without it. The canvas needs its font before the call, as the
// text is fitted by that font.
void TLxSkinButton::DrawCaption(TRect& rect, UINT format) {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetStyle(bsClear);
    // Taken before any measuring: the height handed in is the room that wrapped text has to fit.
    const std::int32_t height = rect.Height();
    format = DrawTextBiDiModeFlags(format) & ~static_cast<UINT>(DT_EXPANDTABS);
    // Measured and drawn only as far as the button can show it.
    std::u16string text =
        VisibleCaption(canvas, Caption(), {ClientWidth(), ClientHeight()}, (format & DT_WORDBREAK) != 0);
    // An empty caption or a lone "&" gets a space, so that measuring still finds the height of a
    // line.
    if ((format & DT_CALCRECT) != 0 && (text.empty() || text == u"&")) text += u' ';
    if (wordWrap_) {
        const std::int32_t room = std::max(height, Font()->Height());
        text = FitByWords(text, room, [&](const std::u16string& candidate) {
            // A copy for each try, since measuring writes its result into the rectangle it is
            // given.
            TRect r = rect;
            canvas.DrawText(candidate, r, format | DT_CALCRECT);
            return r.Height();
        });
    }
    canvas.DrawText(text, rect, format);
}

// Works out the sizes of glyph and caption and leaves their places to PlaceButtonContent. The
// canvas must have a DC and the caption's font by now, so PaintContent draws the face, which may
// change the font, before calling this.
TLxSkinButton::TContent TLxSkinButton::LayOut() {
    TContent content;
    const std::int32_t offset = LooksPressed() ? downOffset_ : 0;
    content.Glyph = GlyphSize();
    content.Format = (wordWrap_ ? DT_WORDBREAK : 0) | DT_EXPANDTABS;
    content.Format |= alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
    content.Format |= verticalAlignment_ == taAlignTop      ? DT_TOP
                      : verticalAlignment_ == taAlignBottom ? DT_BOTTOM
                                                            : DT_VCENTER;
    if (!Caption().empty()) {
        TRect r = ClientRect();
        if (wordWrap_) {
            const bool beside = layout_ == blGlyphLeft || layout_ == blGlyphRight;
            // Wrapped text gets only what the glyph leaves: on a button 75 wide with a glyph of 16
            // and a spacing of 4, the lines break at 75 - 20 = 55. A missing glyph takes no
            // spacing either.
            if (beside && content.Glyph.cx != 0) r.Right -= content.Glyph.cx + spacing_;
            if (!beside && content.Glyph.cy != 0) r.Bottom -= content.Glyph.cy + spacing_;
        }
        DrawCaption(r, content.Format | DT_CALCRECT);
        // DT_CALCRECT has turned r from the room offered into the size the text takes.
        content.Caption = {r.Width(), r.Height()};
    }
    TButtonContent input;
    input.Button = {Width(), Height()};
    input.Glyph = content.Glyph;
    input.Caption = content.Caption;
    input.Spacing = spacing_;
    input.Margin = margin_;
    input.PressOffset = offset;
    input.Layout = layout_;
    input.Alignment = alignment_;
    input.VerticalAlignment = verticalAlignment_;
    content.Places = PlaceButtonContent(input);
    return content;
}

// The places outside of a paint: the canvas borrows the screen's DC for measuring. Only the
// button's own font is set here, without the fonts that skin states lay over it.
TButtonContentPlaces TLxSkinButton::ContentPlaces() {
    const TWindowDC screen = TWindowDC::Screen();
    TCanvasPaintScope scope(*Canvas(), screen.Get());
    Canvas()->SetFont(*Font());
    return LayOut().Places;
}

void TLxSkinButton::DrawPushFrame(const TRect& rect) {
    TCanvas& canvas = *Canvas();
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // A parent without a window yet gives null, which OpenThemeData accepts.
    const HWND window = Parent() && Parent()->HandleAllocated() ? Parent()->Handle() : nullptr;
    if (IsAppThemed()) {
        if (HTHEME theme = OpenThemeData(window, L"BUTTON")) {
            // The first match wins: a disabled button does not look pressed, and a pressed one
            // under the mouse does not look hot.
            const int state = !Enabled()        ? PBS_DISABLED
                              : LooksPressed()  ? PBS_PRESSED
                              : mouseInControl_ ? PBS_HOT
                                                : PBS_NORMAL;
            DrawThemeBackground(theme, canvas.Handle(), BP_PUSHBUTTON, state, &r, nullptr);
            CloseThemeData(theme);
            return;
        }
    }
    // The classic frame, for when theming is off or the theme has no data to open.
    DrawFrameControl(canvas.Handle(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | (LooksPressed() ? DFCS_PUSHED : 0));
}

void TLxSkinButton::Paint() {
    if (!fade_) {
        fade_ = std::make_unique<TControlSkinFadeAnimator>(this, true);
        // A button being designed shows every change at once.
        fade_->SetNoFade(ComponentState().Contains(csDesigning));
    }
    // The animator must know the conditions of this paint before BeginPaint decides whether to
    // draw a step of the fade.
    fade_->Update(Enabled(), mouseInControl_, LooksPressed(), false);
    if (!fade_->BeginPaint(*Canvas(), ClientRect())) return;  // the fade drew its step
    // A paint that fails leaves the canvas pointing at the screen again, and nothing half-drawn is shown.
    auto restore = ScopeGuard([this] { fade_->EndPaint(false); });
    PaintContent();
    // Dismissed before the regular end, so that the paint is ended once; an armed guard would end
    // it again when leaving.
    restore.Dismiss();
    fade_->EndPaint(true);
}

void TLxSkinButton::PaintContent() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    // Gives a button being designed an outline to find it by where it might show nothing else.
    if (ComponentState().Contains(csDesigning) && !themedFrame_ && (!glyphPart_.HasPart() || !transparent_)) {
        canvas.Pen().SetStyle(psDash);
        canvas.Pen().SetColor(clBlack);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(TRect{0, 0, Width(), Height()});
    }
    // Set anew at each paint: the skin states lay their fonts over the canvas font, and those of
    // the last paint must not remain.
    canvas.SetFont(*Font());
    DrawFace(client);

    // After the face, whose font counts in measuring the caption.
    TContent content = LayOut();
    // Before the caption, because the glyph's state may lend the caption its font.
    DrawGlyph(content.Places.Glyph, content.Glyph);
    TRect captionRect{content.Places.Caption.X, content.Places.Caption.Y, content.Places.Caption.X + content.Caption.cx,
                      content.Places.Caption.Y + content.Caption.cy};
    if (!Caption().empty()) DrawCaption(captionRect, content.Format);
    if (proxy_.ShowsFocusCue()) {
        // The system's dotted focus rectangle just inside the edge: drawn by inverting, it shows on any face.
        RECT cue{client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
        DrawFocusRect(canvas.Handle(), &cue);
    }
}

void TLxSkinButton::DrawFace(const TRect& client) {
    TCanvas& canvas = *Canvas();
    const bool pressed = LooksPressed();
    // The last argument, with which a default button asks for its own look, stays false here.
    TSkinItemState* face = face_.HasPart() ? face_.Part->GetState(Enabled(), mouseInControl_, pressed, false) : nullptr;
    if (face) {
        face_.UpdateAnimator(face, true);
        TRect rect = client;
        if (!stretchFace_) {
            // Centres the face at its own size: 21 wide on a button of 75 starts at (75 - 21) / 2
            // = 27. A face of 95 starts at -10 and hangs over equally on both sides.
            const int left = (Width() - face->Width()) / 2;
            const int top = (Height() - face->Height()) / 2;
            rect = TRect{left, top, left + face->Width(), top + face->Height()};
        }
        face->Font().ApplyTo(canvas.Font());
        Draw(face, canvas, rect, face_.FrameIndex());
        return;
    }
    // Without a face the glyph's state sets the font already here, so that LayOut measures with
    // it. Such a state also keeps the themed frame from being drawn.
    TSkinItemState* glyph =
        glyphPart_.HasPart() ? glyphPart_.Part->GetState(Enabled(), mouseInControl_, pressed, false) : nullptr;
    if (glyph)
        glyph->Font().ApplyTo(canvas.Font());
    else if (themedFrame_)
        DrawPushFrame(client);
}

// Draws the button's own picture or, without one, the glyph part's state for the current
// condition. A plain image has no disabled look, so it is drawn grayed within the size that
// GlyphSize found.
void TLxSkinButton::DrawGlyph(const TPoint& at, const TSize& size) {
    TCanvas& canvas = *Canvas();
    TSkinItemState* state =
        glyphPart_.HasPart() ? glyphPart_.Part->GetState(Enabled(), mouseInControl_, LooksPressed(), false) : nullptr;
    if (glyph_ && glyph_->Graphic() && !glyph_->Graphic()->Empty()) {
        TGraphic& graphic = *glyph_->Graphic();
        if (dynamic_cast<TIcon*>(&graphic)) {
            // Icons keep their own look; the glyph state only lends the caption its font.
            if (state) state->Font().ApplyTo(canvas.Font());
            canvas.Draw(at.X, at.Y, graphic);
        } else if (Enabled()) {
            canvas.Draw(at.X, at.Y, graphic);
        } else {
            DrawGraphicGrayed(canvas, &graphic, TRect{at.X, at.Y, at.X + size.cx, at.Y + size.cy});
        }
        return;
    }
    // Before the null test, so that the animator also learns when there is no state to show.
    glyphPart_.UpdateAnimator(state, true);
    if (!state) return;
    state->Font().ApplyTo(canvas.Font());
    DrawAt(state, canvas, at.X, at.Y, glyphPart_.FrameIndex());
}

}  // namespace lx
