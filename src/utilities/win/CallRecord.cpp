/*
 * Turns the text of a call's arguments into printable fields and appends finished lines to the
 * record file. Both escape functions share one hex writer and double each backslash, so an escape
 * can be told from the same characters in the input. The caller joins the fields with tabs;
 * AppendRecordLine adds the newline, looking up the path and opening the file anew for each line.
 */
#include "utilities/win/CallRecord.h"

#include "foundation/Text.h"
#include "foundation/win/UniqueHandle.h"
#include "foundation/win/Win32.h"

namespace lx::utilities {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexEscape(std::string& out, char prefix, unsigned value, int digits) {
    out += '\\';
    out += prefix;
    // Starts at the highest digit, so leading zeros stay: 0x0A with two digits uses shifts 4 and
    // 0.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 15];
}

}  // namespace

std::string EscapeAnsiForRecord(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\')
            out += "\\\\";
        else if (b < 0x20 || b >= 0x7F)
            AppendHexEscape(out, 'x', b, 2);
        else
            out += c;
    }
    return out;
}

std::string EscapeWideForRecord(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHexEscape(out, 'x', c, 2);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            out += Utf16ToUtf8(text.substr(i, 2));
            // Skips the low half, which the next round would otherwise write as an unpaired
            // surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendHexEscape(out, 'u', c, 4);
        } else {
            out += Utf16ToUtf8(text.substr(i, 1));
        }
    }
    return out;
}

void AppendRecordLine(const std::string& line) {
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(kRecordVariable, path, MAX_PATH + 1);
    // A length above MAX_PATH is the size a longer value needs; path then holds no usable text.
    if (length == 0 || length > MAX_PATH) return;
    // Appending writes land at the end of the file even when two processes record at once.
    const HANDLE handle = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    const TKernelHandle file(handle);
    // Joined first, so that line and newline go out in one write.
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace lx::utilities
