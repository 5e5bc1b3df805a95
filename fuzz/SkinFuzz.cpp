// Skin files: the bytes are a skin folder's Controls.xml. The engine reloads it and every loaded item is looked up,
// inherited and resolved as the controls do; then the skin checker reads the folder, which walks the reader's
// reporting and the checker's own scans. Any crash, leak, sanitizer report or escaping exception is a finding;
// files that do not load are fine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "tools/skincheck/SkinChecker.h"

using namespace lx;

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("lx-skin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// What drawing and placing controls ask of an item.
void UseItem(TLxSkinEngine& engine, TSkinItem& item) {
    if (!item.InheritFrom().empty()) item.ApplyInheritance(engine.FindItem(item.InheritFrom()));
    for (int i = 0; i < item.PartCount(); ++i) {
        TSkinItemPart& part = *item.Parts(i);
        item.PartById(part.Id());
        for (bool enabled : {true, false}) part.GetState(enabled, true, false, false);
        part.StateSize();
        if (const TSkinImageRef* graphic = part.GetGraphic())
            engine.Reader().ImageFile(graphic->Name(), graphic->ImageType(), TSkinImageKind::sikBitmap,
                                      graphic->BaseFolder());
        for (int s = 0; s < part.StateCount(); ++s) {
            const TSkinItemState& state = *part.States(s);
            state.Animation().FrameRect(state.Animation().FrameCount() - 1, state.SourceRect());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() / "Controls.xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        TLxSkinEngine engine;
        engine.SetSkinFolder(Folder().u16string());
        engine.SetLangID(1033);
        for (int i = 0; i < engine.Items().Count(); ++i) UseItem(engine, *engine.Items().Items(i));
    }
    skincheck::TSkinChecker().Check(Folder().u16string());
    return 0;
}
