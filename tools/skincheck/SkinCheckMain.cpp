// skincheck: checks skin folders the way the program reads them and prints every finding as
// "file:line:column: message".
//
//   skincheck [--require ITEM:ID[,ID...]]... FOLDER...
//
// --require adds an item whose parts a control of the program needs (for example the item a skinned button is
// bound to), on top of SkinForm, ScrollBar and SizeGrid. Exit status: 0 when every folder is clean, 1 with
// findings, 2 for a command line it does not understand. On Windows images are also decoded; elsewhere their
// headers are checked.

#include <iostream>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "tools/skincheck/SkinChecker.h"

#ifdef _WIN32
#include "imaging/win/GdiPlusStartup.h"
#endif

namespace {

using namespace lx;
using namespace lx::skincheck;

constexpr char kUsage[] = "usage: skincheck [--require ITEM:ID[,ID...]]... FOLDER...\n";

// "Item:0,1,2" as a rule; false for other text.
bool ParseRequirement(const std::u16string& text, TRequiredItem& rule) {
    const std::size_t colon = text.find(u':');
    if (colon == std::u16string::npos || colon == 0) return false;
    rule.Name = text.substr(0, colon);
    std::u16string_view ids = std::u16string_view(text).substr(colon + 1);
    while (!ids.empty()) {
        const std::size_t comma = ids.find(u',');
        int id = 0;
        if (!TryStrToInt(ids.substr(0, comma), id)) return false;
        rule.Parts.push_back({id, Format(u"part %d", {id})});
        if (comma == std::u16string_view::npos) break;
        ids.remove_prefix(comma + 1);
    }
    return !rule.Parts.empty();
}

int Run(const std::vector<std::u16string>& args) {
    std::vector<TRequiredItem> required = StandardRequiredItems();
    std::vector<std::u16string> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == u"--require" && i + 1 < args.size()) {
            TRequiredItem rule;
            if (!ParseRequirement(args[++i], rule)) {
                std::cerr << "skincheck: --require needs ITEM:ID[,ID...]\n" << kUsage;
                return 2;
            }
            required.push_back(std::move(rule));
        } else if (args[i].starts_with(u"-")) {
            std::cerr << kUsage;
            return 2;
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const TSkinChecker checker(std::move(required));
    std::size_t count = 0;
    for (const std::u16string& folder : folders) {
        for (const TSkinFinding& finding : checker.Check(folder)) {
            std::cout << Utf16ToUtf8(FormatFinding(finding)) << "\n";
            ++count;
        }
    }
    if (count == 0) return 0;
    std::cerr << "skincheck: " << count << (count == 1 ? " finding\n" : " findings\n");
    return 1;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    // Images are decoded as the program decodes them.
    InitGdiPlus();
    const int status = Run(args);
    FinalizeGdiPlus();
    return status;
}
#else
int main(int argc, char** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    return Run(args);
}
#endif
