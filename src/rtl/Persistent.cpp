/*
 * Copying dispatches twice: Assign passes the work to the source's AssignTo, whose base version
 * calls back AssignError on the destination.
 */
#include "rtl/Persistent.h"

#include "foundation/Format.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TPersistent) {
}

void TPersistent::Assign(const TPersistent* source) {
    // AssignError never returns, so source is not null on the next line.
    if (!source) AssignError(nullptr);
    source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) const {
    dest.AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const {
    const std::u16string sourceName = source ? source->ClassName() : u"nil";
    throw EConvertError(Format(SAssignError, {sourceName, ClassName()}));
}

std::u16string TPersistent::GetNamePath() const {
    std::u16string path = ClassName();
    if (const TPersistent* owner = GetOwner()) {
        const std::u16string ownerPath = owner->GetNamePath();
        // An owner with an empty path adds no leading dot; owner path "Form1" and class TFont give
        // "Form1.TFont".
        if (!ownerPath.empty()) path = ownerPath + u"." + path;
    }
    return path;
}

void TPersistent::DefineProperties(TFiler& /*filer*/) {
}

}  // namespace lx
