#pragma once
// TNCScrollBar draws a window's standard scroll bars (WS_HSCROLL, WS_VSCROLL) and the size grip between them from
// the skin items "ScrollBar" and "SizeGrid", and handles the mouse on them in place of the system: line and page
// steps repeated on a timer, the thumb dragged by its own modal loop (SB_THUMBTRACK, then SB_THUMBPOSITION and
// SB_ENDSCROLL), and the grip resizing the window by its own modal loop. The scroll state stays with the system
// (GetScrollInfo); the window still gets its ordinary WM_HSCROLL/WM_VSCROLL.
//
// Two ways in front of a window's messages:
//   - AttachToWindow(hwnd): any window, also a native control (a list box, an edit), is subclassed;
//   - AttachToControl(control): a library control's WindowProc is taken over.
// An owner that routes its messages itself (the skinned base form) calls HandleMessage for each message and, when
// it answers true, its own default handling and then AfterMessage. The non-client messages that matter are
// WM_NCPAINT (the system paints the frame without the bars, then the skin paints them), WM_NCMOUSEMOVE and
// WM_NCLBUTTONDOWN/-DBLCLK/-UP with the system's HTHSCROLL/HTVSCROLL hit codes (so WM_NCHITTEST and WM_NCCALCSIZE
// stay the system's: the bars lie where the system puts them), WM_TIMER, WM_HSCROLL/WM_VSCROLL and the leave
// notifications. The window carries the property of the scroll hooks (ScrollHooks.h) pointing at HookRecord().

#include <string>

#include "controls/ScrollBarGeometry.h"
#include "controls/win/ScrollHooks.h"
#include "foundation/win/Win32.h"
#include "rtl/Liveness.h"
#include "rtl/Persistent.h"
#include "rtl/win/GuiThread.h"
#include "ui/win/Messages.h"

namespace lx {

class TLxSkinEngine;
class TSkinItem;
class TWinControl;

class TNCScrollBar : public TPersistent {
    LX_CLASS(TNCScrollBar, TPersistent)
public:
    // engine null: the global skin engine.
    explicit TNCScrollBar(TLxSkinEngine* engine = nullptr);
    ~TNCScrollBar() override;
    TNCScrollBar(const TNCScrollBar&) = delete;
    TNCScrollBar& operator=(const TNCScrollBar&) = delete;

    void Assign(const TPersistent* source) override;

    // Part codes of HotPart and PressedPart.
    enum : int { kNoPart, kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kHorzThumb, kVertThumb };

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool AddSizeGrid() const { return addSizeGrid_; }
    void SetAddSizeGrid(bool value) { addSizeGrid_ = value; }
    const std::u16string& SkinName() const { return skinName_; }
    void SetSkinName(const std::u16string& value);
    const std::u16string& SizeGridSkinName() const { return sizeGridSkinName_; }
    void SetSizeGridSkinName(const std::u16string& value);
    bool IsSkinNameStored() const { return skinName_ != u"ScrollBar"; }
    bool IsSizeGridSkinNameStored() const { return sizeGridSkinName_ != u"SizeGrid"; }

    // Takes over the control's WindowProc (its window is made when it has none). Again on a taken-over control,
    // only allowThumbTrack changes.
    void AttachToControl(TWinControl* control, bool allowThumbTrack);
    // Subclasses a window; a window attached before is given back first.
    void AttachToWindow(HWND window, bool allowThumbTrack);

    // True: pass the message on (the previous procedure, then AfterMessage). False: answered here.
    bool HandleMessage(TMessage& message);
    void AfterMessage(TMessage& message);

    // ScrollBarItem and SizeGridItem from the engine; SkinnedBars follows. No repaint.
    void ResolveItems();
    // Paints the bars into a DC of the whole window (origin at its top-left corner), or, with none, into the
    // window's own DC (clipped to region when one above 1 is given).
    void Paint(HDC dc = nullptr, HRGN region = nullptr);
    void Repaint() { Paint(); }

    HWND Handle() const { return handle_; }
    bool SkinnedBars() const { return record_.SkinnedBars; }
    TScrollHookRecord& HookRecord() { return record_; }
    int HotPart() const { return hotPart_; }
    int PressedPart() const { return pressedPart_; }
    bool TrackLoop() const { return record_.TrackLoop; }
    const TScrollBarRects& Rects() const { return rects_; }
    const TBarMetrics& Bar(int index) const { return bars_[index].metrics; }

    // The repeat timer's id and its pace after the first step.
    static constexpr UINT_PTR kRepeatTimer = 0xFFFF;
    static constexpr UINT kRepeatInterval = 50;

private:
    struct BarInfo {
        SCROLLINFO info{};
        TBarMetrics metrics;
    };

    void Dispatch(TMessage& message);
    void CallPrevious(TMessage& message);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    void AttachRecord();
    void Detach();
    void FrameChanged();

    void UpdateGeometry();
    void UpdateThumb(int bar);
    int HitPart(int offset, int bar) const;
    void PaintTo(HDC dc, const TRect& rect);
    void PaintBar(HDC dc, int bar);
    void DrawGrip(HDC dc);
    bool GripIsSizer() const;

    bool NCPaint(TMessage& message);
    bool Hover(TMessage& message);
    bool Press(TMessage& message);
    bool MouseLeave(TMessage& message);
    bool Print(TMessage& message);
    void StopRepeat();
    void ThumbTrackLoop(int bar, UINT scrollMessage);
    // start: the press point in screen coordinates.
    void SizeGripDrag(POINT start);
    // The next message of a modal drag, idling meanwhile (pending synchronised calls, else waiting): End when the
    // drag is over (the button is no longer down, or the program quits), Move with the pointer in screen
    // coordinates, Other for any other message, which the loop dispatches.
    enum class TDragStep { End, Move, Other };
    static TDragStep NextDragMessage(MSG& msg, POINT& screenPoint);

    TLxSkinEngine* engine_;
    TWinControl* hookedControl_ = nullptr;
    TWndMethod oldWindowProc_;
    HWND handle_ = nullptr;
    bool subclassed_ = false;
    bool attached_ = false;

    bool enabled_ = true;
    bool addSizeGrid_ = false;
    std::u16string skinName_ = u"ScrollBar";
    std::u16string sizeGridSkinName_ = u"SizeGrid";
    TSkinItem* scrollBarItem_ = nullptr;
    TSkinItem* sizeGridItem_ = nullptr;

    TScrollBarStyles styles_;
    TScrollBarRects rects_;
    BarInfo bars_[2];
    int hotPart_ = kNoPart;
    int pressedPart_ = kNoPart;
    bool gripHot_ = false;
    HCURSOR savedCursor_ = nullptr;
    bool tracking_ = false;
    bool allowThumbTrack_ = false;
    int startThumbPos_ = 0;
    POINT startCursor_{};
    UINT repeatMessage_ = 0;
    WPARAM repeatCode_ = 0;
    bool repeatTimerOn_ = false;

    TScrollHookRecord record_;
    // Answers false once a message sent from here (a scroll notification) freed this bar with its window.
    TLiveness liveness_;
    // A hook entered on another thread leaves its repaint to the GUI thread.
    TGuiThreadHook pendingRepaint_;
};

}  // namespace lx
