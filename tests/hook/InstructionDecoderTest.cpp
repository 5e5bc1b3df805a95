/*
 * Table-driven checks of what DecodeInstruction and InstructionLength report about single x86
 * instructions in 32-bit and 64-bit code. One test walks rows of bytes with their expected facts,
 * decodes each with filler behind it, then measures it again from its exact bytes and from one
 * byte fewer. The other feeds in bytes that must give no result, and ends with a pair whose length
 * depends on the mode.
 */
#include "hook/InstructionDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lx {
namespace {

// Rows are filled by position, so the order of the fields matters, and trailing values left out
// mean no RIP-relative displacement, no branch and flow that goes on. For example, 48 8B 05 plus
// four bytes is listed as 7, 3: prefix, opcode and ModRM take offsets 0 to 2, so the displacement
// starts at 3 and ends at 7.
struct Case {
    const char* what;
    CodeMode mode;
    // One whole instruction with nothing after it, so its size equals length.
    std::vector<std::uint8_t> bytes;
    // Expected: length, then where a RIP-relative displacement starts (0: none), where a branch displacement
    // starts and its size (0: none), and whether the flow ends.
    int length;
    // Zero can stand for none because at least an opcode byte comes before any displacement.
    int ripDisplacement = 0;
    // With 66 0F 84 in front of a 16-bit displacement, the offset is 3, the size 2 and the length
    // 5.
    int branchOffset = 0;
    int branchSize = 0;
    // Stays false for calls and conditional jumps, since execution can still reach the bytes
    // behind them.
    bool endsFlow = false;
};

// The mode changes the facts as well as the lengths: FF 25 has a RIP-relative displacement at
// offset 2 in 64-bit code, but an absolute address in 32-bit code.
constexpr CodeMode k32 = CodeMode::Bits32;
constexpr CodeMode k64 = CodeMode::Bits64;

// The facts beyond the length that moving an instruction needs; the oracle test covers the lengths widely.
const Case kCases[] = {
    {"hot-patch pad of system DLLs", k64, {0x48, 0x8D, 0xA4, 0x24, 0x00, 0x00, 0x00, 0x00}, 8},
    {"jump through an import slot", k64, {0xFF, 0x25, 0x10, 0x20, 0x30, 0x40}, 6, 2, 0, 0, true},
    {"absolute jump through memory, 32-bit", k32, {0xFF, 0x25, 0x10, 0x20, 0x30, 0x40}, 6, 0, 0, 0, true},
    {"RIP-relative load with REX", k64, {0x48, 0x8B, 0x05, 1, 2, 3, 4}, 7, 3},
    {"RIP-relative compare with an immediate", k64, {0x83, 0x3D, 1, 2, 3, 4, 0x05}, 7, 2},
    {"RIP-relative under segment and 66 prefixes", k64, {0x65, 0x66, 0xC7, 0x05, 1, 2, 3, 4, 5, 6}, 10, 4},
    {"mod 00 r/m 101 is absolute in 32-bit code", k32, {0x8B, 0x05, 1, 2, 3, 4}, 6},
    {"SIB without base is not RIP-relative", k64, {0x8B, 0x04, 0x25, 1, 2, 3, 4}, 7},
    {"VEX load RIP-relative", k64, {0xC5, 0xF8, 0x10, 0x05, 1, 2, 3, 4}, 8, 4},
    {"EVEX load RIP-relative", k64, {0x62, 0xF1, 0x7C, 0x48, 0x10, 0x05, 1, 2, 3, 4}, 10, 6},
    {"call rel32", k64, {0xE8, 1, 2, 3, 4}, 5, 0, 1, 4},
    {"jmp rel32 ends the flow", k32, {0xE9, 1, 2, 3, 4}, 5, 0, 1, 4, true},
    {"jmp rel8 ends the flow", k64, {0xEB, 0x10}, 2, 0, 1, 1, true},
    {"jcc rel8", k64, {0x74, 0x10}, 2, 0, 1, 1},
    {"jcc rel32", k64, {0x0F, 0x84, 1, 2, 3, 4}, 6, 0, 2, 4},
    {"jcc rel16 under 66", k32, {0x66, 0x0F, 0x84, 1, 2}, 5, 0, 3, 2},
    {"loop rel8", k32, {0xE2, 0xFE}, 2, 0, 1, 1},
    {"xbegin rel32", k64, {0xC7, 0xF8, 1, 2, 3, 4}, 6, 0, 2, 4},
    {"mov to memory is no xbegin", k64, {0xC7, 0x00, 1, 2, 3, 4}, 6},
    {"ret", k64, {0xC3}, 1, 0, 0, 0, true},
    {"ret imm16", k32, {0xC2, 0x08, 0x00}, 3, 0, 0, 0, true},
    {"int3", k64, {0xCC}, 1, 0, 0, 0, true},
    {"ud2", k64, {0x0F, 0x0B}, 2, 0, 0, 0, true},
    {"jmp through a register", k64, {0x41, 0xFF, 0xE3}, 3, 0, 0, 0, true},
    {"call through a register goes on", k64, {0xFF, 0xD0}, 2},
    {"mov r64, imm64", k64, {0x49, 0xBB, 1, 2, 3, 4, 5, 6, 7, 8}, 10},
    {"REX before 66 is ignored", k64, {0x48, 0x66, 0xB8, 1, 2}, 5},
    {"REX.W after 66 wins", k64, {0x66, 0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, 11},
    {"moffs is 8 bytes in 64-bit code", k64, {0xA1, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
    {"moffs is 2 bytes under 67 in 32-bit code", k32, {0x67, 0xA1, 1, 2}, 4},
    {"16-bit addressing: [bp+disp16] via mod 10", k32, {0x67, 0x8B, 0x86, 1, 2}, 5},
    {"16-bit addressing: [disp16]", k32, {0x67, 0x8B, 0x06, 1, 2}, 5},
    {"test with an immediate (F7 /0)", k32, {0xF7, 0xC0, 1, 2, 3, 4}, 6},
    {"not without one (F7 /2)", k32, {0xF7, 0xD0}, 2},
    {"far call", k32, {0x9A, 1, 2, 3, 4, 5, 6}, 7},
    {"enter", k32, {0xC8, 0x10, 0x00, 0x00}, 4},
    {"LES in 32-bit code", k32, {0xC4, 0x06}, 2},
    {"VEX in 32-bit code", k32, {0xC4, 0xE3, 0x79, 0x0F, 0xC1, 0x08}, 6},
    {"vzeroupper has no ModRM", k64, {0xC5, 0xF8, 0x77}, 3},
    {"XOP map A has a 4-byte immediate", k64, {0x8F, 0xEA, 0x78, 0x10, 0xC0, 1, 2, 3, 4}, 9},
    {"pop r/m is no XOP", k32, {0x8F, 0x00}, 2},
    {"3DNow! suffix", k32, {0x0F, 0x0F, 0xC1, 0x0C}, 4},
    {"mov from CR0 has no displacement", k64, {0x0F, 0x20, 0x05}, 3},
    {"endbr64", k64, {0xF3, 0x0F, 0x1E, 0xFA}, 4},
    {"three-byte map 0F 3A has an immediate", k64, {0x66, 0x0F, 0x3A, 0x0F, 0xC1, 0x08}, 6},
};

TEST(InstructionDecoder, FactsForMovingInstructions) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.bytes;
        bytes.insert(bytes.end(), {0x90, 0x90, 0x90});  // the next instruction must not be taken in
        const auto info = DecodeInstruction(bytes, c.mode);
        // A failed ASSERT leaves the whole test, so later rows are not run; it must come before
        // info is dereferenced.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->length, c.length);
        // An ordinary displacement does not count: 8B 05 in 32-bit code carries four address
        // bytes, yet the flag must be false and the offset 0.
        EXPECT_EQ(info->ripRelative, c.ripDisplacement != 0);
        EXPECT_EQ(info->displacementOffset, c.ripDisplacement);
        EXPECT_EQ(info->branchOffset, c.branchOffset);
        EXPECT_EQ(info->branchSize, c.branchSize);
        EXPECT_EQ(info->endsFlow, c.endsFlow);
        // The decoder needs exactly the instruction's bytes: one fewer is not enough.
        const std::span<const std::uint8_t> exact(bytes.data(), static_cast<std::size_t>(c.length));
        EXPECT_EQ(InstructionLength(exact, c.mode), static_cast<std::size_t>(c.length));
        // Zero is the length reported for a cut-off instruction. For the one-byte ret this passes
        // an empty span.
        EXPECT_EQ(InstructionLength(exact.first(exact.size() - 1), c.mode), 0u);
    }
}

TEST(InstructionDecoder, RefusesWhatIsNoInstruction) {
    // The last row is an otherwise complete instruction: ten prefixes, two bytes of opcode and
    // ModRM and a four-byte immediate make 16 bytes, one over the limit.
    const struct {
        const char* what;
        CodeMode mode;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", k64, {}},
        {"push es in 64-bit code", k64, {0x06}},
        {"aam in 64-bit code", k64, {0xD4, 0x0A}},
        {"far jump in 64-bit code", k64, {0xEA, 1, 2, 3, 4, 5, 6}},
        {"undefined two-byte opcode", k32, {0x0F, 0x04}},
        {"VEX with an unknown map", k64, {0xC4, 0xE4, 0x79, 0x10, 0xC0}},
        {"EVEX with map 0", k64, {0x62, 0xF0, 0x7C, 0x48, 0x10, 0xC0}},
        {"sixteen prefixes", k32, std::vector<std::uint8_t>(16, 0x66)},
        {"fifteen bytes are the most", k32, {0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x81, 0xC0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeInstruction(c.bytes, c.mode).has_value());
    }
    // In 32-bit code 48 is a whole instruction and 90 is left over; in 64-bit code 48 is a prefix
    // to 90, so both bytes belong together.
    const std::vector<std::uint8_t> incDec = {0x48, 0x90};
    EXPECT_EQ(InstructionLength(incDec, k32), 1u) << "40-4F are INC/DEC in 32-bit code";
    EXPECT_EQ(InstructionLength(incDec, k64), 2u) << "and REX prefixes in 64-bit code";
}

}  // namespace
}  // namespace lx
