#pragma once
// The one way Win32 code includes the platform headers.
//
// Our class library uses the platform's plain names as method names (DrawText, TextOut, GetObject, ...). The
// headers' A/W switch macros would rename such methods in the translation units that include windows.h and not
// in the portable ones, so they are undefined here; Win32 code calls the W functions by their full names.

#include <windows.h>

#include <string>
#include <string_view>

#undef CreateWindow
#undef DrawText
#undef GetClassName
#undef GetObject
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef SendMessage
#undef PostMessage
#undef TextOut
#undef CreateFont
#undef FindResource
#undef GetCurrentTime
#undef Yield
#undef DeleteFile
#undef CopyFile
#undef MoveFile
#undef CreateDirectory
#undef RemoveDirectory
#undef GetMessage
#undef DispatchMessage
#undef PeekMessage
#undef SetProp
#undef GetProp
#undef RemoveProp
#undef MessageBox
#undef RegisterClass

// The font character sets are typed constants of the class library (rtl/IntegerIdents.h, the same values); the
// headers' macros of the same names would turn those declarations into numbers.
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef SYMBOL_CHARSET
#undef MAC_CHARSET
#undef SHIFTJIS_CHARSET
#undef HANGEUL_CHARSET
#undef HANGUL_CHARSET
#undef JOHAB_CHARSET
#undef GB2312_CHARSET
#undef CHINESEBIG5_CHARSET
#undef GREEK_CHARSET
#undef TURKISH_CHARSET
#undef VIETNAMESE_CHARSET
#undef HEBREW_CHARSET
#undef ARABIC_CHARSET
#undef BALTIC_CHARSET
#undef RUSSIAN_CHARSET
#undef THAI_CHARSET
#undef EASTEUROPE_CHARSET
#undef OEM_CHARSET

namespace lx {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

// Views of our UTF-16 text as the platform's wide characters, and back.
inline const wchar_t* W(const std::u16string& text) noexcept {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* W(const char16_t* text) noexcept {
    return reinterpret_cast<const wchar_t*>(text);
}
inline wchar_t* W(char16_t* text) noexcept {
    return reinterpret_cast<wchar_t*>(text);
}
inline std::u16string U(const wchar_t* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}
inline std::u16string U(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// The system's text for an error code, without the trailing line break.
std::u16string SysErrorMessage(DWORD code);

// Writes a line to the debugger output (OutputDebugStringW); what a developer or a test watching the debugger
// sees of decisions that are otherwise silent.
void DebugOutput(const std::u16string& text);

}  // namespace lx
