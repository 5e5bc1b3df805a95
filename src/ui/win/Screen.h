#pragma once
// TScreen: what the program knows of the screen: its dots per inch, the desktop and the work area (the desktop
// without task bars), the monitors, the forms of the program and which one is active, the cursors by number,
// the screen cursor (shown over every window of the program while it is not crDefault), and the system's fonts
// for hints, menus, icons and messages.

#include <map>
#include <memory>
#include <vector>

#include "foundation/win/Win32.h"
#include "rtl/Component.h"
#include "rtl/IntegerIdents.h"
#include "ui/Font.h"
#include "ui/Geometry.h"

namespace lx {

class TCustomForm;
class TWinControl;

LX_ENUM(TMonitorDefaultTo, mdNearest, mdNull, mdPrimary)

// One display monitor; its rectangles are read from the system each time.
class TMonitor {
public:
    TMonitor(HMONITOR handle, int number) : handle_(handle), number_(number) {}

    HMONITOR Handle() const { return handle_; }
    int MonitorNum() const { return number_; }
    bool Primary() const;
    // In virtual-screen coordinates; the work area leaves out task bars.
    TRect BoundsRect() const;
    TRect WorkareaRect() const;
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }

private:
    HMONITOR handle_;
    int number_;
};

class TScreen : public TComponent {
    LX_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // The screen's logical dots per inch (96 at 100 %, 144 at 150 %).
    int PixelsPerInch() const { return pixelsPerInch_; }
    // The primary monitor's size.
    int Width() const;
    int Height() const;
    // All monitors together.
    TRect DesktopRect() const;
    int DesktopLeft() const { return DesktopRect().Left; }
    int DesktopTop() const { return DesktopRect().Top; }
    int DesktopWidth() const { return DesktopRect().Width(); }
    int DesktopHeight() const { return DesktopRect().Height(); }
    // The primary monitor without its task bars.
    TRect WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().Left; }
    int WorkAreaTop() const { return WorkAreaRect().Top; }
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }

    int MonitorCount();
    TMonitor* Monitors(int index);
    TMonitor* PrimaryMonitor();
    // The monitor that holds the window, point or rectangle (or the most of it); with mdNull, null when none does.
    TMonitor* MonitorFromWindow(HWND window, TMonitorDefaultTo defaultTo = mdNearest);
    TMonitor* MonitorFromPoint(TPoint point, TMonitorDefaultTo defaultTo = mdNearest);
    TMonitor* MonitorFromRect(const TRect& rect, TMonitorDefaultTo defaultTo = mdNearest);

    // The forms of the program, in the order they were made.
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const;
    // The form that is active (or was last, while another program is), and its focused control.
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const { return activeControl_; }

    // The screen cursor: crDefault lets each control show its own.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    // The cursor of a number: the system's cursors for the library's numbers (crArrow ... crSizeAll), a cursor
    // registered with SetCursors, else the arrow. crNone gives no cursor.
    HCURSOR Cursors(TCursor index) const;
    // Registers a cursor under a number. The caller keeps the cursor alive while it is registered (a cursor
    // loaded from resources lives as long as its module); null removes the number.
    void SetCursors(TCursor index, HCURSOR cursor);

    // The system's fonts, read again when the system's settings change.
    TFont* HintFont() const { return hintFont_.get(); }
    TFont* MenuFont() const { return menuFont_.get(); }
    TFont* MessageFont() const { return messageFont_.get(); }
    TFont* IconFont() const { return iconFont_.get(); }
    void ResetFonts();
    // Monitors are listed again on next use (the display configuration changed).
    void ResetMonitors() { monitors_.clear(); }

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

    // Bookkeeping of the forms; called by the forms themselves.
    void AddForm(TCustomForm& form);
    void RemoveForm(TCustomForm& form);
    void SetActiveForm(TCustomForm* form);
    void SetActiveControl(TWinControl* control);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMonitor* FindMonitor(HMONITOR handle);

    int pixelsPerInch_;
    std::vector<std::unique_ptr<TMonitor>> monitors_;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    TCursor cursor_ = crDefault;
    std::map<TCursor, HCURSOR> customCursors_;
    std::unique_ptr<TFont> hintFont_;
    std::unique_ptr<TFont> menuFont_;
    std::unique_ptr<TFont> messageFont_;
    std::unique_ptr<TFont> iconFont_;
};

// The program's screen object, made on first use.
TScreen& Screen();

}  // namespace lx
