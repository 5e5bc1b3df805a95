#include "localization/LanguageProperties.h"

#include <cstdint>

#include "foundation/Text.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Persistent.h"
#include "rtl/PropertyAssignment.h"

namespace lx {

namespace {

bool StartsWithCl(std::u16string_view text) {
    return text.size() >= 2 && LowCaseAscii(text[0]) == u'c' && LowCaseAscii(text[1]) == u'l';
}

// Language files are edited by translators: an integer that is no number is 0 rather than an error, and any
// integer property takes colour names.
std::int64_t LenientInteger(const std::u16string& text) {
    int number = 0;
    if (TryStrToInt(text, number)) return number;
    // StringToColor raises for a name that is no colour.
    return StartsWithCl(text) ? StringToColor(text) : 0;
}

}  // namespace

TPersistent* ResolvePropertyPath(TPersistent& target, std::u16string_view path) {
    const TPropertyPathEnd end = WalkPropertyPath(target, path);
    if (end.Fault != TPathFault::None) return nullptr;
    if (end.Prop)
        return end.Prop->Kind() == tkClass ? dynamic_cast<TPersistent*>(end.Prop->GetObject(*end.Instance)) : nullptr;
    return end.Depth > 0 ? end.Instance : nullptr;
}

bool AssignLanguageText(TPersistent& object, std::u16string_view name, const std::u16string& value) {
    const TPropInfo* property = object.ClassType()->FindProperty(name);
    if (!property) return false;
    switch (property->Kind()) {
        case tkInteger:
            AssignPropertyValue(object, *property, LenientInteger(value));
            return true;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
        case tkInt64:
            // Texts and 64-bit numbers follow the rules of form files.
            AssignPropertyValue(object, *property, *DesignValueFromText(*property, value));
            return true;
        default:
            return false;
    }
}

}  // namespace lx
