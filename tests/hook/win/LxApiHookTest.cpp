/*
 * Tests two ways of diverting a function: swapping its address in import tables, and overwriting
 * its first bytes with a jump while the displaced instructions run on in a trampoline. The tests
 * that hook successfully record the original state, hook, call, undo the hook and compare with
 * what was recorded. The hooks find the real function through static variables, real or gReal,
 * which must be set after hooking and before the next call. Besides the system's scroll and
 * dispatch functions, small x64 functions written as bytes give exact control over the
 * instructions that get moved.
 */
#include "hook/win/LxApiHook.h"

#include <gtest/gtest.h>

#include "foundation/win/UniqueHandle.h"
#include "hook/CodeHookPlan.h"
#include "hook/LittleEndian.h"
#include "hook/win/CodeHook.h"
#include "hook/win/MemoryQuery.h"

#include <cstring>
#include <functional>
#include <vector>

namespace lx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A hook that counts its calls and passes them on to the real function through the entry point it is given.
template <int Slot, class R, class... Args>
struct Forwarder {
    // These statics exist once per set of template arguments. DispatchMessageA and
    // DispatchMessageW have the same signature, so without differing Slot numbers they would share
    // one counter and one real pointer.
    static inline void* real = nullptr;
    static inline int calls = 0;
    // Signature and calling convention must match the hooked function's, because callers jump here
    // believing they reached the original. real must be set before the first call, as it is called
    // without a check.
    static R WINAPI Hook(Args... args) {
        ++calls;
        return reinterpret_cast<R(WINAPI*)(Args...)>(real)(args...);
    }
};

using SetScrollInfoHook = Forwarder<0, int, HWND, int, LPCSCROLLINFO, BOOL>;
using SetScrollPosHook = Forwarder<1, int, HWND, int, int, BOOL>;
using SetScrollRangeHook = Forwarder<2, BOOL, HWND, int, int, int, BOOL>;
using DispatchMessageAHook = Forwarder<3, LRESULT, const MSG*>;
using DispatchMessageWHook = Forwarder<4, LRESULT, const MSG*>;
using GetScrollInfoHook = Forwarder<5, BOOL, HWND, int, LPSCROLLINFO>;

// Messages from WM_APP up are left to applications, so the system gives this one no meaning of its
// own.
constexpr UINT kProbeMessage = WM_APP + 7;

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The answer depends on wParam, 3 giving 4203 and 4 giving 4204, so neither a default result
    // of 0 nor the answer to another probe passes for it.
    if (message == kProbeMessage) return static_cast<LRESULT>(4200 + wParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden window with both standard scroll bars, for the scroll functions to work on.
class ScrollWindow {
public:
    ScrollWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ProbeWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"LxHookProbe";
        // The result is not looked at: when a second ScrollWindow is made in the same process the
        // class already exists, registering fails, and the window is created from the class
        // registered before.
        RegisterClassW(&windowClass);
        // WS_VISIBLE is left out, which keeps the window hidden. If creation fails the handle is
        // null, which the tests check before going on.
        handle_.Reset(CreateWindowExW(0, L"LxHookProbe", L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                      300, 200, nullptr, nullptr, windowClass.hInstance, nullptr));
    }
    HWND Handle() const { return handle_.Get(); }

private:
    TWindowHandle handle_;
};

// Sends the probe message through the dispatch function given and gives the window procedure's answer.
template <class Dispatch>
bool DispatchesProbe(HWND window, WPARAM wParam, Dispatch dispatch) {
    // Posted rather than sent, because a sent message would go straight to the window procedure
    // and bypass the dispatch function under test.
    PostMessageW(window, kProbeMessage, wParam, 0);
    MSG message{};
    // The filter takes just the probe message, so others waiting for the window cannot be picked
    // up in its place.
    if (!PeekMessageW(&message, window, kProbeMessage, kProbeMessage, PM_REMOVE)) return false;
    return dispatch(&message) == static_cast<LRESULT>(4200 + wParam);
}

// The six functions the scroll-bar hooks take over, each with one call made through this program's import
// table that must reach the system and do its work.
struct ScrollFunction {
    const char* name;
    void* imported;  // the address this program's import table holds
    const void* hook;
    // This and calls point at the Forwarder's statics, which lets one loop handle functions of
    // different signatures.
    void** real;
    int* calls;
    // True when the call did its work. It is made from this program's code, so it goes through the
    // import entry that an import patch changes, and it runs several times per test on the same
    // window.
    std::function<bool(HWND)> callAndCheck;
};

