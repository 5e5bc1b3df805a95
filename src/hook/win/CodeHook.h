#pragma once
// The step of HookCode after the trampoline block is found, for callers that choose the block themselves.

namespace lx {

// HookCode keeping the moved instructions in block: kTrampolineBlockSize bytes of executable, writable memory
// allocated with VirtualAlloc. The block belongs to the hook from here on: UnhookCode frees it, and so does
// this function when it refuses.
void* HookCodeInBlock(void* target, const void* hook, void* block);

}  // namespace lx
