// The instruction decoder against an independent disassembler: generated encodings of every opcode map, real
// system code and our own executables must give the same lengths.
#include "hook/InstructionDecoder.h"
#include "hook/PeImage.h"

#include <gtest/gtest.h>

#include <capstone/capstone.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lx {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Disassembler {
public:
    explicit Disassembler(CodeMode mode) {
        ok_ = cs_open(CS_ARCH_X86, mode == CodeMode::Bits64 ? CS_MODE_64 : CS_MODE_32, &handle_) == CS_ERR_OK;
        if (ok_) insn_ = cs_malloc(handle_);
    }
    ~Disassembler() {
        if (insn_) cs_free(insn_, 1);
        if (ok_) cs_close(&handle_);
    }
    Disassembler(const Disassembler&) = delete;
    Disassembler& operator=(const Disassembler&) = delete;

    // The oracle's length of the instruction at the start of code; 0 when it decodes none.
    std::size_t Length(std::span<const std::uint8_t> code) {
        const std::uint8_t* data = code.data();
        std::size_t size = code.size();
        std::uint64_t address = 0x10000;
        return cs_disasm_iter(handle_, &data, &size, &address, insn_) ? insn_->size : 0;
    }

private:
    csh handle_ = 0;
    cs_insn* insn_ = nullptr;
    bool ok_ = false;
};

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::ostringstream out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        static const char digits[] = "0123456789ABCDEF";
        out << (i ? " " : "") << digits[bytes[i] >> 4] << digits[bytes[i] & 15];
    }
    return out.str();
}

// Compares lengths and lists every disagreement by its bytes. Encodings the oracle does not decode are not
// compared: they are undefined, and our decoder may still give them a length.
class LengthComparison {
public:
    LengthComparison(CodeMode mode, std::string what) : mode_(mode), oracle_(mode), what_(std::move(what)) {}

    // The oracle's length (0 for none), after comparing ours with it.
    std::size_t Compare(std::span<const std::uint8_t> code) {
        const std::size_t expected = oracle_.Length(code);
        if (expected == 0) return 0;
        ++compared_;
        const std::size_t ours = InstructionLength(code, mode_);
        if (ours != expected && !IsKnownOracleDeparture(code)) {
            if (listed_.size() < 80) {
                listed_.push_back(Hex(code.first(std::max(ours, expected))) + ": ours " + std::to_string(ours) +
                                  ", oracle " + std::to_string(expected));
            }
            ++disagreements_;
        }
        return expected;
    }

    void Report() const {
        std::string list;
        for (const std::string& line : listed_) list += "  " + line + "\n";
        EXPECT_EQ(disagreements_, 0u) << what_ << ": " << disagreements_ << " of " << compared_
                                      << " instructions differ:\n" << list;
        EXPECT_GT(compared_, 0u) << what_;
    }

private:
    // Encodings where the oracle departs from the processor manuals, each with the reason.
    bool IsKnownOracleDeparture(std::span<const std::uint8_t> code) const {
        bool operandSize = false;
        bool addressSize = false;
        bool rexW = false;
        std::size_t i = 0;
        for (; i < code.size(); ++i) {
            const std::uint8_t byte = code[i];
            if (mode_ == CodeMode::Bits64 && (byte & 0xF0) == 0x40) {
                rexW = (byte & 0x08) != 0;
                continue;
            }
            const bool legacy = byte == 0x26 || byte == 0x2E || byte == 0x36 || byte == 0x3E || byte == 0x64 ||
                                byte == 0x65 || byte == 0x66 || byte == 0x67 || byte == 0xF0 || byte == 0xF2 ||
                                byte == 0xF3;
            if (!legacy) break;
            operandSize = operandSize || byte == 0x66;
            addressSize = addressSize || byte == 0x67;
            rexW = false;
        }
        const auto rest = code.subspan(i);
        if (rest.size() < 2) return false;
        // UD0 (0F FF) and UD1 (0F B9) have a ModRM byte; the oracle reads none.
        if (rest[0] == 0x0F && (rest[1] == 0xFF || rest[1] == 0xB9)) return true;
        // EXTRQ (66 0F 78, register operands) with 67 as well: the oracle drops the 66 and reads VMREAD.
        if (rest[0] == 0x0F && rest[1] == 0x78 && operandSize && addressSize) return true;
        if (mode_ != CodeMode::Bits64) return false;
        // RET imm16 under REX.W with 66 or 67: the oracle reads a 4-byte immediate (and shows two bytes of it).
        if (rest[0] == 0xC2 && rexW && (operandSize || addressSize)) return true;
        // CALL/JMP rel with 66 and 67: the oracle switches to a 32-bit displacement although it reads 66 alone
        // as a 16-bit one, as for the conditional jumps; the decoder reads 16 bits whenever 66 is present.
        return (rest[0] == 0xE8 || rest[0] == 0xE9) && operandSize && addressSize && !rexW;
    }

