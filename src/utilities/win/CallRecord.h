#pragma once
// The recording build of the library (LX_UTILITIES_RECORDING) opens nothing: it appends every call's arguments,
// one line each, to the file named by the environment variable ZR_UTILITIES_RECORD, so that tests can see exactly
// what a program passed. Lines are UTF-8, fields separated by tabs:
//   DecryptString <tab> output size <tab> input
//   ZrOpenURLW <tab> flag <tab> open|refused <tab> address
// Backslashes are doubled; control characters, tabs and bytes (of the 8-bit input) outside printable ASCII are
// written as \xHH, and unpaired surrogates of the address as \uHHHH.

#include <string>
#include <string_view>

namespace lx::utilities {

inline constexpr wchar_t kRecordVariable[] = L"ZR_UTILITIES_RECORD";

std::string EscapeAnsiForRecord(std::string_view bytes);
std::string EscapeWideForRecord(std::u16string_view text);
// Appends one line to the record file; nothing happens when the variable is not set.
void AppendRecordLine(const std::string& line);

}  // namespace lx::utilities