// The imported addresses are read from the import table when this runs. The loops evaluate it once
// before their first round, so no address is taken while its entry is patched.
std::vector<ScrollFunction> ScrollFunctions() {
    return {
        {"SetScrollInfo", reinterpret_cast<void*>(&SetScrollInfo), reinterpret_cast<const void*>(&SetScrollInfoHook::Hook),
         &SetScrollInfoHook::real, &SetScrollInfoHook::calls,
         [](HWND window) {
             // Range 0 to 100 with a page of 10 allows positions up to 100 - 10 + 1 = 91, so 40 is
             // not clamped and comes back as the new position.
             SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 40, 0};
             return SetScrollInfo(window, SB_VERT, &info, TRUE) == 40 && GetScrollPos(window, SB_VERT) == 40;
         }},
        {"SetScrollPos", reinterpret_cast<void*>(&SetScrollPos), reinterpret_cast<const void*>(&SetScrollPosHook::Hook),
         &SetScrollPosHook::real, &SetScrollPosHook::calls,
         [](HWND window) {
             const int before = GetScrollPos(window, SB_HORZ);
             // The position alternates between 30 and 31, so a repeated call still has something
             // to change. SetScrollPos returns the previous position, which is why it is compared
             // with before.
             const int next = before == 30 ? 31 : 30;
             return SetScrollPos(window, SB_HORZ, next, TRUE) == before && GetScrollPos(window, SB_HORZ) == next;
         }},
        {"SetScrollRange", reinterpret_cast<void*>(&SetScrollRange), reinterpret_cast<const void*>(&SetScrollRangeHook::Hook),
         &SetScrollRangeHook::real, &SetScrollRangeHook::calls,
         [](HWND window) {
             // Values that the range cannot have, so variables left unwritten fail the check.
             int minimum = -1, maximum = -1;
             return SetScrollRange(window, SB_HORZ, 5, 250, TRUE) &&
                    GetScrollRange(window, SB_HORZ, &minimum, &maximum) && minimum == 5 && maximum == 250;
         }},
        {"DispatchMessageA", reinterpret_cast<void*>(&DispatchMessageA), reinterpret_cast<const void*>(&DispatchMessageAHook::Hook),
         &DispatchMessageAHook::real, &DispatchMessageAHook::calls,
         [](HWND window) { return DispatchesProbe(window, 3, [](const MSG* m) { return DispatchMessageA(m); }); }},
        {"DispatchMessageW", reinterpret_cast<void*>(&DispatchMessageW), reinterpret_cast<const void*>(&DispatchMessageWHook::Hook),
         &DispatchMessageWHook::real, &DispatchMessageWHook::calls,
         [](HWND window) { return DispatchesProbe(window, 4, [](const MSG* m) { return DispatchMessageW(m); }); }},
        {"GetScrollInfo", reinterpret_cast<void*>(&GetScrollInfo), reinterpret_cast<const void*>(&GetScrollInfoHook::Hook),
         &GetScrollInfoHook::real, &GetScrollInfoHook::calls,
         [](HWND window) {
             SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
             return GetScrollInfo(window, SB_VERT, &info) && info.nPos == GetScrollPos(window, SB_VERT);
         }},
    };
}

// Takes a copy, so the result keeps the old bytes after the code is overwritten. All size bytes
// must be readable.
Bytes CodeAt(const void* address, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(address);
    return Bytes(bytes, bytes + size);
}

TEST(ApiHook, ImportPatchingReachesEachScrollHookAndTheRealFunction) {
    ScrollWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    for (const ScrollFunction& function : ScrollFunctions()) {
        SCOPED_TRACE(function.name);
        const ImportPatch patch = PatchImports(function.imported, function.hook);
        // Other modules loaded in the process may import the function as well, so the number has a
        // lower limit only.
        EXPECT_GE(patch.count, 1) << "this program's own import entry at least";
        EXPECT_EQ(patch.real, function.imported);
        *function.real = patch.real;
        *function.calls = 0;
        EXPECT_TRUE(function.callAndCheck(window.Handle()));
        // Exactly one, because the companion calls such as GetScrollPos go through entries of
        // their own, which are not patched at this time.
        EXPECT_EQ(*function.calls, 1);
        // The same machinery puts the real function back into the entries.
        EXPECT_EQ(PatchImports(const_cast<void*>(function.hook), patch.real).count, patch.count);
        EXPECT_TRUE(function.callAndCheck(window.Handle()));
        // Still one: the check succeeded without the hook, so the entry leads straight to the
        // system again.
        EXPECT_EQ(*function.calls, 1);
    }
}