    CodeMode mode_;
    Disassembler oracle_;
    std::string what_;
    std::size_t compared_ = 0;
    std::size_t disagreements_ = 0;
    std::vector<std::string> listed_;
};

// The addressing forms after an opcode: every mod and r/m with a few reg values (the reg field picks TEST's
// immediate, the indirect jumps and XBEGIN), and SIB bytes with and without a base register.
std::vector<Bytes> AddressingForms() {
    std::vector<Bytes> forms;
    for (int mod = 0; mod < 4; ++mod) {
        for (int reg : {0, 1, 3, 7}) {
            for (int rm = 0; rm < 8; ++rm) {
                const auto modrm = static_cast<std::uint8_t>(mod << 6 | reg << 3 | rm);
                if (mod != 3 && rm == 4) {
                    forms.push_back({modrm, 0x00});  // [eax + eax]
                    forms.push_back({modrm, 0x25});  // no base register under mod 00
                } else {
                    forms.push_back({modrm});
                }
            }
        }
    }
    return forms;
}

// Prefix combinations that change a length (operand size, address size, REX.W) or must be stepped over.
std::vector<Bytes> PrefixSets(CodeMode mode) {
    std::vector<Bytes> sets = {{}, {0x66}, {0x67}, {0x66, 0x67}, {0xF2}, {0xF3}, {0xF0, 0x2E}};
    if (mode == CodeMode::Bits64) {
        for (Bytes extra : std::vector<Bytes>{{0x48}, {0x66, 0x48}, {0x48, 0x66}, {0x67, 0x41}, {0xF3, 0x4C}}) {
            sets.push_back(extra);
        }
    }
    return sets;
}

// Operand bytes after the addressing form: distinct values, enough for any displacement and immediate.
constexpr std::uint8_t kTail[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0x01, 0x02};

void CompareEncoding(LengthComparison& comparison, std::initializer_list<std::span<const std::uint8_t>> parts) {
    std::uint8_t buffer[48];
    std::size_t size = 0;
    for (auto part : parts) {
        for (std::uint8_t byte : part) buffer[size++] = byte;
    }
    for (std::uint8_t byte : kTail) buffer[size++] = byte;
    comparison.Compare(std::span<const std::uint8_t>(buffer, size));
}

class GeneratedEncodings : public testing::TestWithParam<CodeMode> {};

TEST_P(GeneratedEncodings, LegacyMapsMatchTheOracle) {
    const CodeMode mode = GetParam();
    LengthComparison comparison(mode, "legacy opcode maps");
    const std::vector<Bytes> escapes = {{}, {0x0F}, {0x0F, 0x38}, {0x0F, 0x3A}};
    const auto forms = AddressingForms();
    for (const Bytes& prefixes : PrefixSets(mode)) {
        for (const Bytes& escape : escapes) {
            for (int opcode = 0; opcode < 256; ++opcode) {
                const std::uint8_t op = static_cast<std::uint8_t>(opcode);
                for (const Bytes& form : forms) {
                    CompareEncoding(comparison, {prefixes, escape, std::span<const std::uint8_t>(&op, 1), form});
                }
            }
        }
    }
    comparison.Report();
}

