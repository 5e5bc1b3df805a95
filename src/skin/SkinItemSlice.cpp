/*
 * Lets a rectangle of a skin image pass as an ordinary graphic: the slice holds the data and a
 * registered painter does the pixel work. Draw and AssignTo ask for the painter at each call, so
 * slices can be filled and copied before one exists.
 */
#include "skin/SkinItemSlice.h"

#include <cstdint>

#include "rtl/Published.h"
#include "skin/SaturatedMath.h"
#include "skin/SkinSlicePainting.h"

namespace lx {

LX_PUBLISHED(TSkinItemSlice) {
}

LX_PUBLISHED(TSkinSliceList) {
}

void TSkinItemSlice::Assign(const TPersistent* source) {
    const auto* slice = dynamic_cast<const TSkinItemSlice*>(source);
    if (!slice) {
        inherited::Assign(source);
        return;
    }
    // The owning item is not copied, so the slice stays with the item it was made for.
    id_ = slice->id_;
    rect_ = slice->rect_;
    margins_.Assign(&slice->margins_);
    transparentColor_ = slice->transparentColor_;
}

void TSkinItemSlice::SetWidth(int value) {
    // The sum is made in 64 bits: a left edge of 2147483600 plus 100 stops at 2147483647.
    rect_.Right = SaturateInt32(std::int64_t(rect_.Left) + value);
}

void TSkinItemSlice::SetHeight(int value) {
    rect_.Bottom = SaturateInt32(std::int64_t(rect_.Top) + value);
}

void TSkinItemSlice::LoadFromStream(TStream& /*stream*/) {
}

void TSkinItemSlice::SaveToStream(TStream& /*stream*/) const {
}

void TSkinItemSlice::LoadFromFile(const std::u16string& /*fileName*/) {
}

void TSkinItemSlice::SaveToFile(const std::u16string& /*fileName*/) const {
}

bool TSkinItemSlice::Equals(const TGraphic& other) const {
    const auto* slice = dynamic_cast<const TSkinItemSlice*>(&other);
    // Items are compared by address, and margins and colour are not compared.
    return slice && slice->id_ == id_ && slice->item_ == item_ && slice->rect_ == rect_;
}

void TSkinItemSlice::Draw(TCanvas& canvas, const TRect& rect) {
    if (ISkinSlicePainter* painter = SkinSlicePainter()) painter->Draw(*this, canvas, rect);
}

void TSkinItemSlice::AssignTo(TPersistent& dest) const {
    ISkinSlicePainter* painter = SkinSlicePainter();
    if (painter && painter->AssignTo(*this, dest)) return;
    inherited::AssignTo(dest);
}

TSkinItemSlice& TSkinSliceList::Add(std::unique_ptr<TSkinItemSlice> slice) {
    slices_.push_back(std::move(slice));
    // The reference survives later calls of Add, since a growing vector moves the pointers and not
    // the slices, but it ends with Clear.
    return *slices_.back();
}

TSkinItemSlice* TSkinSliceList::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return slices_[static_cast<std::size_t>(index)].get();
}

}  // namespace lx
