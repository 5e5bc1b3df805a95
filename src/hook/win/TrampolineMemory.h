#pragma once
// Memory for trampoline blocks: executable and writable, in 64-bit code as near to the hooked function as the
// address space allows, so that 32-bit displacements reach between them.

namespace lx {

// A committed block of kTrampolineBlockSize bytes, or null when no memory is left. In 64-bit code the nearest
// free place within 2 GiB of neighbour is taken, else any place.
void* AllocateTrampolineBlock(const void* neighbour);
void FreeTrampolineBlock(void* block);

}  // namespace lx
