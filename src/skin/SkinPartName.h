#pragma once
// How a control names the skin part it binds to: "Name(id)", the item's name and the part's number in it, as
// "SkinForm(6)" or "ScrollBar(2)"; a plain "Name" means part 0.

#include <string>
#include <string_view>

namespace lx {

struct TSkinPartName {
    std::u16string SkinName;
    int PartId = 0;
};

// "Name(id)" when the name is not empty and the number is not 0; else the name alone.
std::u16string FormatSkinPartName(const std::u16string& skinName, int partId);
// The name is the text before the first "(" (all of it when there is none); the number is the integer between that
// "(" and the next ")" or "," (0 when it is missing or not a number), and 0 whenever the name is empty.
TSkinPartName ParseSkinPartName(std::u16string_view text);

}  // namespace lx
