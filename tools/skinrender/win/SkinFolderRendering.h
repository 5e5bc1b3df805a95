#pragma once
// What skinrender draws for a command line: the skin folder read as the program reads it (Controls.xml first, then
// every other skin file of the folder), then one state or the contact sheet.

#include <string>
#include <variant>

#include "tools/skinrender/ArgbImage.h"
#include "tools/skinrender/SkinRenderOptions.h"

namespace lx::skinrender {

// The picture the options ask for, or a message saying what the folder or the skin lacks. Lengths the skin marks to
// scale are read for the options' resolution; the process's resolution is put back before it returns.
std::variant<TArgbImage, std::u16string> RenderSkinFolder(const TRenderOptions& options);

}  // namespace lx::skinrender