TEST(ApiHook, CodePatchingReachesEachScrollHookAndUnhookingRestoresTheBytes) {
    ScrollWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    for (const ScrollFunction& function : ScrollFunctions()) {
        SCOPED_TRACE(function.name);
        // The address comes from the module's export table, since this way of hooking changes the
        // function itself and not the entries pointing to it.
        void* code = reinterpret_cast<void*>(GetProcAddress(user32, function.name));
        ASSERT_NE(code, nullptr);
        const Bytes original = CodeAt(code, kMaxMovedBytes);
        void* trampoline = HookExport(u"user32.dll", function.name, function.hook);
        ASSERT_NE(trampoline, nullptr);
        EXPECT_NE(CodeAt(code, kMaxMovedBytes), original);
        *function.real = trampoline;
        *function.calls = 0;
        // real already holds the trampoline here. Passing the call to the patched address instead
        // would lead back into the hook without end.
        EXPECT_TRUE(function.callAndCheck(window.Handle()));
        // The system's own calls pass the hook too (GetScrollPos asks GetScrollInfo under Wine).
        EXPECT_GE(*function.calls, 1);

        EXPECT_TRUE(UnhookCode(trampoline));
        EXPECT_EQ(CodeAt(code, kMaxMovedBytes), original);
        // The number of calls while hooked is not fixed, so it is taken as the base and must
        // merely stop growing.
        const int callsWhileHooked = *function.calls;
        EXPECT_TRUE(function.callAndCheck(window.Handle()));
        EXPECT_EQ(*function.calls, callsWhileHooked);
        EXPECT_FALSE(UnhookCode(trampoline)) << "a trampoline is undone once";
    }
    EXPECT_EQ(HookExport(u"user32.dll", "NoSuchFunction", reinterpret_cast<const void*>(&SetScrollInfoHook::Hook)), nullptr);
    EXPECT_EQ(HookExport(u"nosuchmodule.dll", "SetScrollInfo", reinterpret_cast<const void*>(&SetScrollInfoHook::Hook)), nullptr);
    // Neither null nor ordinary memory may be taken for a trampoline. The zeroed array gives 256
    // readable bytes to look at.
    EXPECT_FALSE(UnhookCode(nullptr));
    int notATrampoline[64] = {};
    EXPECT_FALSE(UnhookCode(notATrampoline));
}

// Executable memory for functions written byte by byte, with a data slot after them.
class CodeBuffer {
public:
    // The extra flags go to VirtualAlloc. One page that is writable and executable at once lets a
    // test replace code and run it without changing the protection between.
    explicit CodeBuffer(DWORD allocation = 0) {
        memory_ = static_cast<std::uint8_t*>(
            VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | allocation, PAGE_EXECUTE_READWRITE));
    }
    // MEM_RELEASE requires a size of 0 and frees the whole allocation.
    ~CodeBuffer() { VirtualFree(memory_, 0, MEM_RELEASE); }
    // A copy would free the same memory a second time.
    CodeBuffer(const CodeBuffer&) = delete;
    CodeBuffer& operator=(const CodeBuffer&) = delete;

    // The flush is needed because tests write new code over code that has already run at the same
    // offset. Offset plus size must stay within the 4096 bytes; nothing here checks it.
    std::uint8_t* Put(std::size_t offset, const Bytes& code) {
        std::memcpy(memory_ + offset, code.data(), code.size());
        FlushInstructionCache(GetCurrentProcess(), memory_ + offset, code.size());
        return memory_ + offset;
    }
    std::uint8_t* At(std::size_t offset) const { return memory_ + offset; }

private:
    std::uint8_t* memory_ = nullptr;
};

using Function = std::uint64_t (*)(std::uint64_t);

