#include "hook/win/LxApiHook.h"

#include "foundation/ScopeGuard.h"
#include "foundation/win/Win32.h"
#include "hook/CodeHookPlan.h"
#include "hook/PeImage.h"
#include "hook/win/CodeHook.h"
#include "hook/win/MemoryQuery.h"
#include "hook/win/SuspendedThreads.h"
#include "hook/win/TrampolineMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

namespace lx {
namespace {

std::uint64_t AddressOf(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

void* PointerTo(std::uint64_t address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

// One patch at a time in the whole process: two threads suspending each other would both stop for good.
class TPatchLock {
public:
    TPatchLock() { AcquireSRWLockExclusive(&lock_); }
    ~TPatchLock() { ReleaseSRWLockExclusive(&lock_); }
    TPatchLock(const TPatchLock&) = delete;
    TPatchLock& operator=(const TPatchLock&) = delete;

private:
    static inline SRWLOCK lock_ = SRWLOCK_INIT;
};

// Writes bytes over code while every other thread stands still, moves the threads that stopped inside the
// rewritten instructions, and flushes the instruction cache, as the platform asks after changing code.
bool WriteCode(void* address, std::span<const std::uint8_t> bytes,
               const std::function<std::uint64_t(std::uint64_t)>& moveThread) {
    DWORD oldProtection = 0;
    if (!VirtualProtect(address, bytes.size(), PAGE_EXECUTE_READWRITE, &oldProtection)) return false;
    const ScopeGuard restore([&] { VirtualProtect(address, bytes.size(), oldProtection, &oldProtection); });
    TSuspendedThreads others;
    others.MoveInstructionPointers(moveThread);
    std::memcpy(address, bytes.data(), bytes.size());
    FlushInstructionCache(GetCurrentProcess(), address, bytes.size());
    return true;
}

// Rewrites one import-table entry with a single aligned store, so that a thread calling through it meanwhile
// reads either the old or the new address, never half of each.
bool WriteImportEntry(void** entry, const void* value) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(entry, &region, sizeof(region)) == 0 || region.State != MEM_COMMIT) return false;
    const bool executable = (region.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                                               PAGE_EXECUTE_WRITECOPY)) != 0;
    DWORD oldProtection = 0;
    if (!VirtualProtect(entry, sizeof(void*), executable ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE, &oldProtection)) {
        return false;
    }
    InterlockedExchangePointer(entry, const_cast<void*>(value));
    VirtualProtect(entry, sizeof(void*), oldProtection, &oldProtection);
    return true;
}

// The loaded image at module, as far as its pages can be read.
PeImage MappedImage(HMODULE module) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const PeImage headers(std::span(base, ReadableBytes(base, 4096)), PeLayout::Mapped);
    if (!headers.IsValid()) return headers;
    return PeImage(std::span(base, ReadableBytes(base, headers.SizeOfImage())), PeLayout::Mapped);
}

}  // namespace

void* HookCodeInBlock(void* target, const void* hook, void* block) {
    if (!block) return nullptr;
    ScopeGuard freeOnRefusal([&] { FreeTrampolineBlock(block); });
    if (!target || !hook || !IsReadable(target, kMaxMovedBytes)) return nullptr;
    const TPatchLock lock;
    const auto* code = static_cast<const std::uint8_t*>(target);
    const CodeHookPlan plan =
        PlanCodeHook(std::span(code, kMaxMovedBytes), AddressOf(target), AddressOf(hook), AddressOf(block), kNativeCodeMode);
    const auto info = ReadTrampolineBlock(plan.block, AddressOf(block), kNativeCodeMode);
    if (plan.refusal != CodeHookRefusal::None || !info) return nullptr;
    std::memcpy(block, plan.block.data(), plan.block.size());
    FlushInstructionCache(GetCurrentProcess(), block, plan.block.size());
    const auto moveThread = [&](std::uint64_t ip) {
        return InstructionPointerAfterHook(*info, AddressOf(block), ip, kNativeCodeMode);
    };
    if (!WriteCode(target, std::span(plan.patch.data(), plan.patchLength), moveThread)) return nullptr;
    freeOnRefusal.Dismiss();
    return static_cast<std::uint8_t*>(block) + TrampolineOffset(kNativeCodeMode);
}

