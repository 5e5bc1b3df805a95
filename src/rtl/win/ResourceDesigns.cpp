/*
 * Returns a function that reads the RCDATA resource of each class in the chain into one root and
 * reports whether it found any.
 */
#include "rtl/win/ResourceDesigns.h"

#include "foundation/Text.h"
#include "rtl/Reader.h"
#include "rtl/win/ResourceStream.h"

namespace lx {

TDesignSource StoredResourceDesigns(TClass stopClass) {
    return [stopClass](TComponent& root) {
        bool found = false;
        for (TClass cls : DesignClassChain(root.ClassType(), stopClass)) {
            const std::u16string name = UpperCase(cls->ClassName());
            // Checked first because TResourceStream throws when the resource is missing.
            if (!FindResourceW(nullptr, W(name), RT_RCDATA)) continue;
            TResourceStream stream(nullptr, name, RT_RCDATA);
            TReader(stream).ReadRootComponent(root);
            found = true;
        }
        return found;
    };
}

}  // namespace lx
