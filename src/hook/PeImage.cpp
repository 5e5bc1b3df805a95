/*
 * Parses the headers of a PE image held in memory, either laid out as on disk or as mapped by the
 * loader, and lists what it imports. The constructor checks the headers and records mode,
 * directories and sections; the lookups give zero or nothing unless it reached its end. At turns
 * an RVA into the bytes that start there, and the typed reads and ReadText go through it, so one
 * place decides what lies inside the image. ReadImports walks the import tables with those reads.
 * Names and spans point into the caller's bytes, which must outlive them.
 */
#include "hook/PeImage.h"

#include "hook/LittleEndian.h"

#include <algorithm>

namespace lx {
namespace {

constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kMagicPe32 = 0x010B;
constexpr std::uint16_t kMagicPe32Plus = 0x020B;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::uint64_t kOrdinalFlag32 = 0x80000000u;
constexpr std::uint64_t kOrdinalFlag64 = 0x8000000000000000u;

// A little-endian value of size bytes at offset; nothing when it does not fit.
std::optional<std::uint64_t> ReadAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    // The offset is tested first so that the subtraction cannot wrap: with 64 bytes, offset 62 and
    // size 4, 4 > 2 gives nothing.
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    return ReadLittleEndian(bytes.data() + offset, size);
}

}  // namespace

PeImage::PeImage(std::span<const std::uint8_t> bytes, PeLayout layout) : bytes_(bytes), layout_(layout) {
    auto read = [&](std::size_t offset, std::size_t size) { return ReadAt(bytes_, offset, size); };
    if (bytes_.size() < 64 || bytes_[0] != 'M' || bytes_[1] != 'Z') return;
    const auto ntOffset = read(0x3C, 4);
    // An empty optional compares unequal to the number, so a signature cut off by the end of the
    // bytes is refused here too.
    if (!ntOffset || read(*ntOffset, 4) != 0x00004550u) return;  // "PE\0\0"
    const std::size_t fileHeader = *ntOffset + 4;
    const auto machine = read(fileHeader, 2);
    const auto sectionCount = read(fileHeader + 2, 2);
    const auto optionalSize = read(fileHeader + 16, 2);
    const std::size_t optional = fileHeader + 20;
    const auto magic = read(optional, 2);
    if (!machine || !sectionCount || !optionalSize || !magic) return;
    std::size_t countOffset = 0;
    // Magic and machine must agree. The directory count sits 16 bytes later in PE32+ because four
    // stack and heap sizes before it grow from 4 to 8 bytes.
    if (*magic == kMagicPe32 && *machine == kMachineI386) {
        mode_ = CodeMode::Bits32;
        countOffset = 92;
    } else if (*magic == kMagicPe32Plus && *machine == kMachineAmd64) {
        mode_ = CodeMode::Bits64;
        countOffset = 108;
    } else {
        return;
    }
    // These two offsets suit both formats: PE32+ widens the image base by the 4 bytes that PE32
    // uses for the base of data.
    const auto sizeOfImage = read(optional + 56, 4);
    const auto sizeOfHeaders = read(optional + 60, 4);
    const auto directoryCount = read(optional + countOffset, 4);
    if (!sizeOfImage || !sizeOfHeaders || !directoryCount) return;
    sizeOfImage_ = static_cast<std::uint32_t>(*sizeOfImage);
    sizeOfHeaders_ = static_cast<std::uint32_t>(*sizeOfHeaders);
    directoriesOffset_ = static_cast<std::uint32_t>(optional + countOffset + 4);
    // Only the directories that fit in the optional header count.
    const std::size_t room = *optionalSize > countOffset + 4 ? (*optionalSize - countOffset - 4) / 8 : 0;
    // A 224-byte PE32 optional header leaves (224 - 92 - 4) / 8 = 16 entries, whatever larger
    // count the header claims.
    directoryCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(*directoryCount, room));

    // The section table starts after the declared optional header size, not after the last
    // directory.
    const std::size_t table = optional + *optionalSize;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        const std::size_t header = table + i * kSectionHeaderSize;
        const auto virtualSize = read(header + 8, 4);
        const auto virtualAddress = read(header + 12, 4);
        const auto rawSize = read(header + 16, 4);
        const auto rawOffset = read(header + 20, 4);
        const auto characteristics = read(header + 36, 4);
        // One truncated section header rejects the whole image; valid_ stays unset, so At ignores
        // the sections gathered so far.
        if (!virtualSize || !virtualAddress || !rawSize || !rawOffset || !characteristics) return;
        sections_.push_back({static_cast<std::uint32_t>(*virtualAddress), static_cast<std::uint32_t>(*virtualSize),
                             static_cast<std::uint32_t>(*rawOffset), static_cast<std::uint32_t>(*rawSize),
                             static_cast<std::uint32_t>(*characteristics)});
    }
    valid_ = true;
}

