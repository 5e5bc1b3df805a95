#pragma once
// Read-only view of a PE image (PE32 or PE32+), either as the loader maps it (addresses relative to the image
// base are offsets into the bytes) or as the file stores it (sections at their raw offsets). Every read is
// checked against the bytes given, so a cut or damaged image gives empty answers, never a read outside them.

#include "hook/InstructionDecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lx {

enum class PeLayout : std::uint8_t { Mapped, File };

// The data directories used here, by their index in the optional header.
enum class PeDirectory : std::uint8_t { Export = 0, Import = 1 };

struct PeSection {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t characteristics = 0;
    // The section holds code or may be executed.
    bool IsCode() const { return (characteristics & (0x00000020u | 0x20000000u)) != 0; }
};

class PeImage {
public:
    // Reads the headers; IsValid() is false when they are not those of a PE32 or PE32+ image of the x86 family.
    PeImage(std::span<const std::uint8_t> bytes, PeLayout layout);

    bool IsValid() const { return valid_; }
    // 64-bit code for a PE32+ image, else 32-bit.
    CodeMode Mode() const { return mode_; }
    std::uint32_t SizeOfImage() const { return sizeOfImage_; }
    const std::vector<PeSection>& Sections() const { return sections_; }
    // A data directory's address and size; zeros when the image has none.
    std::uint32_t DirectoryAddress(PeDirectory directory) const;
    std::uint32_t DirectorySize(PeDirectory directory) const;

    // The bytes from rva to the end of what holds it (the section's stored bytes in a file, the image when
    // mapped); empty when rva lies outside.
    std::span<const std::uint8_t> At(std::uint32_t rva) const;
    std::optional<std::uint16_t> ReadU16(std::uint32_t rva) const;
    std::optional<std::uint32_t> ReadU32(std::uint32_t rva) const;
    std::optional<std::uint64_t> ReadU64(std::uint32_t rva) const;
    // A pointer-sized value (4 bytes in PE32, 8 in PE32+).
    std::optional<std::uint64_t> ReadPointer(std::uint32_t rva) const;
    std::uint32_t PointerSize() const { return mode_ == CodeMode::Bits64 ? 8 : 4; }
    // The null-terminated ANSI text at rva; nothing when it does not end inside the image.
    std::optional<std::string_view> ReadText(std::uint32_t rva) const;

private:
    std::optional<std::size_t> Offset(std::uint32_t rva) const;

    std::span<const std::uint8_t> bytes_;
    PeLayout layout_;
    bool valid_ = false;
    CodeMode mode_ = CodeMode::Bits32;
    std::uint32_t sizeOfImage_ = 0;
    std::uint32_t sizeOfHeaders_ = 0;
    std::uint32_t directoriesOffset_ = 0;
    std::uint32_t directoryCount_ = 0;
    std::vector<PeSection> sections_;
};

// One entry of an import address table.
struct PeImportEntry {
    std::uint32_t entryRva = 0;  // where the entry lies; the loader writes the function's address there
    std::uint64_t value = 0;     // what it holds now
    std::string_view name;       // the function's name from the lookup table; empty when imported by ordinal
};

// The functions an image takes from one module, in the order of its import descriptors.
struct PeImportModule {
    std::string_view moduleName;
    std::vector<PeImportEntry> entries;
};

// The import descriptors up to the first without a name, each with its address-table entries up to the first
// zero. A descriptor whose name cannot be read ends the list; entries that cannot be read end their table.
std::vector<PeImportModule> ReadImports(const PeImage& image);

}  // namespace lx
