#pragma once
// The value types of controls and forms that stored forms name: alignment in the parent, anchors, text
// alignment, form border styles and positions, modal results, mouse buttons and shift states.

#include <cstdint>

#include "rtl/TypeInfo.h"

namespace lx {

// Where a control sits in its parent: docked to an edge, filling what is left, or placed freely.
LX_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
// The parent edges whose distance a control keeps when the parent is resized.
LX_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
inline constexpr TAnchors kDefaultAnchors = {akLeft, akTop};

// Horizontal and vertical placement of text in its rectangle.
LX_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
LX_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)
LX_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
// Where text that does not fit is shortened with "...".
LX_ENUM(TEllipsisPosition, epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis)
LX_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

// A panel's bevels: none, sunken, raised, or a blank band.
LX_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

// A form's frame; controls that have a border use bsNone and bsSingle only.
LX_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
LX_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
LX_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
// Where a form appears when it is first shown.
LX_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
        poMainFormCenter, poOwnerFormCenter)
LX_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
// Which window owns a form shown as a popup (modal forms, forms of a main form).
LX_ENUM(TPopupMode, pmNone, pmAuto, pmExplicit)
// What Close does with a form: nothing, hide it, free it, or minimise it.
LX_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

LX_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
LX_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateFlag>;

// The result of a modal form: 0 while it runs; the button that closed it otherwise.
using TModalResult = std::int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;

}  // namespace lx
