#pragma once
// The imaging layer's texts from the executable's string table (resources/ImagingStrings.rc). A program built
// without that table gets the same English texts from here.

#include <string>

#include "ImagingStrings.rc.h"  // resources/, shared with the resource script

namespace lx {

// The text of a string-table entry of the imaging layer (LX_IDS_...).
std::u16string ImagingString(unsigned id);

}  // namespace lx
