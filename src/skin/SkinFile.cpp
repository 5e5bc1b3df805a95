/*
 * Loads a skin by fetching its XML through the engine and letting a TSkinDocumentReader fill this
 * object.
 */
#include "skin/SkinFile.h"

#include "foundation/WidePaths.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinDocumentReader.h"

namespace lx {

LX_PUBLISHED(TSkinFile) {
}

bool TSkinFile::Load(const std::u16string& name) {
    if (!engine_) return false;
    TLxFileSkinReader& reader = engine_->Reader();
    const IXMLDocument document = reader.LoadXml(name);
    if (!document) return false;
    items_.Clear();
    // Name and folder must be set before reading: nameless items and image folders take them from
    // here.
    fileName_ = name;
    folder_ = WideExtractFilePath(name);
    const IXMLNode root = document->DocumentElement();
    return TSkinDocumentReader(*this, reader.Reporter()).Read(*root);
}

}  // namespace lx
