/*
 * Expands run-length pairs into a lookup table while compiling, so no start-up code fills it.
 */
#include "xml/XmlCharClasses.h"

namespace lx {

namespace {

struct CharClassRun {
    std::uint8_t classes;
    std::uint16_t count;
};

constexpr CharClassRun kRuns[] = {
#include "xml/XmlCharClassRuns.inc"
};

constexpr std::array<std::uint8_t, 65536> ExpandRuns() {
    std::array<std::uint8_t, 65536> table{};
    std::size_t code = 0;
    for (const auto& run : kRuns) {
        // Counts adding up to more than 65536 stop compilation; fewer leave the remaining entries
        // zero.
        for (unsigned i = 0; i < run.count; ++i) table[code++] = run.classes;
    }
    return table;
}

}  // namespace

constinit const std::array<std::uint8_t, 65536> kXmlCharClasses = ExpandRuns();

}  // namespace lx
