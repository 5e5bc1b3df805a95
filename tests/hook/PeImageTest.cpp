/*
 * Checks the PE reader against images whose layout the builder knows exactly. The first test
 * compares what is read with the builder's entry addresses for 32-bit and 64-bit images, as files
 * and as mapped. The other two start from good images and damage them: one changes a header field
 * and expects refusal, the other cuts the image or redirects a table and expects no more modules
 * than were built. A PeImage looks at bytes held by the caller, so the buffer has to outlive it.
 */
#include "hook/PeImage.h"

#include <gtest/gtest.h>

#include "PeImageBuilder.h"
#include "hook/LittleEndian.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lx {
namespace {

using test::BuildPeImage;
using test::BuiltPeImage;

// Covers a named import, one by number and a module with no functions. The order matters, because
// the test compares names and addresses as one flat list.
const std::vector<test::ImportSpec> kImports = {
    {"USER32.dll", {"SetScrollInfo", "#7", "GetScrollInfo"}},
    {"KERNEL32.dll", {"GetModuleHandleW"}},
    {"none.dll", {}},
};

// Unlike the builder's function of this name, it does not grow the buffer, so offset + size must
// lie inside it.
void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value, std::size_t size) {
    WriteLittleEndian(bytes.data() + offset, value, size);
}

struct Form {
    CodeMode mode;
    PeLayout layout;
};
const Form kForms[] = {{CodeMode::Bits32, PeLayout::File}, {CodeMode::Bits32, PeLayout::Mapped},
                       {CodeMode::Bits64, PeLayout::File}, {CodeMode::Bits64, PeLayout::Mapped}};

TEST(PeImage, ReadsImportTablesOfBothFormsInBothLayouts) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(std::string(form.mode == CodeMode::Bits64 ? "PE32+" : "PE32") +
                     (form.layout == PeLayout::File ? " file" : " mapped"));
        BuiltPeImage built = BuildPeImage(form.mode, form.layout, kImports);
        const std::uint32_t pointer = form.mode == CodeMode::Bits64 ? 8 : 4;
        if (form.layout == PeLayout::Mapped) {
            // As loaded: the address table holds the functions' addresses; the names stay in the lookup table.
            for (std::size_t i = 0; i < built.entryRvas.size(); ++i) {
                // In a mapped image an address is also the offset into the buffer, so entryRvas
                // can be used directly. Steps of 16 give each entry its own value, which shows up
                // a mix-up between entries.
                Put(built.bytes, built.entryRvas[i], 0x7000'0000 + i * 16, pointer);
            }
        }
        const PeImage image(built.bytes, form.layout);
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.Mode(), form.mode);
        EXPECT_EQ(image.DirectoryAddress(PeDirectory::Import), built.importDirectory);

        const auto modules = ReadImports(image);
        ASSERT_EQ(modules.size(), 3u);
        EXPECT_EQ(modules[0].moduleName, "USER32.dll");
        EXPECT_EQ(modules[1].moduleName, "KERNEL32.dll");
        EXPECT_EQ(modules[2].moduleName, "none.dll");
        ASSERT_EQ(modules[0].entries.size(), 3u);
        ASSERT_EQ(modules[1].entries.size(), 1u);
        EXPECT_TRUE(modules[2].entries.empty());
        // The empty name belongs to "#7", which is imported by number and has no name to read.
        const std::vector<std::string_view> names = {"SetScrollInfo", "", "GetScrollInfo", "GetModuleHandleW"};
        // Runs on across modules, as the builder's entryRvas does.
        std::size_t i = 0;
        for (const auto& module : modules) {
            for (const PeImportEntry& entry : module.entries) {
                EXPECT_EQ(entry.name, names[i]);
                EXPECT_EQ(entry.entryRva, built.entryRvas[i]);
                EXPECT_EQ(image.ReadPointer(entry.entryRva), entry.value);
                if (form.layout == PeLayout::Mapped) {
                    EXPECT_EQ(entry.value, 0x7000'0000 + i * 16);
                }
                ++i;
            }
        }
    }
}

// Each case changes one header field of a fresh image, so a refusal can come from that field
// alone. The magic at 0x58 is the start of the optional header: 0x40 + 24.
TEST(PeImage, RefusesImagesOfOtherKinds) {
    const struct {
        const char* what;
        std::size_t offset;  // into the 64-bit file image
        std::uint64_t value;
        std::size_t size;
    } damages[] = {
        {"no MZ", 0, 0x5A4E, 2},
        {"header offset past the end", 0x3C, 0x7FFFFFF0, 4},
        {"no PE signature", 0x40, 0x00004551, 4},
        {"ARM64 machine", 0x44, 0xAA64, 2},
        {"PE32 magic on an x64 machine", 0x58, 0x010B, 2},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        BuiltPeImage built = BuildPeImage(CodeMode::Bits64, PeLayout::File, kImports);
        Put(built.bytes, damage.offset, damage.value, damage.size);
        const PeImage image(built.bytes, PeLayout::File);
        EXPECT_FALSE(image.IsValid());
        // Reading from a refused image must still be possible and give nothing.
        EXPECT_TRUE(ReadImports(image).empty());
        EXPECT_TRUE(image.At(0x1000).empty());
    }
}

// Every read is bounded by the bytes given: any cut of an image, and tables pointing anywhere, read nothing
// outside (the sanitizers would report it) and give at most what the whole image gives.
TEST(PeImage, CutOrMisdirectedImagesReadNothingOutside) {
    for (const Form& form : kForms) {
        const BuiltPeImage built = BuildPeImage(form.mode, form.layout, kImports);
        // Cuts inside the trailing zeros read as the whole image does; every other cut is tried.
        std::size_t used = built.bytes.size();
        while (used > 0 && built.bytes[used - 1] == 0) --used;
        // The section ends with the zero byte of the last module's name, so used + 1 still lies
        // inside the image and is the first cut with that name complete.
        for (std::size_t size = 0; size <= used + 1; ++size) {
            // A buffer of exactly this size, so that the sanitizers see any read past it.
            const auto cut = std::make_unique<std::uint8_t[]>(size);
            std::memcpy(cut.get(), built.bytes.data(), size);
            const auto modules = ReadImports(PeImage(std::span<const std::uint8_t>(cut.get(), size), form.layout));
            ASSERT_LE(modules.size(), kImports.size()) << size;
        }
        const std::uint32_t descriptor = built.importDirectory;
        // The first descriptor's lookup table, name and address table.
        for (std::uint32_t field : {0u, 12u, 16u}) {
            // One address close to the 32-bit limit, where adding an offset wraps; the last byte
            // of the padded section data; the byte before the section; and the end of the mapped
            // image.
            for (std::uint32_t rva : {0xFFFFFFF0u, 0x1000u + 0x1FFu, 0x0FFFu, 0x2000u}) {
                BuiltPeImage damaged = built;
                const PeImage probe(damaged.bytes, form.layout);
                // At turns the address into a place in the buffer, and the pointer difference
                // gives the offset to overwrite. This works for both layouts, though in the file
                // the section starts at 0x200 and not at 0x1000.
                const auto at = probe.At(descriptor + field);
                ASSERT_GE(at.size(), 4u);
                const std::size_t offset = static_cast<std::size_t>(at.data() - damaged.bytes.data());
                Put(damaged.bytes, offset, rva, 4);
                const auto modules = ReadImports(PeImage(damaged.bytes, form.layout));
                EXPECT_LE(modules.size(), kImports.size());
            }
        }
    }
}

}  // namespace
}  // namespace lx
