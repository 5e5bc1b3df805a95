#pragma once
// The command line of skinrender:
//   skinrender SKIN_FOLDER ITEM[(PART)] [--state normal|hot|pressed|disabled|extra] [--frame N] --size WxH
//              [--dpi 96|144] -o OUT.png
//   skinrender SKIN_FOLDER --sheet [--dpi 96|144] -o OUT.png

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Geometry.h"

namespace lx::skinrender {

// What a control asks a part for: the state it draws when enabled and hot, pressed, and so on.
enum class TStateName { Normal, Hot, Pressed, Disabled, Extra };

struct TRenderOptions {
    std::u16string SkinFolder;
    bool Sheet = false;
    // One state: the item, the part's number (none: the item's first part), the state and the frame of its strip.
    std::u16string Item;
    std::optional<int> Part;
    TStateName State = TStateName::Normal;
    int Frame = 0;
    TSize Size;
    int Dpi = 96;
    std::u16string Output;
};

// The usage text printed with every error.
extern const char kUsage[];

// The options, or a message saying what is wrong with the arguments (the program's name not included).
std::variant<TRenderOptions, std::string> ParseRenderOptions(const std::vector<std::u16string>& args);

// The label of a state number (0 normal, 1 hot, 2 pressed, 3 disabled, 4 extra, else "state N").
std::u16string StateLabel(int index);

}  // namespace lx::skinrender
