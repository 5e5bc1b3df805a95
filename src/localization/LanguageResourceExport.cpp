#include "localization/LanguageResourceExport.h"

namespace lx {

void CheckLanguageResourceExport() {
    // Placeholder until the export lands: no switch is looked at, so the program never ends here.
}

}  // namespace lx
