// Bytes of any kind as a PE image and as code: the image reader, the import walker, the instruction decoder and
// the code-patch planner stay inside the bytes, and an accepted plan reads back from its block.
#include "hook/CodeHookPlan.h"
#include "hook/InstructionDecoder.h"
#include "hook/PeImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lx;
    const std::span<const std::uint8_t> bytes(data, size);
    for (PeLayout layout : {PeLayout::File, PeLayout::Mapped}) {
        const PeImage image(bytes, layout);
        std::size_t total = 0;
        for (const PeImportModule& module : ReadImports(image)) {
            for (const PeImportEntry& entry : module.entries) total += entry.name.size() + module.moduleName.size();
        }
        for (const PeSection& section : image.Sections()) total += image.At(section.virtualAddress).size();
        (void)total;
    }
    for (CodeMode mode : {CodeMode::Bits32, CodeMode::Bits64}) {
        for (std::size_t at = 0; at < size;) at += std::max<std::size_t>(1, InstructionLength(bytes.subspan(at), mode));
        for (std::uint64_t block : {std::uint64_t{0x7000'0000}, std::uint64_t{0x7FF0'0000'0000}}) {
            const CodeHookPlan plan = PlanCodeHook(bytes, 0x7000'1000, 0x0040'2000, block, mode);
            if (plan.refusal != CodeHookRefusal::None) continue;
            const auto info = ReadTrampolineBlock(plan.block, block, mode);
            if (!info || info->moved != plan.moved || !std::equal(info->original.begin(), info->original.end(), data)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
