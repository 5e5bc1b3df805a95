#include "skin/win/SkinUnit.h"

#include "skin/LxSkinEngine.h"
#include "skin/win/SkinAnimatorThread.h"
#include "skin/win/SkinImages.h"

namespace lx {

void InitSkinUnit() {
    const bool made = SkinEngine() == nullptr;
    InitSkinEngine();
    if (made) UseSkinImageFiles(*SkinEngine());
}

void FinalizeSkinUnit() {
    try {
        FreeSkinAnimatorThread();
    } catch (...) {
        // The engine goes in any case; a worker that cannot be stopped cleanly ends with the process.
    }
    FinalizeSkinEngine();
}

}  // namespace lx