TEST_P(GeneratedEncodings, VectorPrefixesMatchTheOracle) {
    const CodeMode mode = GetParam();
    LengthComparison comparison(mode, "VEX, EVEX and XOP");
    // Every opcode of each map under a few payloads (vector length, W, the implied 66/F3/F2), each payload
    // chosen so that 32-bit code reads it as a vector prefix too.
    const std::vector<Bytes> vectorPrefixes = {
        {0xC5, 0xF8}, {0xC5, 0xF9}, {0xC5, 0xFA}, {0xC5, 0xFF},                  // two-byte VEX
        {0xC4, 0xE1, 0x79}, {0xC4, 0xE1, 0xFD}, {0xC4, 0xE2, 0x79}, {0xC4, 0xE2, 0xF9},
        {0xC4, 0xE3, 0x79}, {0xC4, 0xE3, 0xFD}, {0xC4, 0xE2, 0x7B},              // three-byte VEX, maps 1-3
        {0x62, 0xF1, 0x7C, 0x48}, {0x62, 0xF1, 0xFD, 0x18}, {0x62, 0xF2, 0x7D, 0x48},
        {0x62, 0xF3, 0x7D, 0x08}, {0x62, 0xF3, 0xFD, 0x28},                      // EVEX, maps 1-3
        {0x8F, 0xE8, 0x78}, {0x8F, 0xE9, 0x78}, {0x8F, 0xEA, 0xF8},              // XOP, maps 8-A
    };
    std::vector<Bytes> forms;
    for (const Bytes& form : AddressingForms()) {
        if (((form[0] >> 3) & 7) == 0) forms.push_back(form);
    }
    for (const Bytes& prefix : vectorPrefixes) {
        for (int opcode = 0; opcode < 256; ++opcode) {
            const std::uint8_t op = static_cast<std::uint8_t>(opcode);
            for (const Bytes& form : forms) {
                CompareEncoding(comparison, {prefix, std::span<const std::uint8_t>(&op, 1), form});
            }
        }
    }
    comparison.Report();
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneratedEncodings, testing::Values(CodeMode::Bits32, CodeMode::Bits64),
                         [](const auto& info) { return info.param == CodeMode::Bits64 ? "Bits64" : "Bits32"; });

Bytes ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    Bytes bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return in ? bytes : Bytes();
}

bool InCodeSection(const PeImage& image, std::uint32_t rva) {
    for (const PeSection& section : image.Sections()) {
        if (section.IsCode() && rva >= section.virtualAddress && rva - section.virtualAddress < section.virtualSize) {
            return true;
        }
    }
    return false;
}

// The code addresses of the image's exports (forwarders and data left out).
std::vector<std::uint32_t> ExportedCode(const PeImage& image) {
    std::vector<std::uint32_t> functions;
    const std::uint32_t directory = image.DirectoryAddress(PeDirectory::Export);
    const std::uint32_t directorySize = image.DirectorySize(PeDirectory::Export);
    const auto count = image.ReadU32(directory + 20);
    const auto table = image.ReadU32(directory + 28);
    if (directory == 0 || !count || !table) return functions;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto rva = image.ReadU32(*table + i * 4);
        if (!rva || *rva == 0 || (*rva >= directory && *rva - directory < directorySize)) continue;
        if (InCodeSection(image, *rva)) functions.push_back(*rva);
    }
    return functions;
}

