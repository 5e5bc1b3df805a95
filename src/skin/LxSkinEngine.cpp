#include "skin/LxSkinEngine.h"

namespace lx {

namespace {
std::unique_ptr<TLxSkinEngine> globalEngine;
}

void TLxSkinEngine::SetSkinFolder(const std::u16string& folder) {
    skinFolder_ = folder;
}

bool TLxSkinEngine::AddSkinFile(const std::u16string&) {
    return false;
}

TLxSkinEngine* SkinEngine() {
    return globalEngine.get();
}

void InitSkinEngine() {
    globalEngine = std::make_unique<TLxSkinEngine>();
    globalEngine->name_ = u"SkinEngine";
}

void FinalizeSkinEngine() {
    globalEngine.reset();
}

}  // namespace lx
