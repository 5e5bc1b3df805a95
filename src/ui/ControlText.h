#pragma once
// Rules about the texts of controls: the accelerator character of a caption ("&Close" answers Alt+C; "&&" is a
// plain ampersand) and the two halves of a hint ("short|long": the hint window shows the short one).

#include <string>
#include <string_view>

namespace lx {

// The character after the caption's accelerator "&", or 0 when it has none. A "&" at the very end is no
// accelerator.
char16_t GetHotkey(std::u16string_view caption);
// The caption as it reads without accelerator marks: "&&" becomes "&", a single "&" disappears.
std::u16string StripHotkey(std::u16string_view caption);

// The part of a hint before the first "|" (all of it without one), and the part after it (all of it without one).
std::u16string GetShortHint(std::u16string_view hint);
std::u16string GetLongHint(std::u16string_view hint);

}  // namespace lx
