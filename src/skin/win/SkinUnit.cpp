#include "skin/win/SkinUnit.h"

#include "skin/LxSkinEngine.h"
#include "skin/win/SkinAnimatorThread.h"
#include "skin/win/SkinImages.h"
#include "skin/win/SkinSliceDrawing.h"

namespace lx {

namespace {
int unitCount = 0;
}

void InitSkinUnit() {
    if (unitCount++ > 0) return;
    InitSkinEngine();
    UseSkinImageFiles(*SkinEngine());
    InitSkinPainting();
}

void FinalizeSkinUnit() {
    if (unitCount == 0 || --unitCount > 0) return;
    try {
        FreeSkinAnimatorThread();
    } catch (...) {
        // The engine goes in any case; a worker that cannot be stopped cleanly ends with the process.
    }
    FinalizeSkinPainting();
    FinalizeSkinEngine();
}

}  // namespace lx
