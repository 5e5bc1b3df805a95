// skinrender: draws a state of a skin, or a contact sheet of every item of a skin, into a PNG file, so that skin
// authors see their skin without writing a program (the command line is in SkinRenderOptions.h). The skin is read
// with the program's reader: Controls.xml first, then every other skin file of the folder. Exit status: 0 when the
// file was written, 1 when the skin has no such item, part or state or the file cannot be written, 2 for a command
// line it does not understand.

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Text.h"
#include "imaging/ColorBlend.h"
#include "imaging/win/GdiPlusStartup.h"
#include "tools/skinrender/SkinRenderOptions.h"
#include "tools/skinrender/win/PngFiles.h"
#include "tools/skinrender/win/SkinFolderRendering.h"

namespace {

using namespace lx;
using namespace lx::skinrender;

int Run(const std::vector<std::u16string>& args) {
    const auto parsed = ParseRenderOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "skinrender: " << *error << "\n" << kUsage;
        return 2;
    }
    const TRenderOptions& o = std::get<TRenderOptions>(parsed);
    const auto rendered = RenderSkinFolder(o);
    std::u16string failure;
    if (const auto* message = std::get_if<std::u16string>(&rendered))
        failure = *message;
    else if (!SavePng(std::get<TArgbImage>(rendered), o.Output))
        failure = u"cannot write " + o.Output;
    if (failure.empty()) return 0;
    std::cerr << "skinrender: " << Utf16ToUtf8(failure) << "\n";
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    InitGdiPlus();
    InitColorBlend();
    const int status = Run(args);
    FinalizeGdiPlus();
    return status;
}
