/*
 * Paints a container's bevels, border, background and caption from the outside in, each step
 * shrinking the rectangle left for the next. AdjustClientRect takes the same frame off the area
 * for aligned children, so FrameWidth and Paint must agree on what the frame consists of. Setters
 * that change the frame's thickness realign the children and repaint, those that concern only the
 * caption just repaint, and the border style needs a new window because it is a window style.
 */
#include "ui/win/Panel.h"

#include "ui/win/PublishedControl.h"

namespace lx {

LX_PUBLISHED(TCustomPanel) {
}

LX_PUBLISHED(TPanel) {
    PublishLayout(c);
    c.Property(u"Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
    c.Property(u"BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
    c.Property(u"BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
    c.Property(u"BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
    c.Property(u"BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
    c.Property(u"BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
    c.Property(u"Caption", &TPanel::Caption, &TPanel::SetCaption);
    PublishAppearance(c, clBtnFace, false);
    c.Property(u"DoubleBuffered", &TPanel::DoubleBuffered, &TPanel::SetDoubleBuffered).Default(false);
    c.Property(u"ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground).Default(true);
    c.Property(u"ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption).Default(true);
    c.Property(u"VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment)
        .Default(taVerticalCenter);
    PublishState(c);
    PublishFocus(c, false);
    PublishMouseEvents(c);
    c.Property(u"OnResize", &TPanel::OnResize, &TPanel::OnResize);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    // The csParentBackground style and the button-face colour set here correspond to the defaults
    // published above.
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable,
                     csParentBackground});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The system draws this edge outside the client area, so it is no part of FrameWidth.
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    // The panel repaints as a whole when it changes size: bevels and centred caption move.
    params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
}

void TCustomPanel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment value) {
    if (verticalAlignment_ == value) return;
    verticalAlignment_ = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (bevelInner_ == value) return;
    bevelInner_ = value;
    // A bevel that appears or disappears changes FrameWidth, so the aligned children have to move.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (bevelOuter_ == value) return;
    bevelOuter_ = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value) {
    // Widths below 1 are ignored without an error; a bevel is removed with bvNone instead.
    if (bevelWidth_ == value || value < 1) return;
    bevelWidth_ = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value) {
    // Zero is allowed and means no border; negative values are ignored.
    if (borderWidth_ == value || value < 0) return;
    borderWidth_ = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

void TCustomPanel::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    Invalidate();
}

// With a bevel width of 2, a border of 3 and both bevels on, the frame is 3 + 2 + 2 = 7 pixels.
// The default panel has only its outer bevel and gets 1.
int TCustomPanel::FrameWidth() const {
    int width = borderWidth_;
    if (bevelOuter_ != bvNone) width += bevelWidth_;
    if (bevelInner_ != bvNone) width += bevelWidth_;
    return width;
}

void TCustomPanel::AdjustClientRect(TRect& rect) {
    TCustomControl::AdjustClientRect(rect);
    const int frame = FrameWidth();
    InflateRect(rect, -frame, -frame);
}

// Draws nested one-pixel frames and leaves `rect` as the area inside them. A width of 0 draws
// nothing and keeps the rectangle.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas.Pen().SetWidth(1);
    for (int i = 0; i < width; ++i) {
        // Right and bottom lie just outside the rectangle, so the last pixels are one less: a
        // rectangle of 185 by 41 at the origin is framed at 184 and 40 and shrinks to 1, 1, 184,
        // 40.
        const int right = rect.Right - 1;
        const int bottom = rect.Bottom - 1;
        canvas.Pen().SetColor(topColor);
        canvas.MoveTo(rect.Left, bottom);
        canvas.LineTo(rect.Left, rect.Top);
        canvas.LineTo(right, rect.Top);
        canvas.Pen().SetColor(bottomColor);
        canvas.LineTo(right, bottom);
        // A line leaves out its end point, so it runs one pixel further to cover the lower left
        // corner, which thereby takes the bottom colour.
        canvas.LineTo(rect.Left - 1, bottom);
        InflateRect(rect, -1, -1);
    }
}

namespace {

// Light is taken to come from the top left: a lowered bevel is dark there and a raised one bright.
// The default case serves bvRaised, as Paint does not call this for bvNone.
void BevelColors(TBevelCut bevel, TColor face, TColor& top, TColor& bottom) {
    switch (bevel) {
        case bvLowered:
            top = clBtnShadow;
            bottom = clBtnHighlight;
            break;
        case bvSpace:
            top = bottom = face;
            break;
        default:
            top = clBtnHighlight;
            bottom = clBtnShadow;
            break;
    }
}

}  // namespace

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    TColor top = clNone;
    TColor bottom = clNone;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, Color(), top, bottom);
        Frame3D(canvas, rect, top, bottom, bevelWidth_);
    }
    // With the parent's background showing, the border only takes up space; otherwise it is
    // painted in the panel's colour.
    if (ParentBackground())
        InflateRect(rect, -borderWidth_, -borderWidth_);
    else
        Frame3D(canvas, rect, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, Color(), top, bottom);
        Frame3D(canvas, rect, top, bottom, bevelWidth_);
    }
    // Only what the frames left over is filled, so the bevels drawn before stay intact.
    if (!ParentBackground()) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(rect);
    }
    if (showCaption_ && !Caption().empty()) {
        canvas.Brush().SetStyle(bsClear);
        canvas.SetFont(*Font());
        // DT_SINGLELINE is required, since DrawText applies DT_VCENTER and DT_BOTTOM only to
        // single-line text.
        UINT flags = DT_EXPANDTABS | DT_SINGLELINE;
        flags |= alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
        flags |= verticalAlignment_ == taAlignTop      ? DT_TOP
                 : verticalAlignment_ == taAlignBottom ? DT_BOTTOM
                                                       : DT_VCENTER;
        // The rectangle has been shrunk by the frame, so the caption is aligned inside the bevels
        // and border.
        canvas.DrawText(Caption(), rect, DrawTextBiDiModeFlags(flags));
    }
}

void TCustomPanel::CMTextChanged(TMessage& message) {
    TCustomControl::CMTextChanged(message);
    // The caption is painted by Paint and not by the system, so a new text shows only after a
    // repaint.
    Invalidate();
}

}  // namespace lx
