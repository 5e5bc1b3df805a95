#pragma once
// The skin unit's start and end in a Windows program: the global engine, named "SkinEngine", reading skin images
// through the bitmap utilities, with slices painted through GDI; at the end the animation worker is stopped and
// waited for before the engine goes. Counted as the engine's own start and end are (InitSkinEngine), so that
// only the matching last finalisation stops the worker and frees the engine.

namespace lx {

void InitSkinUnit();
void FinalizeSkinUnit();

}  // namespace lx