TEST(SystemCode, FirstBytesOfEveryExportMatchTheOracle) {
    const std::filesystem::path folder = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";
    bool any = false;
    for (const char* name : {"user32.dll", "kernel32.dll", "gdi32.dll", "ntdll.dll"}) {
        const Bytes file = ReadFile(folder / name);
        if (file.empty()) continue;
        any = true;
        const PeImage image(file, PeLayout::File);
        ASSERT_TRUE(image.IsValid()) << name;
        ASSERT_EQ(image.Mode(), CodeMode::Bits64) << name;
        LengthComparison comparison(image.Mode(), name);
        for (std::uint32_t function : ExportedCode(image)) {
            for (std::uint32_t offset = 0; offset < 64;) {
                const std::size_t length = comparison.Compare(image.At(function + offset));
                if (length == 0) break;  // past the code: padding or data
                offset += static_cast<std::uint32_t>(length);
            }
        }
        comparison.Report();
    }
    if (!any) GTEST_SKIP() << "no x86_64 system DLLs in " << folder;
}

// Our own executables, named by LX_SWEEP_EXECUTABLES (paths separated by ':'); the test script runs these
// tests again with it once the Windows executables are built.
std::vector<std::string> OwnExecutables() {
    std::vector<std::string> paths;
    const char* list = std::getenv("LX_SWEEP_EXECUTABLES");
    std::stringstream stream(list ? list : "");
    for (std::string path; std::getline(stream, path, ':');) {
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

TEST(OwnExecutables, LinearSweepOfTheCodeSectionsMatchesTheOracle) {
    const auto paths = OwnExecutables();
    if (paths.empty()) GTEST_SKIP() << "LX_SWEEP_EXECUTABLES names no executables";
    for (const std::string& path : paths) {
        const Bytes file = ReadFile(path);
        ASSERT_FALSE(file.empty()) << path;
        const PeImage image(file, PeLayout::File);
        ASSERT_TRUE(image.IsValid()) << path;
        LengthComparison comparison(image.Mode(), path);
        for (const PeSection& section : image.Sections()) {
            if (!section.IsCode()) continue;
            const std::uint32_t end = std::min(section.virtualSize, section.rawSize);
            for (std::uint32_t offset = 0; offset < end;) {
                const std::size_t length = comparison.Compare(image.At(section.virtualAddress + offset));
                offset += length ? static_cast<std::uint32_t>(length) : 1;
            }
        }
        comparison.Report();
    }
}

// The imports as the binutils' objdump lists them, "MODULE!function" each; empty when it is not installed.
std::vector<std::string> ObjdumpImports(const std::string& path) {
    std::vector<std::string> imports;
    FILE* pipe = popen(("x86_64-w64-mingw32-objdump -p '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return imports;
    std::string module;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (const auto at = text.find("DLL Name: "); at != std::string::npos) {
            module = text.substr(at + 10);
            continue;
        }
        // "\t<address>\t  <hint>  <name>" inside a module's list; an empty line ends it.
        std::istringstream fields(text);
        std::string address, hint, name;
        if (text.empty()) {
            module.clear();
        } else if (!module.empty() && text[0] == '\t' && (fields >> address >> hint >> name) &&
                   hint.find_first_not_of("0123456789") == std::string::npos) {
            imports.push_back(module + "!" + name);
        }
    }
    pclose(pipe);
    return imports;
}

// The import tables of our own executables (PE32 and PE32+) read as an independent reader reads them.
TEST(OwnExecutables, ImportTablesMatchObjdump) {
    const auto paths = OwnExecutables();
    if (paths.empty()) GTEST_SKIP() << "LX_SWEEP_EXECUTABLES names no executables";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Bytes file = ReadFile(path);
        const PeImage image(file, PeLayout::File);
        ASSERT_TRUE(image.IsValid());
        std::vector<std::string> ours;
        for (const PeImportModule& module : ReadImports(image)) {
            for (const PeImportEntry& entry : module.entries) {
                ours.push_back(std::string(module.moduleName) + "!" + std::string(entry.name));
            }
        }
        EXPECT_NE(std::find(ours.begin(), ours.end(), "KERNEL32.dll!GetModuleHandleW"), ours.end());
        const auto expected = ObjdumpImports(path);
        if (expected.empty()) continue;  // no objdump here
        EXPECT_EQ(ours, expected);
    }
}

}  // namespace
}  // namespace lx
