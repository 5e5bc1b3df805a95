// TBaseForm printing itself into a device context (WM_PRINT), as the system asks when it captures the window
// (AnimateWindow's fade, PrintWindow): the self-drawn frame, the client area and the windowed children, each at its
// place in the window, also while the window is hidden.

#include "controls/win/BaseForm.h"

#include "foundation/ScopeGuard.h"
#include "ui/win/GdiObjects.h"

namespace lx {

namespace {

// Taken from the flags when the default procedure prints the system's frame: it is asked for the frame alone, the
// rest is printed here. 0x100 and 0x200 are undocumented flags the system may pass along; they are kept from it too.
constexpr LPARAM kClientPrintFlags = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | 0x100 | 0x200;

// A windowed child prints itself at its place, within its own rectangle, and without its back buffer: the system
// reads what is painted into this DC.
void PrintChild(TWinControl& child, HDC dc, LPARAM flags) {
    const TSavedDC saved(dc);
    const bool doubleBuffered = child.DoubleBuffered();
    child.SetDoubleBuffered(false);
    const TAliveCheck alive = child.AliveCheck();
    const ScopeGuard restore([&] {
        if (alive) child.SetDoubleBuffered(doubleBuffered);
    });
    OffsetWindowOrgEx(dc, -child.Left(), -child.Top(), nullptr);
    IntersectClipRect(dc, 0, 0, child.Width(), child.Height());
    const auto wParam = reinterpret_cast<WPARAM>(dc);
    child.Perform(WM_PRINT, wParam, flags | PRF_NONCLIENT | PRF_ERASEBKGND);
}

}  // namespace

void TBaseForm::WMPrint(TMessage& message) {
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    if (!dc || !HandleAllocated()) {
        Inherited(message);
        return;
    }
    const HWND window = Handle();
    // Hidden children are never printed (the flag also goes on to each child's own printing).
    const LPARAM flags = message.LParam | PRF_CHECKVISIBLE;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    const bool invisible = (style & WS_VISIBLE) == 0;
    const bool doubleBuffered = DoubleBuffered();
    const bool layered = AlphaBlend() && (exStyle & WS_EX_LAYERED) != 0;

    SetDoubleBuffered(false);
    // Printed opaque; the layered attributes are given again afterwards (removing the style drops them).
    if (layered) SetWindowLongW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG>(WS_EX_LAYERED));
    // A hidden window prints too (AnimateWindow captures it before showing it). WS_VISIBLE set through
    // SetWindowLongW neither shows nor paints the window; it makes the default procedure and IsWindowVisible treat
    // the window and its shown children as shown, so that PRF_CHECKVISIBLE does not skip them.
    if (invisible) SetWindowLongW(window, GWL_STYLE, style | static_cast<LONG>(WS_VISIBLE));
    SetControlState(ControlState() + TControlState{csPaintCopy});
    message.Result = 1;
    const TAliveCheck alive = AliveCheck();
    // The caller's DC comes back with its own clipping and origin, whatever the printing left in it.
    const int savedDC = SaveDC(dc);
    const ScopeGuard restore([&] {
        RestoreDC(dc, savedDC);
        if (!alive) return;
        SetDoubleBuffered(doubleBuffered);
        SetControlState(ControlState() - TControlState{csPaintCopy});
        if (layered) {
            SetWindowLongW(window, GWL_EXSTYLE, exStyle);
            UpdateLayeredAttributes();
        }
        if (invisible) SetWindowLongW(window, GWL_STYLE, style);
    });

    // A shaped window: outside its region the image shows what the screen shows there.
    if (const HRGN shape = CreateWindowRegion()) {
        const TGdiObject<HRGN> region(shape);
        RECT bounds{};
        GetWindowRect(window, &bounds);
        const TWindowDC screen = TWindowDC::Screen();
        BitBlt(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, screen.Get(), bounds.left, bounds.top,
               SRCCOPY);
        ExtSelectClipRgn(dc, region.Get(), RGN_AND);
    }

    if ((flags & PRF_NONCLIENT) != 0) {
        if (SkinActive()) {
            DrawNonClient(dc, {0, 0, Width(), Height()}, true, false, &TBaseForm::PaintNonClient);
        } else {
            TMessage frame{WM_PRINT, message.WParam, flags & ~kClientPrintFlags, 0};
            Inherited(frame);
            if (!alive) return;
        }
        // The client paints in its own coordinates at its place in the window. Printed without the frame, the
        // client starts at the DC's origin, as the default procedure does.
        const TRect client = ClientRectInWindow();
        OffsetWindowOrgEx(dc, -client.Left, -client.Top, nullptr);
    }

    {
        const TSavedDC clientState(dc);
        // Within the client area: what the form paints there never covers the frame printed before.
        IntersectClipRect(dc, 0, 0, ClientWidth(), ClientHeight());
        if ((flags & PRF_ERASEBKGND) != 0) Perform(WM_ERASEBKGND, message.WParam, static_cast<LPARAM>(message.WParam));
        if (!alive) return;
        if ((flags & PRF_CLIENT) != 0) Perform(WM_PRINTCLIENT, message.WParam, flags);
        if (!alive) return;
    }

    if ((flags & PRF_CHILDREN) == 0) return;
    // In creation order, so that a later child prints over an earlier one; a child without a window has nothing
    // to print.
    for (int i = 0; i < ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(Controls(i));
        if (!child || !child->HandleAllocated() || !child->Visible()) continue;
        PrintChild(*child, dc, flags);
        if (!alive) return;
    }
}

void TBaseForm::WMPrintClient(TMessage& message) {
    if (message.Result == 1) {
        TForm::WMPrintClient(message);
        return;
    }
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    if (!dc) return;
    // The form's own paint handler, as for WM_PAINT with a DC; the DC is given back as it came.
    const TSavedDC saved(dc);
    TMessage paint{WM_PAINT, message.WParam, 0, 0};
    WMPaint(paint);
}

}  // namespace lx
