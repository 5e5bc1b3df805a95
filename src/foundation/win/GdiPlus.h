#pragma once
// The one way Win32 code includes the GDI+ headers: they need the COM declarations that WIN32_LEAN_AND_MEAN
// leaves out. Code calls the flat API (Gdiplus::DllExports::Gdip...).

#include "foundation/win/Win32.h"

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
