/*
 * Loads a skin folder into an engine of its own and draws one named state or a sheet of all items
 * from it. RenderSkinFolder prepares the resolution and the image source before loading, then
 * hands over to RenderNamedState or RenderSheet. What the folder or skin lacks comes back as text
 * in the variant.
 */
#include "tools/skinrender/win/SkinFolderRendering.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFolders.h"
#include "skin/win/SkinImages.h"
#include "tools/skinrender/win/SkinRendering.h"
#include "ui/Font.h"

namespace lx::skinrender {

namespace {

// Points the engine at the folder, which loads Controls.xml, then loads every other skin file of the folder in the
// order of their names.
void LoadSkinFolder(TLxSkinEngine& engine, const std::u16string& folder) {
    engine.SetSkinFolder(folder);
    std::vector<std::u16string> names;
    std::error_code error;
    // With the error code given, a folder that cannot be opened for listing yields an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder), error)) {
        const std::u16string file = entry.path().filename().u16string();
        // The length test drops a file called just ".xml" and keeps the subtraction from going
        // below zero.
        if (file.size() <= 4 || !SameText(file.substr(file.size() - 4), u".xml")) continue;
        // Controls.xml is left out because it is already loaded; the others are kept without their
        // extension, so "Edit.xml" becomes "Edit".
        if (!SameText(file, u"Controls.xml")) names.push_back(file.substr(0, file.size() - 4));
    }
    // The file system promises no order, so sorting makes the load order the same on every run.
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
    // A given number is looked up among the part ids, whereas Parts(0) goes by position. This
    // follows the inheritance step so that parts coming from the ancestor can be found and listed
    // in the message.
    TSkinItemPart* part = o.Part ? item->PartById(*o.Part) : item->Parts(0);
    if (!part) {
        std::u16string ids;
        for (int i = 0; i < item->PartCount(); ++i) ids += Format(i ? u", %d" : u"%d", {item->Parts(i)->Id()});
        return Format(u"the item %s has no part %d (it has: %s)",
                      {o.Item, o.Part.value_or(0), ids.empty() ? u"none" : ids});
    }
    // From here on the message uses the part's own id, as the options may hold none.
    TSkinItemState* state = StateFor(*part, o.State);
    if (!state) return Format(u"part %d of %s has no states", {part->Id(), o.Item});
    return RenderState(state, o.Size, o.Frame);
}

}  // namespace

std::variant<TArgbImage, std::u16string> RenderSkinFolder(const TRenderOptions& o) {
    if (!SkinFolderExists(o.SkinFolder)) return u"no skin folder " + o.SkinFolder;

    const int screenDpi = DefaultFontPixelsPerInch();
    // Set up before the resolution is changed, so every way out of the function, an exception
    // included, puts the old value back.
    const ScopeGuard restoreDpi([screenDpi] { SetDefaultFontPixelsPerInch(screenDpi); });
    // Has to come before the skin is loaded, because lengths marked to scale are read for the
    // resolution in force.
    SetDefaultFontPixelsPerInch(o.Dpi);
    TLxSkinEngine engine;
    UseSkinImageFiles(engine);
    LoadSkinFolder(engine, o.SkinFolder);

    if (!o.Sheet) return RenderNamedState(engine, o);
    std::vector<TSkinItem*> items;
    // These pointers lead into the local engine, which is still alive while RenderSheet uses them.
    for (int i = 0; i < engine.Items().Count(); ++i) items.push_back(engine.Items().Items(i));
    if (items.empty()) return u"the skin folder " + o.SkinFolder + u" has no items";
    return RenderSheet(items, o.Dpi);
}

}  // namespace lx::skinrender
