#include "foundation/win/Win32.h"

namespace lx {

std::u16string SysErrorMessage(DWORD code) {
    wchar_t buffer[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                             nullptr, code, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // The class library's form of the text: no trailing line break, blanks or full stop.
    while (n > 0 && (buffer[n - 1] <= 32 || buffer[n - 1] == L'.')) --n;
    return U(buffer, n);
}

void DebugOutput(const std::u16string& text) {
    OutputDebugStringW(W(text));
}

}  // namespace lx
