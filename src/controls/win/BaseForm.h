#pragma once
// TBaseForm: the form that skinned forms descend from. It owns what the skinned frame is made of (its
// TNonClientFrame: the non-client metrics, the thickness of the system's frame, the six caption buttons), the
// size-keeping rule, and the window behaviours the skinned forms share (fade on show and hide, docking to a screen
// edge, an own task-bar button).
//
// The non-client seam. Every message a self-drawn frame must own reaches a typed virtual handler of this class
// through its own Dispatch: one switch in a stable order; what it does not list goes on to TForm. The messages the
// form library already hands to virtual handlers (WM_SETTEXT, WM_SETCURSOR, WM_GETMINMAXINFO, WM_ACTIVATE,
// WM_WINDOWPOSCHANGED, WM_PRINTCLIENT, CM_SHOWINGCHANGED, CM_HINTSHOW) are taken by overriding those. A handler
// does the Win32 work and asks Frame() for the geometry: which component is at a point, what the client insets
// are. While the skin is not active (SkinActive), a handler does what the form library does, so the system draws
// and handles its standard frame; that is the case until a skinned form applies a skin (SetSkinned).
//
// Liveness: a handler that calls the default procedure, sends a message or runs a user event takes an alive check
// first (AliveCheck(), rtl/Liveness.h) and returns at once when the form is gone.

#include <array>
#include <cstdint>
#include <memory>

#include "controls/FlatFrame.h"
#include "controls/NonClientFrame.h"
#include "controls/WindowAnimation.h"
#include "controls/WindowPlacement.h"
#include "skin/SkinTypes.h"
#include "ui/win/Form.h"

namespace lx {

class TCaptionButtonSkin;
class TNCScrollBar;

class TBaseForm : public TForm {
    LX_CLASS(TBaseForm, TForm)
public:
    explicit TBaseForm(TComponent* owner);
    ~TBaseForm() override;

    // The portable half of the frame: metrics, system metrics, caption buttons, and the geometry they give.
    TNonClientFrame& Frame() const { return *frame_; }

    TNCMetrics* NCMetrics() const { return &frame_->Metrics(); }
    // Assigns into the form's own metrics.
    void SetNCMetrics(TNCMetrics* value) { frame_->Metrics().Assign(value); }
    // The thickness of the system's own frame for the current border style.
    TNCMetrics* SystemNCMetrics() const { return &frame_->SystemMetrics(); }

    TCaptionButton* SysMenuIcon() const { return frame_->Buttons().SysMenuIcon(); }
    void SetSysMenuIcon(TCaptionButton* value) { SysMenuIcon()->Assign(value); }
    TCaptionButton* MinButton() const { return frame_->Buttons().MinButton(); }
    void SetMinButton(TCaptionButton* value) { MinButton()->Assign(value); }
    TCaptionButton* MaxButton() const { return frame_->Buttons().MaxButton(); }
    void SetMaxButton(TCaptionButton* value) { MaxButton()->Assign(value); }
    TCaptionButton* RestoreButton() const { return frame_->Buttons().RestoreButton(); }
    void SetRestoreButton(TCaptionButton* value) { RestoreButton()->Assign(value); }
    TCaptionButton* CloseButton() const { return frame_->Buttons().CloseButton(); }
    void SetCloseButton(TCaptionButton* value) { CloseButton()->Assign(value); }
    TCaptionButton* CustomButton() const { return frame_->Buttons().CustomButton(); }
    void SetCustomButton(TCaptionButton* value) { CustomButton()->Assign(value); }

    bool SkinEnabled() const { return skinEnabled_; }
    // Switches the skin on or off: the frame is computed again and the kept size restored (KeepSize).
    void SetSkinEnabled(bool value);
    // A usable skin item is applied (switched by the skinned form).
    bool Skinned() const { return skinned_; }
    // The skin paints and handles the frame: the window exists and is not minimised, the skin is enabled and
    // applied.
    bool SkinActive() const;
    TKeepingSizeType KeepingSize() const { return keepingSize_; }
    void SetKeepingSize(TKeepingSizeType value) { keepingSize_ = value; }
    bool ShowAnimate() const { return showAnimate_; }
    void SetShowAnimate(bool value) { showAnimate_ = value; }
    std::int32_t AnimateTime() const { return animateTime_; }
    void SetAnimateTime(std::int32_t value) { animateTime_ = value; }
    bool TaskIcon() const { return taskIcon_; }
    void SetTaskIcon(bool value);
    bool AutoDock() const { return autoDock_; }
    void SetAutoDock(bool value);
    TAutoDockPos DockPos() const { return dockPos_; }
    void SetDockPos(TAutoDockPos value) { dockPos_ = value; }