void* HookCode(void* target, const void* hook) {
    if (!target || !hook) return nullptr;
    return HookCodeInBlock(target, hook, AllocateTrampolineBlock(target));
}

void* HookExport(const std::u16string& moduleName, const char* functionName, const void* hook) {
    const HMODULE module = GetModuleHandleW(W(moduleName));
    if (!module || !functionName) return nullptr;
    void* function = reinterpret_cast<void*>(GetProcAddress(module, functionName));
    return function ? HookCode(function, hook) : nullptr;
}

bool UnhookCode(void* trampoline) {
    if (!trampoline) return false;
    const TPatchLock lock;
    auto* block = static_cast<std::uint8_t*>(trampoline) - TrampolineOffset(kNativeCodeMode);
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(block, &region, sizeof(region)) == 0 || region.AllocationBase != block ||
        region.State != MEM_COMMIT || !IsReadable(block, kTrampolineBlockSize)) {
        return false;
    }
    const std::span<const std::uint8_t, kTrampolineBlockSize> bytes(block, kTrampolineBlockSize);
    const auto info = ReadTrampolineBlock(bytes, AddressOf(block), kNativeCodeMode);
    if (!info) return false;
    const auto moveThread = [&](std::uint64_t ip) {
        return InstructionPointerAfterUnhook(bytes, *info, AddressOf(block), ip, kNativeCodeMode);
    };
    if (!WriteCode(PointerTo(info->target), info->original.first(info->patchLength), moveThread)) return false;
    FreeTrampolineBlock(block);
    return true;
}

namespace {

// FollowJumpStub with the question whether memory can be read answered by the caller.
template <class Readable>
void* FollowJumpStubWith(void* address, Readable&& isReadable) {
    const auto* code = static_cast<const std::uint8_t*>(address);
    if (!isReadable(code, 6) || code[0] != 0xFF || code[1] != 0x25) return address;
    std::int32_t displacement = 0;
    std::memcpy(&displacement, code + 2, sizeof(displacement));
    // 32-bit code names the pointer's address; 64-bit code its distance from the next instruction.
    const std::uint64_t slot = kNativeCodeMode == CodeMode::Bits64
                                   ? AddressOf(code + 6) + static_cast<std::uint64_t>(std::int64_t{displacement})
                                   : static_cast<std::uint32_t>(displacement);
    if (!isReadable(PointerTo(slot), sizeof(void*))) return address;
    void* destination = nullptr;
    std::memcpy(&destination, PointerTo(slot), sizeof(destination));
    return destination;
}

}  // namespace

void* FollowJumpStub(void* address) {
    return FollowJumpStubWith(address, [](const void* at, std::size_t size) { return IsReadable(at, size); });
}

ImportPatch PatchImports(void* target, const void* hook) {
    ImportPatch result;
    result.real = FollowJumpStub(target);
    if (!target || !hook) return result;
    // Every entry of every module is followed: the system is asked about each region once, not about each entry.
    TReadableRegions regions;
    const auto readable = [&regions](const void* at, std::size_t size) { return regions.IsReadable(at, size); };
    std::vector<HMODULE> visited;
    std::vector<HMODULE> pending = {GetModuleHandleA(nullptr)};
    while (!pending.empty()) {
        const HMODULE module = pending.back();
        pending.pop_back();
        if (!module || std::find(visited.begin(), visited.end(), module) != visited.end()) continue;
        visited.push_back(module);
        const PeImage image = MappedImage(module);
        if (!image.IsValid()) continue;
        auto* base = reinterpret_cast<std::uint8_t*>(module);
        for (const PeImportModule& imported : ReadImports(image)) {
            // A name that is no loaded module (a delay-loaded or absent one) yields no handle.
            const std::string name(imported.moduleName);
            pending.push_back(GetModuleHandleA(name.c_str()));
            for (const PeImportEntry& entry : imported.entries) {
                if (FollowJumpStubWith(PointerTo(entry.value), readable) != result.real) continue;
                if (WriteImportEntry(reinterpret_cast<void**>(base + entry.entryRva), hook)) ++result.count;
            }
        }
    }
    return result;
}

std::size_t InstructionLength(const void* address) {
    const auto* code = static_cast<const std::uint8_t*>(address);
    return lx::InstructionLength(std::span(code, ReadableBytes(code, kMaxInstructionLength)), kNativeCodeMode);
}

}  // namespace lx
