/*
 * Switches a push button between the system's drawing and a skin face. ResolveFace looks the part
 * up and then has the button type worked out again; ButtonType answers owner-drawn while Skinned
 * holds, and the drawing requests come through Dispatch as CN_DRAWITEM and end in DrawFace. The
 * hover flag is kept in either look, but a change of it asks for a repaint only while the skin
 * draws.
 */
#include "controls/win/LxButton.h"

#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/Canvas.h"
#include "ui/win/Messages.h"
#include "ui/win/PublishedControl.h"

namespace lx {

LX_PUBLISHED(TLxButton) {
    c.Property(u"SkinName", &TLxButton::SkinName, &TLxButton::SetSkinName);
}

TLxButton::TLxButton(TComponent* owner) : TButton(owner) {
    face_.Init(this);
}

void TLxButton::SetSkinName(const std::u16string& value) {
    if (value == face_.GetName()) return;
    face_.SetName(value);
    // During loading the lookup waits for Loaded, which makes it anyway.
    if (!ComponentState().Contains(csLoading)) ResolveFace();
}

bool TLxButton::Skinned() const {
    // A part without states counts as no skin: owner-drawn, it would leave the button without a
    // face.
    return face_.HasPart() && face_.Part->StateCount() > 0;
}

void TLxButton::Loaded() {
    TButton::Loaded();
    ResolveFace();
}

void TLxButton::ResolveFace() {
    face_.Resolve();
    // After Resolve, because ButtonType reads the part just found.
    UpdateButtonType();
    Invalidate();
}

UINT TLxButton::ButtonType(bool asDefault) const {
    // An owner-drawn button has no default look of its own: DrawFace shows it.
    return Skinned() ? BS_OWNERDRAW : TButton::ButtonType(asDefault);
}

void TLxButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_SKINCHANGED:
            ResolveFace();
            return;
        case CN_DRAWITEM:
            DrawFace(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
            message.Result = TRUE;
            return;
        default:
            TButton::Dispatch(message);
    }
}

void TLxButton::CMFocusChanged(TMessage& message) {
    // Read before the inherited handler, which may change it.
    const bool wasActive = Active();
    TButton::CMFocusChanged(message);
    // The button Enter presses has a look of its own (the skin's state 4).
    if (Active() != wasActive && Skinned()) Invalidate();
}

void TLxButton::CMMouseEnter(TMessage& message) {
    TButton::CMMouseEnter(message);
    if (message.LParam != 0 || hot_) return;
    hot_ = true;
    if (Skinned()) Invalidate();
}

void TLxButton::CMMouseLeave(TMessage& message) {
    TButton::CMMouseLeave(message);
    if (message.LParam != 0 || !hot_) return;
    hot_ = false;
    if (Skinned()) Invalidate();
}

void TLxButton::DrawFace(const DRAWITEMSTRUCT& item) {
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    TSkinItemState* state = Skinned() ? face_.Part->GetState(enabled, hot_, pressed, Active()) : nullptr;
    TCanvas canvas;
    canvas.SetHandle(item.hDC);
    const TRect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    // The face's rounded corners show what lies below the button.
    DrawParentBackground(item.hDC);
    // The button's font goes first, since the state's font is laid over it.
    canvas.SetFont(*Font());
    if (state) {
        state->Font().ApplyTo(canvas.Font());
        Draw(state, canvas, rect);
    }
    TRect text = rect;
    // Both edges move, so the text keeps its size: 0,0,75,25 becomes 1,1,76,26.
    if (pressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
    // DT_HIDEPREFIX hides the underline but still takes the "&" as a prefix, so it is not printed.
    const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    canvas.Brush().SetStyle(bsClear);
    canvas.DrawText(Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | prefix);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
    // The DC belongs to the sender of the request, so the canvas lets go of it.
    canvas.SetHandle(nullptr);
}

}  // namespace lx
