#include "localization/LanguageProperties.h"

#include <cstdint>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Persistent.h"

namespace lx {

namespace {

std::vector<std::u16string_view> SplitPath(std::u16string_view path) {
    std::vector<std::u16string_view> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find(u'.', start);
        if (dot == std::u16string_view::npos) {
            segments.push_back(path.substr(start));
            return segments;
        }
        segments.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

// The persistent object held by a published class property, or null.
TPersistent* ClassPropertyObject(const TPropInfo& property, const TPersistent& owner) {
    return dynamic_cast<TPersistent*>(property.GetObject(owner));
}

bool StartsWithCl(std::u16string_view text) {
    return text.size() >= 2 && LowCaseAscii(text[0]) == u'c' && LowCaseAscii(text[1]) == u'l';
}

}  // namespace

TPersistent* ResolvePropertyPath(TPersistent& target, std::u16string_view path) {
    const std::vector<std::u16string_view> segments = SplitPath(path);
    TPersistent* current = &target;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const TPropInfo* property = current->ClassType()->FindProperty(segments[i]);
        if (!property || property->Kind() != tkClass) return nullptr;
        current = ClassPropertyObject(*property, *current);
        if (!current) return nullptr;
    }
    const TPropInfo* last = current->ClassType()->FindProperty(segments.back());
    if (last) return last->Kind() == tkClass ? ClassPropertyObject(*last, *current) : nullptr;
    return segments.size() > 1 ? current : nullptr;
}

bool AssignPropertyText(TPersistent& object, std::u16string_view name, const std::u16string& value) {
    const TPropInfo* property = object.ClassType()->FindProperty(name);
    if (!property) return false;
    switch (property->Kind()) {
        case tkInteger: {
            int number = 0;
            if (!TryStrToInt(value, number)) {
                // Not a number: a colour name when it looks like one (StringToColor raises for unknown names),
                // otherwise zero.
                number = StartsWithCl(value) ? StringToColor(value) : 0;
            }
            property->SetOrd(object, number);
            return true;
        }
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            property->SetStr(object, value);
            return true;
        case tkInt64: {
            std::int64_t number = 0;
            if (!TryStrToInt64(value, number)) {
                throw EConvertError(Format(u"'%s' is not a valid integer value", {value}));
            }
            property->SetOrd(object, number);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace lx
