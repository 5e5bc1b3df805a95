#pragma once
// Window messages as the control layer passes them around: TMessage (one message with its result), the
// replaceable message entry of a control (TWndMethod), and the library's own notification numbers.
//
// CM_ messages are notifications between controls (a property changed, the mouse entered, a dialog key);
// CN_ messages are notifications that a parent window received for a child (WM_COMMAND, WM_CTLCOLOR...) and
// reflects to the child's control, so that a button handles its own click.

#include <cstdint>

#include "foundation/win/Win32.h"
#include "rtl/TypeInfo.h"

namespace lx {

// One message on its way through a control: the handlers read the parameters and set the result.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// A control's message entry (WindowProc); replaceable, so that another object can take over a control's
// messages and hand them on to the previous entry.
using TWndMethod = TEvent<void(TMessage& Message)>;

// The signed point coordinates packed into a mouse message's LParam.
inline int XFromLParam(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
inline int YFromLParam(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}
// Packs a point into an LParam (the coordinates keep their sign in 16 bits).
inline LPARAM PointToLParam(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
inline constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr UINT CM_CANCELMODE = CM_BASE + 4;
// WParam: the virtual key; LParam: the key data. A non-zero result consumes the key.
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
// WParam: the character; LParam: the key data. A non-zero result consumes the character.
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
// LParam: the control that received the focus.
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_HITTEST = CM_BASE + 10;
// WParam: the new value (0 or 1).
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
// LParam: 0 when the mouse entered or left the control itself; a child control when passed up from it.
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
// WParam: the group index; LParam: the button that went down.
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr UINT CM_ENTER = CM_BASE + 26;
inline constexpr UINT CM_EXIT = CM_BASE + 27;
inline constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
// WParam: the virtual key. A non-zero result makes the key go to the control instead of the dialog keys.
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr UINT CM_RELEASE = CM_BASE + 33;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
inline constexpr UINT CM_WININICHANGE = CM_BASE + 37;
inline constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
// WParam: 1 when a control was inserted, 0 when removed; LParam: the control.
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
// WParam: the key; LParam: the control that received it. A non-zero result consumes the key.
inline constexpr UINT CM_CHILDKEY = CM_BASE + 46;
// LParam: a THintInfo* to fill; a result of 0 shows the hint, any other value suppresses it.
inline constexpr UINT CM_HINTSHOW = CM_BASE + 48;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 52;
inline constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
inline constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 60;
inline constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;
// Sent by the skin engine's listeners to a form and every control in it after the skin changed.
inline constexpr UINT CM_SKINCHANGED = CM_BASE + 1000;
static_assert(CM_SKINCHANGED == 0xB3E8, "the skin-change message number is fixed");

// Reflected notifications: CN_BASE + the original message number.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
inline constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
inline constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
inline constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
inline constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
inline constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
inline constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
inline constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
inline constexpr UINT CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
inline constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
inline constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
inline constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
inline constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
inline constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
inline constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

}  // namespace lx
