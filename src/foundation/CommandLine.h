#pragma once
// The program's own command-line splitting rules, over a given command-line text, and the switch finder.
// The platform layer applies them to the process's command line.

#include <string>
#include <string_view>

namespace lx {

// A parameter holds at most this many characters.
inline constexpr std::size_t kMaxParamLength = 4096;

// Splits the parameter that starts at offset (0-based) of the command line into param and returns the offset of
// the first character not consumed. Quotes may open and close anywhere in a parameter and are not part of it; a
// parameter of exactly two quotes is skipped, never returned as an empty parameter.
std::size_t WideGetParamStr(std::u16string_view commandLine, std::size_t offset, std::u16string& param);

// Number of parameters after the program name.
int ParamCountOf(std::u16string_view commandLine);
// Parameter index (>= 1) of the command line; empty when there are fewer.
std::u16string ParamStrOf(std::u16string_view commandLine, int index);

// Compares two texts without regard to case; the platform supplies a locale-aware one.
using IgnoreCaseEquals = bool (*)(std::u16string_view, std::u16string_view);

// Finds the first parameter that starts with one of switchChars (any character when switchChars is empty)
// followed by the switch name; value becomes the rest of that parameter. Value is untouched when none matches.
bool FindCmdLineSwitchIn(std::u16string_view commandLine, std::u16string_view switchName,
                         std::u16string_view switchChars, bool ignoreCase, std::u16string& value,
                         IgnoreCaseEquals equalsIgnoringCase);

}  // namespace lx
