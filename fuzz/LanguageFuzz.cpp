// Language files: load a file as a language, select it, look up a text and translate a small form with it. Any
// crash, leak, sanitizer report or escaping exception is a finding; refused files are fine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "LanguageTestClasses.h"
#include "localization/MultiLang.h"

using namespace lx;

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("lx-language-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A form with the shapes a file can reach: captions, colours, a font, a string list and a collection.
void TranslateSampleForm() {
    test::TTestForm form(nullptr);
    form.SetName(u"frmTest");
    auto* label = new test::TTestControl(&form);
    label->SetName(u"lblOne");
    auto* list = new test::TTestListBox(&form);
    list->SetName(u"lstItems");
    auto* grid = new test::TTestGrid(&form);
    grid->SetName(u"grdValues");
    grid->Columns()->Add();
    grid->Columns()->Add();
    TranslateForm(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "language.dat";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TLanguageMgr& manager = LanguageMgr();
    if (manager.LoadFromMask((Folder() / "*.dat").u16string()) == 1) {
        manager.SelectById(manager.List().Get(0).Id());
        LangText(u"sSorry", u"default");
        TranslateSampleForm();
    }
    return 0;
}