// Zero stands for a directory that is absent, beyond the count or in an invalid image. The entry
// is read at its header offset directly, as headers lie at the same place in both layouts.
std::uint32_t PeImage::DirectoryAddress(PeDirectory directory) const {
    const auto index = static_cast<std::uint32_t>(directory);
    if (!valid_ || index >= directoryCount_) return 0;
    return static_cast<std::uint32_t>(ReadAt(bytes_, directoriesOffset_ + index * 8, 4).value_or(0));
}

std::uint32_t PeImage::DirectorySize(PeDirectory directory) const {
    const auto index = static_cast<std::uint32_t>(directory);
    if (!valid_ || index >= directoryCount_) return 0;
    return static_cast<std::uint32_t>(ReadAt(bytes_, directoriesOffset_ + index * 8 + 4, 4).value_or(0));
}

// The span runs from rva to the end of its region: the whole image when mapped, else the headers
// or one section. In the file layout a value crossing that end is therefore unreadable.
std::span<const std::uint8_t> PeImage::At(std::uint32_t rva) const {
    if (!valid_) return {};
    if (layout_ == PeLayout::Mapped || rva < sizeOfHeaders_) {
        const std::size_t end = layout_ == PeLayout::Mapped ? bytes_.size() : std::min<std::size_t>(bytes_.size(), sizeOfHeaders_);
        return rva < end ? bytes_.subspan(rva, end - rva) : std::span<const std::uint8_t>();
    }
    for (const PeSection& section : sections_) {
        // The raw size is the limit, since zero-filled memory beyond it has no bytes in the file.
        // With virtual address 0x2000, raw offset 0x800 and raw size 0x200, rva 0x2010 gives
        // offset 0x810 and 0x1F0 bytes.
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize) continue;
        const std::size_t offset = std::size_t{section.rawOffset} + (rva - section.virtualAddress);
        const std::size_t end = std::min<std::size_t>(bytes_.size(), std::size_t{section.rawOffset} + section.rawSize);
        return offset < end ? bytes_.subspan(offset, end - offset) : std::span<const std::uint8_t>();
    }
    return {};
}

std::optional<std::uint16_t> PeImage::ReadU16(std::uint32_t rva) const {
    const auto value = ReadAt(At(rva), 0, 2);
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}

std::optional<std::uint32_t> PeImage::ReadU32(std::uint32_t rva) const {
    const auto value = ReadAt(At(rva), 0, 4);
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

std::optional<std::uint64_t> PeImage::ReadU64(std::uint32_t rva) const {
    return ReadAt(At(rva), 0, 8);
}

std::optional<std::uint64_t> PeImage::ReadPointer(std::uint32_t rva) const {
    return ReadAt(At(rva), 0, PointerSize());
}

std::optional<std::string_view> PeImage::ReadText(std::uint32_t rva) const {
    const auto bytes = At(rva);
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    // Text must end with a zero inside its region; an rva outside the image also ends up here,
    // because its span is empty.
    if (end == bytes.end()) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(end - bytes.begin()));
}

std::vector<PeImportModule> ReadImports(const PeImage& image) {
    std::vector<PeImportModule> modules;
    const std::uint32_t directory = image.DirectoryAddress(PeDirectory::Import);
    if (directory == 0) return modules;
    const std::uint32_t step = image.PointerSize();
    const std::uint64_t ordinalFlag = image.Mode() == CodeMode::Bits64 ? kOrdinalFlag64 : kOrdinalFlag32;
    for (std::uint32_t descriptor = directory;; descriptor += kImportDescriptorSize) {
        const auto lookupTable = image.ReadU32(descriptor);
        const auto nameRva = image.ReadU32(descriptor + 12);
        const auto addressTable = image.ReadU32(descriptor + 16);
        // A zero name ends the descriptors, while a zero lookup table does not. Modules found
        // before an unreadable descriptor are kept.
        if (!lookupTable || !nameRva || !addressTable || *nameRva == 0) break;
        const auto name = image.ReadText(*nameRva);
        if (!name) break;
        PeImportModule& module = modules.emplace_back();
        module.moduleName = *name;
        for (std::uint32_t i = 0;; ++i) {
            const std::uint32_t entryRva = *addressTable + i * step;
            const auto value = image.ReadPointer(entryRva);
            if (!value || *value == 0) break;
            PeImportEntry entry{entryRva, *value, {}};
            // The lookup table keeps the name after the loader has overwritten the address table.
            const auto lookup = *lookupTable != 0 ? image.ReadPointer(*lookupTable + i * step) : std::nullopt;
            // The top bit marks an import by ordinal, whose name stays empty. Otherwise the value
            // is the RVA of a 2-byte hint followed by the name: 0x3000 reads the text at 0x3002.
            if (lookup && *lookup != 0 && (*lookup & ordinalFlag) == 0) {
                entry.name = image.ReadText(static_cast<std::uint32_t>(*lookup) + 2).value_or(std::string_view());
            }
            module.entries.push_back(entry);
        }
    }
    return modules;
}

}  // namespace lx
