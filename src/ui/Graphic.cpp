/*
 * Builds the common behaviour of graphics on the virtual methods of each concrete class: file
 * access wraps its stream methods, and equality compares the bytes its WriteData produces.
 */
#include "ui/Graphic.h"

#include <cstring>

#include "foundation/FileModes.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TGraphic) {
}

void TGraphic::SetSize(int width, int height) {
    // Passes through an intermediate size with the new width and the old height.
    SetWidth(width);
    SetHeight(height);
}

void TGraphic::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::LoadFromFile(const std::u16string& fileName) {
    // Others may read the file during loading but not write to it.
    TWideFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::u16string& fileName) const {
    // Written to memory first, so that a failing graphic leaves no half-written file behind.
    TMemoryStream data;
    SaveToStream(data);
    data.SaveToFile(fileName);
}

bool TGraphic::Equals(const TGraphic& other) const {
    if (ClassType() != other.ClassType()) return false;
    // Two empty graphics of one class are equal without WriteData being called on either.
    if (Empty() || other.Empty()) return Empty() && other.Empty();
    TMemoryStream mine, theirs;
    WriteData(mine);
    other.WriteData(theirs);
    // The size test comes first, so memcmp cannot read past the shorter buffer.
    return mine.Size() == theirs.Size() &&
           std::memcmp(mine.Memory(), theirs.Memory(), static_cast<std::size_t>(mine.Size())) == 0;
}

void TGraphic::Changed() {
    // Set before the event, so a handler already sees Modified() as true.
    modified_ = true;
    OnChange(this);
}

}  // namespace lx