    // Makes the system compute the client area and paint the frame again (SWP_FRAMECHANGED), when the window
    // exists.
    void FrameChanged();

    // --- the self-drawn frame ---------------------------------------------------------------------------------
    // The non-client scroll bars of the form's window (attached whenever the window is made).
    TNCScrollBar* NCScrollBar() const { return ncScrollBar_.get(); }
    // The caption is painted as active (the last WM_NCACTIVATE).
    bool NCActive() const { return ncActive_; }
    // The last WM_ACTIVATE activated the form.
    bool WasActive() const { return wasActive_; }
    // The sizes KeepSize restores: the client size (when the window exists) and the window size.
    void RecordSizes();
    // Restores the recorded size after a frame change (reason 0 skin switched on, 1 skin applied, 2 skin switched
    // off, 3 system frame sizes changed), as KeepingSize says; nothing for a maximised window.
    virtual void KeepSize(std::int32_t reason);
    // Invalidates the client area and every child, without the frame.
    void RedrawAll();
    // Paints the frame now through the buffered pipeline, while the skin is active.
    void RepaintNonClient();
    // The client rectangle in window coordinates.
    TRect ClientRectInWindow() const;
    // The part of the client area (client coordinates) that the system's own frame would not cover.
    TRect SystemClientRect() const;
    bool FrameThinnerThanSystem() const { return frame_->FrameThinnerThanSystem(); }
    // The Win32 half of a caption button of this form: its skin binding and painting.
    TCaptionButtonSkin& ButtonSkin(const TCaptionButton& button) const;
    // Places the caption buttons for the window's size (CaptionButtonPosition); a button without a position keeps
    // its rectangle.
    virtual void LayoutCaptionButtons();
    // Shows the caption buttons the border style and BorderIcons offer.
    virtual void UpdateCaptionButtons();
    // With the skin enabled and applied: the caption buttons follow the form's icons and the custom button
    // resolves its own SkinName again.
    virtual void LoadSkin();
    void SetBounds(int left, int top, int width, int height) override;
    void AfterConstruction() override;
    // Reads the system's frame sizes for the current border style into SystemNCMetrics.
    void RecalcSystemMetrics();
    void Loaded() override;

    // --- window behaviours (BaseFormBehaviours.cpp) ---------------------------------------------------------------
    // The one animation of the form: a fade or a slide through AnimateWindow (skipped where the system has none).
    void AnimateForm(TAnimateMode mode, std::int32_t time, TAnimateDirection direction, TAnimateKind kind);
    // Snaps a position of the form to its monitor's edges and remembers the edge it docks to.
    TPoint SnapToEdges(TPoint position);
    // Slides a docked form out of sight but for a strip at its edge (collapse), or back.
    void DockSlide(bool collapse);
    // The docked form is collapsed to its edge strip.
    bool DockHidden() const { return dockHidden_; }
    // A dock slide or another window animation runs.
    bool Animating() const { return animating_; }
    std::int32_t DockAnimateTime() const { return dockAnimateTime_; }
    void SetDockAnimateTime(std::int32_t value) { dockAnimateTime_ = value; }
    // The cursor was over the form at the last dock check.
    bool MouseWasInside() const { return mouseWasInside_; }
    // The user moves or sizes the window (a docked form does not slide meanwhile).
    bool UserMoving() const { return userMoving_; }
    void SetUserMoving(bool value) { userMoving_ = value; }
    // The standard dialog box last centred over the form.
    HWND LastCenteredDialog() const { return lastCenteredDialog_; }
    // The cursor moved over the frame: a collapsed form slides out.
    void DockNCMouseMove();
    // As the library's modal loop, but only the form's owner window is disabled meanwhile.
    TModalResult ShowModal() override;
    // --- end of window behaviours -------------------------------------------------------------------------------

    TNotifyEvent OnBeforeDock;
    TNotifyEvent OnAfterDock;

protected:
    // Switches the skin on or off for the frame (a skinned form, when a usable skin item is applied or lost); the
    // sizes are recorded before and restored after (KeepSize).
    void SetSkinned(bool value);

