// formc: compiles a text form into the binary form format at build time.
//   formc <form.txt> <form.bin> [<form.rc>]
// The optional resource script names the binary as an RCDATA resource called after the form's root class in upper
// case (TFRMERROR for "object frmError: TfrmError"). Errors go to stderr as "file(line, column): message".

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "rtl/Filer.h"
#include "rtl/MemoryStream.h"
#include "rtl/ValueReader.h"
#include "rtl/TextForm.h"

namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// The root's class name, read back from the compiled form.
std::u16string RootClassName(lx::TMemoryStream& binary) {
    binary.SetPosition(0);
    lx::TValueReader reader(binary);
    reader.ReadSignature();
    lx::TFilerFlags flags;
    int childPos = 0;
    reader.ReadPrefix(flags, childPos);
    return reader.ReadStr();
}

// Resource scripts take forward slashes in quoted file names on every host.
std::string RcPath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: formc <form.txt> <form.bin> [<form.rc>]\n";
        return 2;
    }
    const std::string input = argv[1];
    std::string text;
    if (!ReadFile(input, text)) {
        std::cerr << input << ": cannot be read\n";
        return 1;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    try {
        lx::TMemoryStream binary;
        lx::ObjectTextToBinary(lx::Utf8ToUtf16(text), binary);
        if (!WriteFile(argv[2], binary.Memory(), static_cast<std::size_t>(binary.Size()))) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
        if (argc == 4) {
            const std::string name = lx::Utf16ToUtf8(lx::UpperCase(RootClassName(binary)));
            const std::string script = name + " RCDATA \"" + RcPath(argv[2]) + "\"\n";
            if (!WriteFile(argv[3], script.data(), script.size())) {
                std::cerr << argv[3] << ": cannot be written\n";
                return 1;
            }
        }
    } catch (const lx::EParserError& e) {
        // "Line 3, column 7: ..." becomes "form.txt(3, 7): ..." for editors and build logs.
        int line = 0, column = 0;
        std::string message = e.what();
        const auto colon = message.find(": ");
        if (std::sscanf(message.c_str(), "Line %d, column %d", &line, &column) == 2 && colon != std::string::npos)
            std::cerr << input << "(" << line << ", " << column << "): " << message.substr(colon + 2) << "\n";
        else
            std::cerr << input << ": " << message << "\n";
        return 1;
    } catch (const lx::Exception& e) {
        std::cerr << input << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
