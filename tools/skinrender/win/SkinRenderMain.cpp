// skinrender: draws a state of a skin, or a contact sheet of every item of a skin, into a PNG file, so that skin
// authors see their skin without writing a program (the command line is in SkinRenderOptions.h). The skin is read
// with the program's reader: Controls.xml first, then every other skin file of the folder. Exit status: 0 when the
// file was written, 1 when the skin has no such item, part or state or the file cannot be written, 2 for a command
// line it does not understand.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "imaging/ColorBlend.h"
#include "imaging/win/GdiPlusStartup.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFolders.h"
#include "skin/win/SkinImages.h"
#include "tools/skinrender/SkinRenderOptions.h"
#include "tools/skinrender/win/PngFiles.h"
#include "tools/skinrender/win/SkinRendering.h"
#include "ui/Font.h"

namespace {

using namespace lx;
using namespace lx::skinrender;

int Fail(const std::u16string& message) {
    std::cerr << "skinrender: " << Utf16ToUtf8(message) << "\n";
    return 1;
}

// Points the engine at the folder, which loads Controls.xml, then loads every other skin file of the folder in the
// order of their names.
void LoadSkinFolder(TLxSkinEngine& engine, const std::u16string& folder) {
    engine.SetSkinFolder(folder);
    std::vector<std::u16string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder), error)) {
        const std::u16string file = entry.path().filename().u16string();
        if (file.size() <= 4 || !SameText(file.substr(file.size() - 4), u".xml")) continue;
        if (!SameText(file, u"Controls.xml")) names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareText(a, b) < 0; });
    for (const std::u16string& name : names) engine.AddSkinFile(name);
}

std::u16string ItemNames(const TLxSkinEngine& engine) {
    std::u16string names;
    for (int i = 0; i < engine.Items().Count(); ++i) names += (i ? u", " : u"") + engine.Items().Items(i)->Name();
    return names.empty() ? u"none" : names;
}

// The picture of the state the options name, or a message saying what the skin lacks.
std::variant<TArgbImage, std::u16string> RenderNamedState(TLxSkinEngine& engine, const TRenderOptions& o) {
    TSkinItem* item = engine.FindItem(o.Item);
    if (!item) return Format(u"the skin has no item %s (it has: %s)", {o.Item, ItemNames(engine)});
    // As a form applies its ancestor's parts to its own item.
    if (!item->InheritFrom().empty()) item->ApplyInheritance(engine.FindItem(item->InheritFrom()));
    TSkinItemPart* part = o.Part ? item->PartById(*o.Part) : item->Parts(0);
    if (!part) {
        std::u16string ids;
        for (int i = 0; i < item->PartCount(); ++i) ids += Format(i ? u", %d" : u"%d", {item->Parts(i)->Id()});
        return Format(u"the item %s has no part %d (it has: %s)",
                      {o.Item, o.Part.value_or(0), ids.empty() ? u"none" : ids});
    }
    TSkinItemState* state = StateFor(*part, o.State);
    if (!state) return Format(u"part %d of %s has no states", {part->Id(), o.Item});
    return RenderState(state, o.Size, o.Frame);
}

int Run(const std::vector<std::u16string>& args) {
    const auto parsed = ParseRenderOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "skinrender: " << *error << "\n" << kUsage;
        return 2;
    }
    const TRenderOptions& o = std::get<TRenderOptions>(parsed);
    if (!SkinFolderExists(o.SkinFolder)) return Fail(u"no skin folder " + o.SkinFolder);

    // Lengths the skin marks to scale are read for this resolution.
    SetDefaultFontPixelsPerInch(o.Dpi);
    TLxSkinEngine engine;
    UseSkinImageFiles(engine);
    LoadSkinFolder(engine, o.SkinFolder);

    TArgbImage image;
    if (o.Sheet) {
        std::vector<TSkinItem*> items;
        for (int i = 0; i < engine.Items().Count(); ++i) items.push_back(engine.Items().Items(i));
        if (items.empty()) return Fail(u"the skin folder " + o.SkinFolder + u" has no items");
        image = RenderSheet(items, o.Dpi);
    } else {
        auto rendered = RenderNamedState(engine, o);
        if (const auto* message = std::get_if<std::u16string>(&rendered)) return Fail(*message);
        image = std::move(std::get<TArgbImage>(rendered));
    }
    if (!SavePng(image, o.Output)) return Fail(u"cannot write " + o.Output);
    return 0;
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