    // --- paint hooks of the frame -----------------------------------------------------------------------------
    // PaintNonClient and its kind: paints the frame onto Canvas(), which the pipeline points at its buffer.
    using TPaintProc = void (TBaseForm::*)();
    // The pipeline: paints `rect` of the window (window coordinates) into dc through paintProc. Buffered: into one
    // off-screen bitmap, copied at once into dc clipped by ExcludeClientArea, so that the frame shows at once and,
    // with excludeClient, the client area is never overpainted.
    virtual void DrawNonClient(HDC dc, const TRect& rect, bool excludeClient, bool buffered, TPaintProc paintProc);
    // Clips the client area away from dc when exclude is set.
    virtual void ExcludeClientArea(HDC dc, bool exclude);
    // After the frame is painted, before it is shown; nothing here.
    virtual void AfterPaintNonClient(HDC dc, bool exclude);
    // Paints the whole frame onto Canvas(). Until the skinned form paints its skin here, the base form paints the
    // plain frame (FlatFrame.h): a flat band, the icon, the caption text, and the caption buttons as glyphs.
    virtual void PaintNonClient();
    // Paints one caption button of the plain frame in its state.
    virtual void PaintCaptionButton(HDC dc, const TCaptionButton& button);
    // Where a caption button goes, or null to keep its rectangle: the position of its skin part, and here, for a
    // button without one, its place in the plain frame (a skinned form painting its skin returns null for those).
    virtual const TSkinItemPos* CaptionButtonPosition(const TCaptionButton& button) const;
    // The window region of the skin's shape; the base form has none.
    virtual HRGN CreateWindowRegion() { return nullptr; }
    // After the library's WM_NCCALCSIZE: the client area inside the skinned frame.
    virtual void CalcNonClientSize(TMessage& message);
    // Shows the window menu at a screen point and lets the user choose from it.
    virtual void PopupSystemMenu(TPoint screenPoint);
    void Resizing(TWindowState state) override;
    // The window region of the skin's shape; the base form has none.
    virtual void UpdateWindowRegion(bool redraw);
    // A new window may have another border: its system frame is read again (also for a form made without a
    // design, which is never Loaded).
    void CreateWnd() override;

    void Dispatch(TMessage& message) override;
    // What the form library does with a message that this form routes itself: its dispatch, ending at the
    // default procedure.
    void Inherited(TMessage& message) { TForm::Dispatch(message); }
    // The default procedure with the window's WS_VISIBLE taken away for the call, so that it does not paint the
    // system's caption over the skinned one (TCaptionRedrawLock).
    void DefaultWithoutCaptionPaint(TMessage& message);
    // What the frame geometry needs of the window now.
    TFrameWindow FrameWindow() const;
    // A screen point (a non-client message's LParam) in window coordinates.
    TPoint WindowPoint(LPARAM screenPoint);

    // Non-client area: its size, hit test, painting, activation look; the two undocumented messages through which
    // themed windows paint their caption (0xAE) and frame (0xAF).
    virtual void WMNCCalcSize(TMessage& message);
    virtual void WMNCHitTest(TMessage& message);
    virtual void WMNCPaint(TMessage& message);
    virtual void WMNCActivate(TMessage& message);
    virtual void WMNCUAHDrawCaption(TMessage& message);
    virtual void WMNCUAHDrawFrame(TMessage& message);
    // Non-client mouse.
    virtual void WMNCMouseMove(TMessage& message);
    virtual void WMNCMouseLeave(TMessage& message);
    virtual void WMNCLButtonDown(TMessage& message);
    virtual void WMNCLButtonUp(TMessage& message);
    virtual void WMNCLButtonDblClk(TMessage& message);
    virtual void WMNCRButtonUp(TMessage& message);
    // Messages after which the default procedure paints the system's caption.
    void WMSetText(TMessage& message) override;
    virtual void WMSetIcon(TMessage& message);
    // The system menu and the commands it sends; 0x313 is the shell's request to show the window menu.
    virtual void WMSysCommand(TMessage& message);
    virtual void WMCommand(TMessage& message);
    virtual void WMContextMenu(TMessage& message);
    virtual void WMPopupSystemMenu(TMessage& message);
    virtual void WMInitMenu(TMessage& message);
    virtual void WMInitMenuPopup(TMessage& message);
    virtual void WMUninitMenuPopup(TMessage& message);
    // Moving, sizing and the frame's styles and metrics.
    virtual void WMEnterSizeMove(TMessage& message);
    virtual void WMMoving(TMessage& message);
    virtual void WMSizing(TMessage& message);
    virtual void WMWindowPosChanging(TMessage& message);
    virtual void WMStyleChanging(TMessage& message);
    virtual void WMStyleChanged(TMessage& message);
    virtual void WMSettingChange(TMessage& message);
    // Handlers the form library routes: the sizing cursors, the maximised place, activation, showing, hints.
    void WMSetCursor(TMessage& message) override;
    void WMGetMinMaxInfo(TMessage& message) override;
    void WMActivate(TMessage& message) override;
    void CMShowingChanged(TMessage& message) override;
    void CMHintShow(TMessage& message) override;
    // Window behaviours: show and hide, owned windows, enabling, the dock timer.
    virtual void WMShowWindow(TMessage& message);
    virtual void WMParentNotify(TMessage& message);
    virtual void WMEnable(TMessage& message);
    virtual void WMTimer(TMessage& message);

