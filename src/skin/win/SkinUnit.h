#pragma once
// The skin unit's start and end in a Windows program: the global engine, named "SkinEngine", reading skin images
// through the bitmap utilities; at the end the animation worker is stopped and waited for before the engine goes.
// Both are counted as the engine's own start and end are (InitSkinEngine).

namespace lx {

void InitSkinUnit();
void FinalizeSkinUnit();

}  // namespace lx
