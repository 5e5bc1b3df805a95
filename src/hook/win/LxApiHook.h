#pragma once
// Hooks on functions of this process, made in one of two ways: by rewriting the import-table entries that lead
// to a function in every module reached from the program's import tables, or by patching the function's first
// bytes with a jump to the hook while the moved instructions wait in a trampoline, through which the hook calls
// the real function. Both forms exist for 32-bit and for 64-bit code (hook/CodeHookPlan.h tells how the
// patch is laid out and when it is refused).

#include <cstddef>
#include <string>
#include <type_traits>

namespace lx {

// Patches the function at target to jump to hook. Gives the trampoline, the entry point through which the
// hook reaches the real function, or null when the function's first instructions cannot move (it is shorter
// than the patch, starts with a branch that cannot be adjusted, or is no code) or no memory is left; then
// nothing has changed.
void* HookCode(void* target, const void* hook);

// HookCode on the function that the loaded module moduleName exports as functionName; null when the module is
// not loaded or has no such export.
void* HookExport(const std::u16string& moduleName, const char* functionName, const void* hook);

// Writes back the bytes that HookCode replaced, exactly, and frees the trampoline. False for null and for
// anything that is not a trampoline of a live hook.
bool UnhookCode(void* trampoline);

// Where an import stub leads: for a jump through a pointer in memory (FF 25; the pointer's address absolute in
// 32-bit code, relative to the next instruction in 64-bit code) the address stored there, else address itself.
void* FollowJumpStub(void* address);

struct ImportPatch {
    int count = 0;         // import-table entries rewritten
    void* real = nullptr;  // the real entry point: FollowJumpStub(target)
};

// Rewrites to hook every import-table entry that leads to target's real entry point, in the program's main
// module and every module reached from it through import tables, each visited once.
ImportPatch PatchImports(void* target, const void* hook);

// The length of the instruction at address in this process's own code mode; 0 when it is none.
std::size_t InstructionLength(const void* address);

// The same for function pointers, keeping their type.
template <class F>
    requires std::is_function_v<F>
F* HookCode(F* target, F* hook) {
    return reinterpret_cast<F*>(HookCode(reinterpret_cast<void*>(target), reinterpret_cast<const void*>(hook)));
}

template <class F>
    requires std::is_function_v<F>
bool UnhookCode(F* trampoline) {
    return UnhookCode(reinterpret_cast<void*>(trampoline));
}

}  // namespace lx