    // --- window behaviours (BaseFormBehaviours.cpp) ---------------------------------------------------------------
    // The own task-bar button: the desktop as owner and WS_EX_APPWINDOW.
    void CreateParams(TCreateParams& params) override;
    // Called by CreateWnd: the task-bar button and the dock timer of the new window.
    void CreateWndBehaviours();
    // Called by Loaded: with desktop composition only a borderless form keeps its fade.
    void LoadedBehaviours();
    void DestroyWindowHandle() override;
    // Called by the destructor too (the library's destructor destroys the window without reaching the override):
    // the application window leaves the form, the dock timer stops.
    void ReleaseWindowBehaviours();
    // Called by WMWindowPosChanging before the library: a docked form's new position is snapped.
    void WindowPosChangingBehaviours(TMessage& message);
    // Called by WMMoving: the user drags the form away from its edge.
    void MovingBehaviours();
    // Called by WMActivate after the library: an activated form slides out; a standard dialog box that takes the
    // activation from the form is centred over it.
    void ActivateBehaviours(TMessage& message);
    // --- end of window behaviours -------------------------------------------------------------------------------

    // --- printing (BaseFormPrinting.cpp) ------------------------------------------------------------------------
    // The whole window into the message's DC, as the system captures it for AnimateWindow: the frame (ours while
    // the skin is active), the client area at its place, then the windowed children; a hidden window prints too.
    virtual void WMPrint(TMessage& message);
    // The form's own paint handler into the message's DC (the library's handler when the result is already 1).
    void WMPrintClient(TMessage& message) override;
    // --- end of printing ----------------------------------------------------------------------------------------

private:
    // The caption buttons' own actions (the system commands end here).
    void MinButtonClick(TObject* sender);
    void MaxButtonClick(TObject* sender);
    void RestoreButtonClick(TObject* sender);
    void CloseButtonClick(TObject* sender);
    void CaptionButtonStateChanged(TObject* sender);
    void CaptionButtonSkinNameChanged(TObject* sender);
    void MetricsChanging(TObject* sender);
    void MetricsChanged(TObject* sender);
    // The system menu at a window point (the icon's corner), as a click on the icon or Alt+Space shows it.
    void PopupSystemMenuAtWindowPoint(TPoint windowPoint);
    // Paints the frame into a DC of the whole window.
    void PaintFrameTo(HDC dc);

    std::unique_ptr<TNonClientFrame> frame_;
    std::unique_ptr<TNCScrollBar> ncScrollBar_;
    TFlatFrameLayout flatLayout_;
    TRecordedSizes recordedSizes_;
    // One per caption button, in the buttons' test order.
    std::array<std::unique_ptr<TCaptionButtonSkin>, 6> buttonSkins_;
    HMENU sysMenuHandle_ = nullptr;
    DWORD sysMenuClickTime_ = 0;
    bool sysMenuPending_ = false;
    bool ncActive_ = false;
    bool wasActive_ = false;
    bool inShowingChanged_ = false;
    bool highContrast_ = false;
    TKeepingSizeType keepingSize_ = kstUndefine;
    TAutoDockPos dockPos_ = dpNone;
    std::int32_t animateTime_ = 200;
    bool skinEnabled_ = false;
    bool skinned_ = false;
    bool showAnimate_ = true;
    bool taskIcon_ = false;
    bool autoDock_ = false;

    // --- window behaviours ----------------------------------------------------------------------------------------
    void DockCheck();
    void StartDockTimer();
    void StopDockTimer();
    void CentreStandardDialog(HWND dialog);
    void UpdateTaskbarButton();
    // The window that owns the form while it runs modally.
    HWND ModalOwner();
    HWND lastCenteredDialog_ = nullptr;
    std::int32_t dockAnimateTime_ = 250;
    bool dockHidden_ = false;
    bool animating_ = false;
    bool dockTimer_ = false;
    bool mouseWasInside_ = false;
    bool userMoving_ = false;
    // --- end of window behaviours -------------------------------------------------------------------------------
};

}  // namespace lx
