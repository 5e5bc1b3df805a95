#pragma once
// The designs stored in the program: each class's design is the RCDATA resource named after the class in upper
// case (TFRMERROR for TfrmError), compiled from its text form at build time.

#include "rtl/DesignSource.h"

namespace lx {

// The source that reads the stored designs of the classes from the first below stopClass down to the root's own,
// each over the earlier ones; a class without a resource is passed over.
TDesignSource StoredResourceDesigns(TClass stopClass);

}  // namespace lx
