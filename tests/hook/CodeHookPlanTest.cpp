/*
 * Checks the planning of a code hook as plain data: PlanCodeHook takes a function's bytes and some
 * addresses and returns the patch for its start and a block with the moved instructions. The
 * planned code is never run or written to those addresses. Helpers decode jumps and relative
 * operands in both copies, so the tests compare the addresses reached and not the raw bytes. The
 * last test reads a block back and maps instruction pointers between function and trampoline, as
 * needed when a thread stands in code that is being changed.
 */
#include "hook/CodeHookPlan.h"

#include <gtest/gtest.h>

#include "hook/LittleEndian.h"

#include <optional>
#include <vector>

namespace lx {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr CodeMode k32 = CodeMode::Bits32;
constexpr CodeMode k64 = CodeMode::Bits64;

// The address an instruction at address refers to relative to itself (a RIP-relative operand or a branch
// destination), or nothing.
std::optional<std::uint64_t> Referenced(std::span<const std::uint8_t> code, std::uint64_t address, CodeMode mode) {
    const auto info = DecodeInstruction(code, mode);
    if (!info) return std::nullopt;
    // Relative operands count from the end of the whole instruction: a 5-byte call at 0x1000 with
    // displacement 0x10 goes to 0x1015.
    const std::uint64_t end = address + info->length;
    std::uint64_t result = 0;
    if (info->ripRelative) {
        // The displacement is sign-extended before it becomes unsigned, so adding a negative one
        // wraps around to an address further down.
        result = end + static_cast<std::uint64_t>(ReadSignedLittleEndian(code.data() + info->displacementOffset, 4));
    } else if (info->branchSize) {
        result = end + static_cast<std::uint64_t>(ReadSignedLittleEndian(code.data() + info->branchOffset, info->branchSize));
    } else {
        return std::nullopt;
    }
    // 32-bit code calculates addresses modulo 2^32, so the upper half of the sum has to be
    // dropped.
    return mode == k32 ? result & 0xFFFFFFFFu : result;
}

// Where a jump at address (5 or 14 bytes) goes.
std::uint64_t JumpDestination(const std::uint8_t* jump, std::uint64_t address, CodeMode mode) {
    // E9 is the 5-byte jump with a 32-bit displacement.
    if (jump[0] == 0xE9) return *Referenced(std::span<const std::uint8_t>(jump, 5), address, mode);
    // Six bytes are compared, FF 25 and a zero displacement, because the destination is read from
    // directly behind the instruction only if the displacement is 0. 6 bytes of code and 8 of
    // address make the 14.
    EXPECT_EQ(ReadLittleEndian(jump, 6), 0x25FFu) << "an absolute jump through the next 8 bytes";
    return ReadLittleEndian(jump + 6, 8);
}

// The function sits at target and the block at block; their distance decides how long the patch
// must be. Since instructions move whole, moved can be larger than patchLength.
struct PlanCase {
    const char* what;
    CodeMode mode;
    Bytes code;
    std::uint64_t target;
    std::uint64_t block;
    std::size_t patchLength;  // 0: refused
    std::size_t moved;
};

// Too far from kUser32 for a 32-bit displacement, so a 5-byte patch in the 64-bit cases can reach
// the hook only through the block.
constexpr std::uint64_t kHook = 0x0000'0001'4000'2000;
constexpr std::uint64_t kHook32 = 0x0040'2000;
constexpr std::uint64_t kUser32 = 0x0000'6FFF'FF40'1000;
constexpr std::uint64_t kNear = kUser32 - 0x0100'0000;   // 16 MiB below
constexpr std::uint64_t kFar = 0x0000'7FF0'0000'0000;    // beyond 2 GiB

// A hot-patch pad, then an indirect jump through an import slot (the form of user32's scroll functions).
const Bytes kPadThenImportJump = {0x48, 0x8D, 0xA4, 0x24, 0, 0, 0, 0, 0xFF, 0x25, 0x10, 0x20, 0x30, 0x00, 0xCC};
// mov rax, rcx; add rax, 1; add rax, 2; mov [rsp+8], rax; ret
const Bytes kPlain64 = {0x48, 0x89, 0xC8, 0x48, 0x83, 0xC0, 0x01, 0x48, 0x83, 0xC0, 0x02,
                        0x48, 0x89, 0x44, 0x24, 0x08, 0xC3};

// The moved counts follow from instruction boundaries. The pad is a single 8-byte instruction, so
// a 5-byte patch moves 8. kPlain64 has boundaries at 3, 7, 11 and 16, so a 14-byte patch moves 16.
// The branch 74 01 ends at offset 2 and goes to 3, which is inside the five moved bytes. The
// 64-bit call has the lowest displacement, -2^31, and still fits because moving it down to kNear
// makes the displacement larger.
const PlanCase kAccepted[] = {
    {"32-bit standard prologue", k32, {0x8B, 0xFF, 0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10}, 0x7000'1000, 0x0050'0000, 5, 5},
    {"32-bit call rel32 moves to any address", k32, {0xE8, 0x10, 0, 0, 0, 0xC3}, 0x7000'1000, 0x0001'0000, 5, 5},
    {"32-bit jmp rel32 covering the patch", k32, {0xE9, 0xF0, 0xFF, 0xFF, 0xFF}, 0x7000'1000, 0x0001'0000, 5, 5},
    {"short branch that stays inside the moved bytes", k32, {0x74, 0x01, 0x90, 0x8B, 0xFF, 0x90}, 0x7000'1000, 0x0001'0000, 5, 5},
    {"64-bit pad with a near block", k64, kPadThenImportJump, kUser32, kNear, 5, 8},
    {"64-bit pad with the block above the function", k64, kPadThenImportJump, kUser32, kUser32 + 0x7000'0000, 5, 8},
    {"64-bit far block needs 14 bytes", k64, kPlain64, kUser32, kFar, 14, 16},
    {"64-bit RIP-relative load moved near", k64, {0x48, 0x8B, 0x05, 0x00, 0x10, 0x00, 0x00, 0xC3}, kUser32, kNear, 5, 7},
    {"64-bit call rel32 moved near", k64, {0xE8, 0x00, 0x00, 0x00, 0x80, 0xC3}, kUser32, kNear, 5, 5},
};

TEST(CodeHookPlan, MovedInstructionsKeepTheirMeaning) {
    for (const PlanCase& c : kAccepted) {
        SCOPED_TRACE(c.what);
        const std::uint64_t hook = c.mode == k32 ? kHook32 : kHook;
        const CodeHookPlan plan = PlanCodeHook(c.code, c.target, hook, c.block, c.mode);
        ASSERT_EQ(plan.refusal, CodeHookRefusal::None);
        EXPECT_EQ(plan.patchLength, c.patchLength);
        EXPECT_EQ(plan.moved, c.moved);

        // The patch reaches the hook, directly or through the block's absolute jump.
        std::uint64_t destination = JumpDestination(plan.patch.data(), c.target, c.mode);
        // A destination inside the block needs a second step. The plan holds the block's bytes in
        // an array, so the address is turned into an offset from c.block to read them.
        if (destination >= c.block && destination < c.block + kTrampolineBlockSize) {
            destination = JumpDestination(plan.block.data() + (destination - c.block), destination, c.mode);
        }
        EXPECT_EQ(destination, hook);

        // Each moved instruction refers to the same addresses from the trampoline as from the function, unless
        // it refers into the moved bytes themselves, and the trampoline then jumps back behind them.
        const std::size_t offset = TrampolineOffset(c.mode);
        const std::uint64_t trampoline = c.block + offset;
        // Copies keep their offsets from the function, so one offset walks both. Steps are taken
        // by the length of the original instruction.
        for (std::size_t at = 0; at < plan.moved;) {
            const std::span<const std::uint8_t> original(c.code.data() + at, c.code.size() - at);
            const std::span<const std::uint8_t> copy(plan.block.data() + offset + at, plan.moved - at);
            const auto before = Referenced(original, c.target + at, c.mode);
            const auto after = Referenced(copy, trampoline + at, c.mode);
            // The destination moves along with the branch. For 74 01 at offset 0 that means
            // trampoline + 3, not target + 3, where the patch now lies.
            if (before && *before >= c.target && *before < c.target + plan.moved) {
                EXPECT_EQ(after, *before - c.target + trampoline);
            } else {
                EXPECT_EQ(after, before) << "instruction at +" << at;
            }
            at += InstructionLength(original, c.mode);
        }
        // The way back leads to the first instruction left in place, not to the end of the patch.
        // With 5 bytes patched and 8 moved it is target + 8; target + 5 would be in the middle of
        // an instruction.
        EXPECT_EQ(JumpDestination(plan.block.data() + offset + plan.moved, trampoline + plan.moved, c.mode),
                  c.target + plan.moved);
    }
}

TEST(CodeHookPlan, ThirtyTwoBitBlockHasTheDocumentedLayout) {
    const Bytes code = {0x8B, 0xFF, 0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10};
    const std::uint64_t target = 0x7000'1000, block = 0x0050'0000;
    const CodeHookPlan plan = PlanCodeHook(code, target, kHook32, block, k32);
    ASSERT_EQ(plan.refusal, CodeHookRefusal::None);
    // The block starts with the function's address in four bytes and the moved count in one. The
    // trampoline follows at offset 5, so its jump back begins at 5 + 5 = 10.
    EXPECT_EQ(ReadLittleEndian(plan.block.data(), 4), target);
    EXPECT_EQ(plan.block[4], 5);
    EXPECT_EQ(Bytes(plan.block.begin() + 5, plan.block.begin() + 10), Bytes(code.begin(), code.begin() + 5));
    EXPECT_EQ(plan.block[10], 0xE9);
    // The displacement counts from the end of the jump back, at block + 15: 0x70001005 -
    // 0x0050000F = 0x6FB00FF6.
    EXPECT_EQ(static_cast<std::uint32_t>(ReadLittleEndian(plan.block.data() + 11, 4)),
              static_cast<std::uint32_t>((target + 5) - (block + 5 + 5 + 5)));
    EXPECT_EQ(plan.patch[0], 0xE9);
    // The hook lies below the function, so the 64-bit difference wraps; its lower 32 bits are the
    // negative displacement the jump holds.
    EXPECT_EQ(static_cast<std::uint32_t>(ReadLittleEndian(plan.patch.data() + 1, 4)),
              static_cast<std::uint32_t>(kHook32 - target - 5));
}

TEST(CodeHookPlan, RefusesWhatCannotMove) {
    // TooShort means that the code leaves before the patch ends: 31 C0 C3 is over after 3 bytes,
    // and what follows may not belong to the function. 0x06 is no instruction in 64-bit mode. The
    // far import jump needs 14 bytes, so the FF 25 behind the 8-byte pad would move too, and its
    // slot is then out of range. In the last case the displacement 0x40000000 grows by nearly
    // 0x7FFF0000, past the signed limit 0x7FFFFFFF.
    const struct {
        const char* what;
        CodeMode mode;
        Bytes code;
        std::uint64_t block;
        CodeHookRefusal refusal;
    } cases[] = {
        {"returns at once", k64, {0xC3, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, kNear, CodeHookRefusal::TooShort},
        {"returns before the patch ends", k32, {0x31, 0xC0, 0xC3, 0xCC, 0xCC, 0xCC}, 0x1000, CodeHookRefusal::TooShort},
        {"short jump away", k64, {0xEB, 0x20, 0x90, 0x90, 0x90, 0x90}, kNear, CodeHookRefusal::TooShort},
        {"conditional short jump out", k64, {0x74, 0x20, 0x90, 0x90, 0x90, 0x90}, kNear, CodeHookRefusal::UnmovableBranch},
        {"16-bit call", k32, {0x66, 0xE8, 0x10, 0x00, 0x90, 0x90}, 0x1000, CodeHookRefusal::UnmovableBranch},
        {"no instruction", k64, {0x06, 0x90, 0x90, 0x90, 0x90, 0x90}, kNear, CodeHookRefusal::Undecodable},
        {"cut off", k64, {0x48, 0x8B}, kNear, CodeHookRefusal::Undecodable},
        {"import jump moved far away", k64, kPadThenImportJump, kFar, CodeHookRefusal::OutOfReach},
        {"call moved out of reach", k64, {0xE8, 0, 0, 0, 0x40, 0x90}, kUser32 - 0x7FFF'0000, CodeHookRefusal::OutOfReach},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t target = c.mode == k32 ? 0x7000'1000 : kUser32;
        EXPECT_EQ(PlanCodeHook(c.code, target, c.mode == k32 ? kHook32 : kHook, c.block, c.mode).refusal,
                  c.refusal);
    }
}

TEST(CodeHookPlan, BlockTellsHowToUndoAndWhereThreadsGo) {
    for (const PlanCase& c : kAccepted) {
        SCOPED_TRACE(c.what);
        const std::uint64_t hook = c.mode == k32 ? kHook32 : kHook;
        const CodeHookPlan plan = PlanCodeHook(c.code, c.target, hook, c.block, c.mode);
        // The block alone, without the plan, must tell where the hook is and what has to be put
        // back.
        const auto info = ReadTrampolineBlock(plan.block, c.block, c.mode);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->target, c.target);
        EXPECT_EQ(info->moved, plan.moved);
        EXPECT_EQ(info->patchLength, plan.patchLength);
        // These are the bytes as they stood in the function. A moved call has another displacement
        // in the trampoline, so comparing with the trampoline's copy would not do.
        EXPECT_EQ(Bytes(info->original.begin(), info->original.end()), Bytes(c.code.begin(), c.code.begin() + plan.moved));

        const std::uint64_t trampoline = c.block + TrampolineOffset(c.mode);
        const std::uint64_t inside = c.target + plan.moved - 1;  // any address after the first byte moves
        // At the first byte nothing has run yet, so a thread there can start with the patch.
        // Further in it would resume in the middle of the patch, so it goes to the same offset in
        // the trampoline: with 8 bytes moved, target + 7 becomes trampoline + 7. From target +
        // moved on, the code is unchanged and so is the address.
        EXPECT_EQ(InstructionPointerAfterHook(*info, c.block, c.target, c.mode), c.target);
        EXPECT_EQ(InstructionPointerAfterHook(*info, c.block, inside, c.mode), trampoline + plan.moved - 1);
        EXPECT_EQ(InstructionPointerAfterHook(*info, c.block, c.target + plan.moved, c.mode), c.target + plan.moved);

        // The way back subtracts the same offset. A thread on the jump behind the moved bytes is
        // put where that jump leads, target + moved, and one already in the function stays where
        // it is.
        EXPECT_EQ(InstructionPointerAfterUnhook(plan.block, *info, c.block, trampoline + 1, c.mode), c.target + 1);
        EXPECT_EQ(InstructionPointerAfterUnhook(plan.block, *info, c.block, trampoline + plan.moved, c.mode),
                  c.target + plan.moved);
        EXPECT_EQ(InstructionPointerAfterUnhook(plan.block, *info, c.block, c.target + 3, c.mode), c.target + 3);
        if (c.mode == k64) {
            // At this offset of a 64-bit block the thread must go on to the hook. The 32-bit patch
            // jumps to the hook directly, so that mode is left out.
            EXPECT_EQ(InstructionPointerAfterUnhook(plan.block, *info, c.block, c.block + 128, c.mode), hook);
        }
    }
    // Only a block written for its own address is read; a damaged count is refused as well.
    const CodeHookPlan plan = PlanCodeHook(kPlain64, kUser32, kHook, kFar, k64);
    EXPECT_TRUE(ReadTrampolineBlock(plan.block, kFar, k64).has_value());
    EXPECT_FALSE(ReadTrampolineBlock(plan.block, kFar + 0x10000, k64).has_value());
    std::array<std::uint8_t, kTrampolineBlockSize> damaged = plan.block;
    // The count is at offset 8 in the 64-bit block, not at 4 as in the 32-bit one.
    damaged[8] = 40;  // more bytes moved than any patch needs
    EXPECT_FALSE(ReadTrampolineBlock(damaged, kFar, k64).has_value());
    EXPECT_FALSE(ReadTrampolineBlock(std::array<std::uint8_t, kTrampolineBlockSize>{}, 0, k64).has_value());
}

}  // namespace
}  // namespace lx
