/*
 * Builds the import section first, in a buffer of its own with offsets counted from the section's
 * start, because the header fields and the total size depend on how long it turns out. The headers
 * are then written into the zeroed image, and the section is copied in last. An address inside the
 * section is its offset plus kSectionRva in both layouts, so the same section bytes serve a file
 * and a mapped image; the place they are copied to and the image's length are what differ.
 */
#include "PeImageBuilder.h"

#include "hook/LittleEndian.h"

namespace lx::test {
namespace {

constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;

// Division rather than a bit mask, so the alignment need not be a power of two, but it must not be
// zero. Multiples stay as they are: 0x200 gives 0x200, 0x201 gives 0x400.
std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Grows the buffer with zeros when needed, so parts can be written in any order and gaps read as
// zero. The resize can move the storage, so data() is taken after it.
void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value, std::size_t size) {
    if (bytes.size() < offset + size) bytes.resize(offset + size);
    WriteLittleEndian(bytes.data() + offset, value, size);
}

// The loop runs one step past the text to write the closing zero byte.
void PutText(std::vector<std::uint8_t>& bytes, std::size_t offset, const std::string& text) {
    for (std::size_t i = 0; i <= text.size(); ++i) Put(bytes, offset + i, i < text.size() ? text[i] : 0, 1);
}

}  // namespace

BuiltPeImage BuildPeImage(CodeMode mode, PeLayout layout, const std::vector<ImportSpec>& imports) {
    const bool is64 = mode == CodeMode::Bits64;
    const std::uint32_t pointer = is64 ? 8 : 4;
    BuiltPeImage result;

    // The section's contents, addressed from its start: descriptors, then per module its two tables, the
    // hint/name entries and the module's name.
    std::vector<std::uint8_t> section;
    // One descriptor more than there are modules, for the zero one that ends the list: three
    // modules take 80 bytes, so the first lookup table starts at 80.
    std::uint32_t cursor = static_cast<std::uint32_t>((imports.size() + 1) * 20);
    for (std::size_t m = 0; m < imports.size(); ++m) {
        const ImportSpec& spec = imports[m];
        const std::uint32_t tableSize = static_cast<std::uint32_t>((spec.functions.size() + 1) * pointer);
        const std::uint32_t lookup = cursor;
        const std::uint32_t address = lookup + tableSize;
        // Names start after both tables. With three functions of 8 bytes each table takes 32, so
        // lookup is 80, address 112 and the cursor 144.
        cursor = address + tableSize;
        for (std::size_t f = 0; f < spec.functions.size(); ++f) {
            const std::string& name = spec.functions[f];
            std::uint64_t value = 0;
            if (name.starts_with("#")) {
                // The entry's top bit marks an import by number: "#7" becomes 0x80000007 in the
                // 32-bit form.
                value = std::stoull(name.substr(1)) | (is64 ? 0x8000000000000000u : 0x80000000u);
            } else {
                value = kSectionRva + cursor;
                Put(section, cursor, f, 2);  // hint
                PutText(section, cursor + 2, name);
                cursor = AlignUp(cursor + 2 + static_cast<std::uint32_t>(name.size()) + 1, 2);
            }
            Put(section, lookup + f * pointer, value, pointer);
            Put(section, address + f * pointer, value, pointer);  // a file's address table repeats the lookup table
            result.entryRvas.push_back(kSectionRva + address + static_cast<std::uint32_t>(f * pointer));
        }
        Put(section, lookup + spec.functions.size() * pointer, 0, pointer);
        Put(section, address + spec.functions.size() * pointer, 0, pointer);
        const std::uint32_t name = cursor;
        PutText(section, name, spec.module);
        cursor += static_cast<std::uint32_t>(spec.module.size()) + 1;
        Put(section, m * 20 + 0, kSectionRva + lookup, 4);
        Put(section, m * 20 + 12, kSectionRva + name, 4);
        Put(section, m * 20 + 16, kSectionRva + address, 4);
    }
    // Takes effect for an empty import list alone; otherwise the names already reach past the
    // descriptors.
    if (section.size() < (imports.size() + 1) * 20) section.resize((imports.size() + 1) * 20);  // the closing descriptor
    const auto sectionSize = static_cast<std::uint32_t>(section.size());

    const std::uint32_t ntOffset = 0x40;
    const std::uint32_t optional = ntOffset + 24;
    // The fixed part plus 16 directories of 8 bytes: 112 + 128 or 96 + 128.
    const std::uint32_t optionalSize = is64 ? 240 : 224;
    const std::uint32_t sectionTable = optional + optionalSize;
    const std::uint32_t headersSize = AlignUp(sectionTable + 40, kFileAlignment);
    const std::uint32_t rawOffset = layout == PeLayout::File ? headersSize : kSectionRva;
    const std::uint32_t rawSize = AlignUp(sectionSize, kFileAlignment);
    const std::uint32_t imageSize = kSectionRva + AlignUp(sectionSize, kSectionAlignment);

    std::vector<std::uint8_t>& bytes = result.bytes;
    // The full size is set here, so the header writes below never grow the image.
    bytes.assign(layout == PeLayout::File ? rawOffset + rawSize : imageSize, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put(bytes, 0x3C, ntOffset, 4);
    Put(bytes, ntOffset, 0x00004550, 4);
    Put(bytes, ntOffset + 4, is64 ? 0x8664 : 0x014C, 2);
    Put(bytes, ntOffset + 6, 1, 2);
    Put(bytes, ntOffset + 20, optionalSize, 2);
    Put(bytes, optional, is64 ? 0x020B : 0x010B, 2);
    Put(bytes, optional + 32, kSectionAlignment, 4);
    Put(bytes, optional + 36, kFileAlignment, 4);
    Put(bytes, optional + 56, imageSize, 4);
    Put(bytes, optional + 60, headersSize, 4);
    const std::uint32_t directories = optional + (is64 ? 112 : 96);
    Put(bytes, directories - 4, 16, 4);
    Put(bytes, directories + 8, kSectionRva, 4);  // imports
    Put(bytes, directories + 12, sectionSize, 4);
    PutText(bytes, sectionTable, ".idata");
    Put(bytes, sectionTable + 8, sectionSize, 4);
    Put(bytes, sectionTable + 12, kSectionRva, 4);
    Put(bytes, sectionTable + 16, rawSize, 4);
    // In the mapped layout this field holds 0x1000 too, matching where the section's bytes really
    // are.
    Put(bytes, sectionTable + 20, rawOffset, 4);
    Put(bytes, sectionTable + 36, 0xC0000040, 4);
    std::copy(section.begin(), section.end(), bytes.begin() + rawOffset);
    result.importDirectory = kSectionRva;
    return result;
}

}  // namespace lx::test
