/*
 * Works out the bytes that divert a function to a hook and keep its original callable, writing
 * only into the plan it returns. PlanCodeHook encodes the patch, decodes the instructions it
 * covers and fills a block with a relocated copy of them (the trampoline) that ends in a jump back
 * to the rest. ReadTrampolineBlock recovers the facts from such a block, and the two
 * InstructionPointer functions use them to map a thread's position between the old code and the
 * copy. Displacements are computed for one blockAddress, so the block works only there.
 */
#include "hook/CodeHookPlan.h"

#include "hook/LittleEndian.h"

#include <algorithm>

namespace lx {
namespace {

constexpr std::size_t kPatchLengthOffset = 64;
constexpr std::size_t kTrampolineLengthOffset = 65;
constexpr std::size_t kOriginalOffset = 66;
constexpr std::size_t kHookJumpOffset = 128;
constexpr std::size_t kSignatureOffset = kTrampolineBlockSize - 16;  // "LxHookTr", then the block's own address
constexpr std::uint64_t kSignature = 0x72546B6F6F48784Cu;
constexpr std::size_t kRelativeJumpLength = 5;   // E9 rel32
constexpr std::size_t kAbsoluteJumpLength = 14;  // FF 25 00000000, then the 64-bit address

static_assert(kOriginalOffset + kMaxMovedBytes <= kHookJumpOffset);
static_assert(kHookJumpOffset + kAbsoluteJumpLength <= kSignatureOffset);
// The 9 is the trampoline's offset in 64-bit code; the longest copy and the longest jump back must
// end before the length bytes, or those would overwrite code.
static_assert(9 + kMaxMovedBytes + kAbsoluteJumpLength <= kPatchLengthOffset);

std::size_t AddressSize(CodeMode mode) {
    return mode == CodeMode::Bits64 ? 8 : 4;
}

// Addresses wrap at 4 GiB in 32-bit code.
std::uint64_t Wrap(std::uint64_t address, CodeMode mode) {
    return mode == CodeMode::Bits64 ? address : address & 0xFFFFFFFFu;
}

// The 32-bit displacement from instructionEnd to destination; nothing when it does not reach (in 32-bit code
// everything does: addresses wrap).
std::optional<std::uint32_t> Displacement(std::uint64_t instructionEnd, std::uint64_t destination, CodeMode mode) {
    // The unsigned subtraction wraps and the cast gives it a sign: from 0x1005 to 0x1000 is -5,
    // stored as 0xFFFFFFFB.
    const std::int64_t distance = static_cast<std::int64_t>(destination - instructionEnd);
    if (mode == CodeMode::Bits64 && (distance < INT32_MIN || distance > INT32_MAX)) return std::nullopt;
    return static_cast<std::uint32_t>(distance);
}

std::size_t WriteRelativeJump(std::uint8_t* out, std::uint32_t displacement) {
    out[0] = 0xE9;
    WriteLittleEndian(out + 1, displacement, 4);
    return kRelativeJumpLength;
}

// Jumps through the 8 bytes right behind the 6-byte instruction, since a zero displacement counts
// from its end. That reading holds only in 64-bit code; WriteJump never gets here in 32-bit code,
// where Displacement always has a value.
std::size_t WriteAbsoluteJump(std::uint8_t* out, std::uint64_t destination) {
    out[0] = 0xFF;
    out[1] = 0x25;
    WriteLittleEndian(out + 2, 0, 4);
    WriteLittleEndian(out + 6, destination, 8);
    return kAbsoluteJumpLength;
}

// Writes a jump at address (its bytes at out) to destination, the short form when it reaches. Gives the length.
std::size_t WriteJump(std::uint8_t* out, std::uint64_t address, std::uint64_t destination, CodeMode mode) {
    const auto rel = Displacement(address + kRelativeJumpLength, destination, mode);
    return rel ? WriteRelativeJump(out, *rel) : WriteAbsoluteJump(out, destination);
}

// Adjusts one moved instruction (copied at out) from its old address to its new one.
CodeHookRefusal Relocate(std::uint8_t* out, const InstructionInfo& info, std::uint64_t from, std::uint64_t to,
                         std::uint64_t movedBegin, std::uint64_t movedEnd, CodeMode mode) {
    const std::uint64_t oldEnd = from + info.length;
    const std::uint64_t newEnd = to + info.length;
    if (info.ripRelative) {
        std::uint8_t* field = out + info.displacementOffset;
        // The operand must still name the same address after the move. Seven bytes at 0x1000 with
        // displacement 0x100 mean 0x1107; moved to 0x3000 the field becomes 0x1107 - 0x3007 =
        // -0x1F00.
        const std::uint64_t address = oldEnd + static_cast<std::uint64_t>(ReadSignedLittleEndian(field, 4));
        const auto displacement = Displacement(newEnd, address, mode);
        if (!displacement) return CodeHookRefusal::OutOfReach;
        WriteLittleEndian(field, *displacement, 4);
    }
    if (info.branchSize != 0) {
        std::uint8_t* field = out + info.branchOffset;
        const auto destination =
            Wrap(oldEnd + static_cast<std::uint64_t>(ReadSignedLittleEndian(field, info.branchSize)), mode);
        // A branch within the moved bytes keeps its distance in the copy.
        if (destination >= movedBegin && destination < movedEnd) return CodeHookRefusal::None;
        // A branch that leaves the moved bytes needs a new distance, and a short field is not
        // widened, because that would shift the instructions after it.
        if (info.branchSize != 4) return CodeHookRefusal::UnmovableBranch;
        const auto displacement = Displacement(newEnd, destination, mode);
        if (!displacement) return CodeHookRefusal::OutOfReach;
        WriteLittleEndian(field, *displacement, 4);
    }
    return CodeHookRefusal::None;
}

}  // namespace

std::size_t TrampolineOffset(CodeMode mode) {
    // The target address comes first, then one byte with the moved length, so the trampoline
    // starts at 9 in 64-bit code and at 5 in 32-bit code.
    return AddressSize(mode) + 1;
}

CodeHookPlan PlanCodeHook(std::span<const std::uint8_t> code, std::uint64_t target, std::uint64_t hook,
                          std::uint64_t blockAddress, CodeMode mode) {
    // A caller has to check refusal before using the plan: on an early return the patch, and
    // perhaps part of the block, is already filled in, while moved is set only at the end.
    CodeHookPlan plan;
    const std::size_t trampolineOffset = TrampolineOffset(mode);
    const std::uint64_t trampoline = blockAddress + trampolineOffset;
    const std::uint64_t hookJump = blockAddress + kHookJumpOffset;

    // The patch: a 5-byte jump to the hook (32-bit) or to the block's jump to the hook, else 14 bytes.
    if (mode == CodeMode::Bits32) {
        plan.patchLength = WriteJump(plan.patch.data(), target, hook, mode);
    } else if (const auto rel = Displacement(target + kRelativeJumpLength, hookJump, mode)) {
        // The hook itself may be further than 2 GiB away; only the block has to be near. With
        // target 0x10000 and the block at 0x20000 the displacement is 0x20080 - 0x10005 = 0x1007B.
        plan.patchLength = WriteRelativeJump(plan.patch.data(), *rel);
    } else {
        plan.patchLength = WriteAbsoluteJump(plan.patch.data(), hook);
    }

    // The whole instructions that the patch covers.
    InstructionInfo infos[kMaxMovedBytes];
    std::size_t count = 0;
    std::size_t moved = 0;
    // Instructions cannot be split, so moved often exceeds the patch: lengths 1, 3 and 4 under a
    // 5-byte patch give 8. With x86's limit of 15 bytes an instruction, it is at most 13 + 15 =
    // 28.
    while (moved < plan.patchLength) {
        // An offset beyond the span's size is not allowed in subspan, so it is clamped and the
        // decoder sees an empty span there.
        const auto info = DecodeInstruction(code.subspan(std::min(moved, code.size())), mode);
        if (!info) {
            plan.refusal = CodeHookRefusal::Undecodable;
            return plan;
        }
        moved += info->length;
        // After a return or the like, the next bytes may belong to something else, so the patch
        // must not run over them. Such an instruction is accepted when it reaches the patch's end.
        if (info->endsFlow && moved < plan.patchLength) {
            plan.refusal = CodeHookRefusal::TooShort;
            return plan;
        }
        infos[count++] = *info;
    }

    std::uint8_t* block = plan.block.data();
    WriteLittleEndian(block, target, AddressSize(mode));
    block[trampolineOffset - 1] = static_cast<std::uint8_t>(moved);
    std::copy_n(code.begin(), moved, block + trampolineOffset);
    // A second, untouched copy: Relocate changes the one in the trampoline, which then no longer
    // matches the original bytes.
    std::copy_n(code.begin(), moved, block + kOriginalOffset);
    // The offset is advanced before i, so it adds the length of the instruction just handled.
    for (std::size_t i = 0, offset = 0; i < count; offset += infos[i].length, ++i) {
        const auto refusal = Relocate(block + trampolineOffset + offset, infos[i], target + offset,
                                      trampoline + offset, target, target + moved, mode);
        if (refusal != CodeHookRefusal::None) {
            plan.refusal = refusal;
            return plan;
        }
    }
    // The copy runs on into this jump, which resumes at the first instruction that was not moved.
    const std::size_t back = WriteJump(block + trampolineOffset + moved, trampoline + moved, target + moved, mode);
    block[kPatchLengthOffset] = static_cast<std::uint8_t>(plan.patchLength);
    block[kTrampolineLengthOffset] = static_cast<std::uint8_t>(moved + back);
    if (mode == CodeMode::Bits64) WriteAbsoluteJump(block + kHookJumpOffset, hook);
    WriteLittleEndian(block + kSignatureOffset, kSignature, 8);
    // A block copied to another address fails the check in ReadTrampolineBlock, as its relative
    // jumps would be wrong there.
    WriteLittleEndian(block + kSignatureOffset + 8, blockAddress, 8);
    plan.moved = moved;
    return plan;
}

std::optional<TrampolineBlockInfo> ReadTrampolineBlock(std::span<const std::uint8_t, kTrampolineBlockSize> block,
                                                       std::uint64_t blockAddress, CodeMode mode) {
    if (ReadLittleEndian(block.data() + kSignatureOffset, 8) != kSignature ||
        ReadLittleEndian(block.data() + kSignatureOffset + 8, 8) != blockAddress) {
        return std::nullopt;
    }
    TrampolineBlockInfo info;
    info.target = ReadLittleEndian(block.data(), AddressSize(mode));
    info.moved = block[TrampolineOffset(mode) - 1];
    info.patchLength = block[kPatchLengthOffset];
    info.trampolineLength = block[kTrampolineLengthOffset];
    // The lengths must fit together before they are used as offsets: patch 5, moved 8 and
    // trampoline 13 pass in 64-bit code, since 13 > 8 and 9 + 13 <= 64.
    const bool possible = (info.patchLength == kRelativeJumpLength ||
                           (mode == CodeMode::Bits64 && info.patchLength == kAbsoluteJumpLength)) &&
                          info.moved >= info.patchLength && info.moved <= kMaxMovedBytes &&
                          info.trampolineLength > info.moved &&
                          TrampolineOffset(mode) + info.trampolineLength <= kPatchLengthOffset;
    if (!possible) return std::nullopt;
    info.original = block.subspan(kOriginalOffset, info.moved);
    return info;
}

std::uint64_t InstructionPointerAfterHook(const TrampolineBlockInfo& info, std::uint64_t blockAddress,
                                          std::uint64_t ip, CodeMode mode) {
    // A thread exactly at target stays, since it has run none of the moved code and can enter
    // through the patch. With target 0x1000, moved 8 and a 64-bit block at 0x20000, ip 0x1004
    // becomes 0x2000D.
    if (ip > info.target && ip < info.target + info.moved) {
        return blockAddress + TrampolineOffset(mode) + (ip - info.target);
    }
    return ip;
}

std::uint64_t InstructionPointerAfterUnhook(std::span<const std::uint8_t, kTrampolineBlockSize> block,
                                            const TrampolineBlockInfo& info, std::uint64_t blockAddress,
                                            std::uint64_t ip, CodeMode mode) {
    const std::uint64_t trampoline = blockAddress + TrampolineOffset(mode);
    if (ip >= trampoline && ip < trampoline + info.moved) return info.target + (ip - trampoline);
    // Here all the moved instructions have run and only the jump back is left, so the thread goes
    // where that jump leads.
    if (ip >= trampoline + info.moved && ip < trampoline + info.trampolineLength) return info.target + info.moved;
    if (mode == CodeMode::Bits64 && ip == blockAddress + kHookJumpOffset) {
        // The hook's address is the operand of the absolute jump, 6 bytes in. The jump is one
        // instruction, so only its first byte can be a thread's position.
        return ReadLittleEndian(block.data() + kHookJumpOffset + 6, 8);
    }
    return ip;
}

}  // namespace lx
