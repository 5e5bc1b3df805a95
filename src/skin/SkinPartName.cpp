/*
 * Joins a skin name and a part number into one text and splits such text again.
 */
#include "skin/SkinPartName.h"

#include "foundation/Text.h"

namespace lx {

std::u16string FormatSkinPartName(const std::u16string& skinName, int partId) {
    if (skinName.empty() || partId == 0) return skinName;
    return skinName + u"(" + IntToStr(partId) + u")";
}

TSkinPartName ParseSkinPartName(std::u16string_view text) {
    TSkinPartName result;
    const std::size_t open = text.find(u'(');
    result.SkinName = std::u16string(text.substr(0, open));
    if (open == std::u16string_view::npos || result.SkinName.empty()) return result;
    const std::u16string_view rest = text.substr(open + 1);
    // With no closing mark the search gives npos and substr takes all that is left, so
    // "ScrollBar(2" still gives 2.
    result.PartId = StrToIntDef(rest.substr(0, rest.find_first_of(u"),")), 0);
    return result;
}

}  // namespace lx