// Keeps the low four bytes of the two's complement form, so -2 gives FE FF FF FF. The value must
// fit in 32 signed bits.
Bytes Displacement32(std::int64_t value) {
    Bytes bytes(4);
    WriteLittleEndian(bytes.data(), static_cast<std::uint64_t>(value), 4);
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Set to the trampoline after hooking and before the patched function is called.
Function gReal = nullptr;
// The hook of the test functions: the real answer plus 1000.
std::uint64_t AddThousand(std::uint64_t x) {
    return gReal(x) + 1000;
}

TEST(ApiHook, PatchedFunctionsWhoseMovedInstructionsNeedAdjustingStillWork) {
    CodeBuffer buffer;
    // plusOne at 512: lea rax, [rcx + 1]; ret. The functions below jump to it or call it.
    buffer.Put(512, {0x48, 0x8D, 0x41, 0x01, 0xC3});
    std::uint64_t value = 77;
    std::memcpy(buffer.At(1024), &value, sizeof(value));
    // A displacement counts from the end of its instruction. From offset 0 the 7-byte load needs
    // 1024 - 7 = 1017, the 5-byte jump 512 - 5 = 507, and the call, which ends at 9, 512 - 9 =
    // 503. In the trampoline the same instructions stand elsewhere, so copied unchanged they would
    // reach the wrong place.
    const struct {
        const char* what;
        Bytes code;
        // The load ignores its argument and gives the 77 in the slot, the jump gives 5 + 1 = 6,
        // and the call gives 5 + 1 + 2 = 8.
        std::uint64_t expected;  // for the argument 5
    } cases[] = {
        // mov rax, [rip + to the slot]; ret
        {"RIP-relative load", Concat({{0x48, 0x8B, 0x05}, Displacement32(1024 - 7), {0xC3}}), 77},
        // jmp plusOne: a tail call
        {"relative jump", Concat({{0xE9}, Displacement32(512 - 5)}), 6},
        // sub rsp, 40; call plusOne; add rax, 2; add rsp, 40; ret
        {"relative call", Concat({{0x48, 0x83, 0xEC, 0x28, 0xE8}, Displacement32(512 - 9),
                                  {0x48, 0x83, 0xC0, 0x02, 0x48, 0x83, 0xC4, 0x28, 0xC3}}), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto function = reinterpret_cast<Function>(buffer.Put(0, c.code));
        // Run before hooking, so an error in the bytes themselves ends the test here and is not
        // blamed on the hook.
        ASSERT_EQ(function(5), c.expected);
        const Bytes original = CodeAt(reinterpret_cast<void*>(function), c.code.size());
        auto trampoline = HookCode(function, &AddThousand);
        ASSERT_NE(trampoline, nullptr);
        gReal = trampoline;
        EXPECT_EQ(function(5), c.expected + 1000);
        // Called directly, the trampoline runs the moved instructions from their new address
        // without the hook, which shows that their displacements were adjusted.
        EXPECT_EQ(trampoline(5), c.expected);
        EXPECT_TRUE(UnhookCode(trampoline));
        EXPECT_EQ(CodeAt(reinterpret_cast<void*>(function), c.code.size()), original);
        EXPECT_EQ(function(5), c.expected);
    }
}

TEST(ApiHook, UnmovablePrologueIsRefusedAndLeftAlone) {
    CodeBuffer buffer;
    // A relative jump takes five bytes, so whole instructions covering at least five must be
    // movable. C3 returns at byte 0 or 2, before that point; 74 40 is a conditional jump to 2 +
    // 0x40 = 66, outside the moved bytes; and 06 is not an instruction in 64-bit code.
    const struct {
        const char* what;
        Bytes code;
    } cases[] = {
        {"returns at once", {0xC3, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
        {"returns before the patch ends", {0x31, 0xC0, 0xC3, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
        {"short jump out of the moved bytes", {0x74, 0x40, 0x48, 0x8D, 0x41, 0x01, 0xC3, 0xCC}},
        {"no instruction", {0x06, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xC3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint8_t* code = buffer.Put(0, c.code);
        // Gives the bytes behind the code a known content, so that all 64 compared below are
        // defined.
        std::memset(code + c.code.size(), 0xCC, 64);
        const Bytes before = CodeAt(code, 64);
        EXPECT_EQ(HookCode(code, reinterpret_cast<const void*>(&AddThousand)), nullptr);
        EXPECT_EQ(CodeAt(code, 64), before);
    }
    EXPECT_EQ(HookCode(nullptr, reinterpret_cast<const void*>(&AddThousand)), nullptr);
}

TEST(ApiHook, FarTrampolineBlockTakesTheAbsolutePatch) {
    CodeBuffer function;  // bottom-up: low addresses
    void* block = VirtualAlloc(nullptr, kTrampolineBlockSize, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN,
                               PAGE_EXECUTE_READWRITE);
    ASSERT_NE(block, nullptr);
    // A relative jump reaches about 2 GiB either way, so a block 4 GiB or more above the function
    // cannot be reached by one.
    const auto distance = reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(function.At(0));
    if (distance < 0x1'0000'0000u) {
        // Freed by hand because the skip leaves the test at once.
        VirtualFree(block, 0, MEM_RELEASE);
        GTEST_SKIP() << "top-down memory lies within 4 GiB of bottom-up memory here";
    }
    // mov rax, rcx; add rax, 1; add rax, 2; nop dword [rax+0]; ret: 15 bytes before the return.
    auto code = reinterpret_cast<Function>(
        function.Put(0, {0x48, 0x89, 0xC8, 0x48, 0x83, 0xC0, 0x01, 0x48, 0x83, 0xC0, 0x02, 0x0F, 0x1F, 0x40, 0x00, 0xC3}));
    const Bytes original = CodeAt(reinterpret_cast<void*>(code), 16);
    auto trampoline = reinterpret_cast<Function>(
        HookCodeInBlock(reinterpret_cast<void*>(code), reinterpret_cast<const void*>(&AddThousand), block));
    ASSERT_NE(trampoline, nullptr);
    gReal = trampoline;
    // Two opcode bytes, a 4-byte displacement and an 8-byte address make 14. The instructions take
    // 3 + 4 + 4 + 4 = 15 bytes, so the patch ends inside the last nop and all four have to move.
    EXPECT_EQ(CodeAt(reinterpret_cast<void*>(code), 2), (Bytes{0xFF, 0x25})) << "a 14-byte absolute jump";
    // 5 + 1 + 2 = 8 from the moved code, plus 1000 from the hook.
    EXPECT_EQ(code(5), 1008u);
    EXPECT_EQ(trampoline(5), 8u);
    EXPECT_TRUE(UnhookCode(trampoline));
    EXPECT_EQ(CodeAt(reinterpret_cast<void*>(code), 16), original);
}

// The instruction pointer of a running thread, read while it is stopped for a moment.
std::uintptr_t InstructionPointer(HANDLE thread) {
    SuspendThread(thread);
    alignas(16) CONTEXT context{};
    // Must be set before the call, as it selects the registers to fetch; Rip belongs to the
    // control group.
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(thread, &context);
    ResumeThread(thread);
    return static_cast<std::uintptr_t>(context.Rip);
}

// A thread spinning inside the bytes that the patch overwrites goes on spinning in the trampoline, and goes
// back into the function when the bytes are written back.
TEST(ApiHook, ThreadsInsideTheRewrittenBytesMoveToTheTrampolineAndBack) {
    CodeBuffer buffer;
    // or eax, 1; jnz $ (spins at +3, inside the first five bytes); nop; nop; ret
    std::uint8_t* spin = buffer.Put(0, {0x83, 0xC8, 0x01, 0x75, 0xFE, 0x90, 0x90, 0xC3});
    // The first instruction takes three bytes. The jump after it ends at +5 and its displacement
    // FE is -2, so it lands on itself at +3; the or has left eax non-zero, so it is taken each
    // time.
    const auto spinAt = reinterpret_cast<std::uintptr_t>(spin) + 3;
    const TKernelHandle owner(CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(spin), nullptr, 0, nullptr));
    ASSERT_TRUE(owner);
    const HANDLE thread = owner.Get();
    // A new thread first runs system start-up code, so the test waits up to 500 times 10 ms for it
    // to arrive.
    for (int wait = 0; wait < 500 && InstructionPointer(thread) != spinAt; ++wait) Sleep(10);
    ASSERT_EQ(InstructionPointer(thread), spinAt);

    void* trampoline = HookCode(spin, reinterpret_cast<const void*>(&AddThousand));
    ASSERT_NE(trampoline, nullptr);
    // The same offset as in the function, because the 3-byte instruction before the jump is moved
    // unchanged.
    EXPECT_EQ(InstructionPointer(thread), reinterpret_cast<std::uintptr_t>(trampoline) + 3);
    EXPECT_EQ(spin[0], 0xE9);
    EXPECT_TRUE(UnhookCode(trampoline));
    EXPECT_EQ(InstructionPointer(thread), spinAt);
    EXPECT_EQ(spin[0], 0x83);

    TerminateThread(thread, 0);
    // The thread would never end by itself. Waiting for its end matters, because buffer frees the
    // code it runs when the test returns.
    WaitForSingleObject(thread, INFINITE);
}

TEST(ApiHook, FollowJumpStubReadsTheSlotOfAnImportStub) {
    CodeBuffer buffer;
    // Just a recognisable number: the test compares it and never calls it.
    void* destination = reinterpret_cast<void*>(0x1234'5678);
    std::memcpy(buffer.At(64), &destination, sizeof(destination));
    // jmp [rip + 58]: the slot at 64, seen from the end of the 6-byte jump.
    std::uint8_t* stub = buffer.Put(0, Concat({{0xFF, 0x25}, Displacement32(64 - 6)}));
    EXPECT_EQ(FollowJumpStub(stub), destination);
    // Differs from the stub in its second opcode byte alone, and must come back unchanged.
    std::uint8_t* notStub = buffer.Put(16, {0xFF, 0x15, 0, 0, 0, 0});  // a call through memory
    EXPECT_EQ(FollowJumpStub(notStub), notStub);
    EXPECT_EQ(FollowJumpStub(nullptr), nullptr);

    // No import entry holds this address, so nothing is patched, and real falls back to the
    // function asked about.
    std::uint8_t* unused = buffer.Put(128, {0x48, 0x8D, 0x41, 0x01, 0xC3});
    const ImportPatch none = PatchImports(unused, reinterpret_cast<const void*>(&AddThousand));
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.real, unused);
    EXPECT_EQ(InstructionLength(unused), 4u);
    EXPECT_EQ(InstructionLength(unused + 4), 1u);
}

// Pages readable, unreadable and readable again: the remembered regions answer as the system would, ask it once
// per region, and never remember an unreadable answer.
TEST(ApiHook, ReadableRegionsAnswerLikeTheSystemAndAskOncePerRegion) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    auto* base = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(base, nullptr);
    DWORD old = 0;
    // Closing the middle page splits the allocation into three regions, two readable with an
    // unreadable one between.
    ASSERT_TRUE(VirtualProtect(base + page, page, PAGE_NOACCESS, &old));

    TReadableRegions regions;
    struct Case {
        std::size_t offset, size;
        bool readable;
    };
    // The cases sit on the borders: 8 bytes at page - 8 end just before the closed page, while 8
    // bytes at page - 4 reach four bytes into it. The last one starts and ends in readable pages
    // but crosses the closed one.
    const Case cases[] = {{0, 8, true},           {page - 8, 8, true},     {page - 4, 8, false}, {page, 1, false},
                          {2 * page, page, true}, {2 * page + 8, 16, true}, {0, 3 * page, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(regions.IsReadable(base + c.offset, c.size), c.readable) << c.offset << "+" << c.size;
        EXPECT_EQ(regions.IsReadable(base + c.offset, c.size), IsReadable(base + c.offset, c.size));
    }
    EXPECT_FALSE(regions.IsReadable(nullptr, 1));
    // Counted after the cases, when the first page is already known. Each 6-byte range below lies
    // within that page, so no further query is expected.
    const std::size_t asked = regions.Queries();
    for (std::size_t offset = 0; offset < page; offset += 64) EXPECT_TRUE(regions.IsReadable(base + offset, 6));
    EXPECT_EQ(regions.Queries(), asked);

    // The middle page becomes readable: it was not remembered as unreadable, so the answer follows.
    ASSERT_TRUE(VirtualProtect(base + page, page, PAGE_READONLY, &old));
    // Four bytes lie in the first page and four in the second. Their protections differ, so the
    // answer has to be put together from two regions.
    EXPECT_TRUE(regions.IsReadable(base + page - 4, 8));
    VirtualFree(base, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace lx
