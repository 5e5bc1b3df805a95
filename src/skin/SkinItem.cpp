/*
 * Holds the parts of one skin item and answers which part, state or image to use. Lookups by part
 * number go through the map list and the engine's language first, then search the parts for the
 * resulting Id. AddPart is the one place where parts enter, and both Assign and ApplyInheritance
 * build on it. Images fall back from the item to its file.
 */
#include "skin/SkinItem.h"

#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFile.h"

namespace lx {

LX_PUBLISHED(TSkinItem) {
}

TSkinItem::TSkinItem(TLxSkinEngine* engine, const std::u16string& name, TSkinFile* file)
    : engine_(engine), file_(file), name_(name), graphic_(engine, this) {
}

TSkinItem::~TSkinItem() = default;

void TSkinItem::Assign(const TPersistent* source) {
    const auto* item = dynamic_cast<const TSkinItem*>(source);
    if (!item) {
        inherited::Assign(source);
        return;
    }
    // Copying an item onto itself would clear the parts below before they could be read.
    if (item == this) return;
    partIdStart_ = item->partIdStart_;
    inheritFrom_ = item->inheritFrom_;
    graphic_.Assign(&item->graphic_);

    parts_.clear();
    // AddPart numbers the part and sets this file's folder, but the part's Assign then overwrites
    // both with the source's values.
    for (const auto& part : item->parts_) AddPart().Assign(part.get());

    slices_.Clear();
    for (int i = 0; i < item->slices_.Count(); ++i) {
        auto slice = std::make_unique<TSkinItemSlice>(this);
        slice->Assign(item->slices_.Items(i));
        slices_.Add(std::move(slice));
    }

    // Each item owns the map list it frees, so the copy gets a list of its own.
    mapList_.reset();
    if (const TSkinMapList* mapList = item->mapList_.get()) {
        auto copy = std::make_unique<TSkinMapList>();
        for (int i = 0; i < mapList->Count(); ++i) {
            const TSkinMapItem* map = mapList->Items(i);
            copy->Add(map->Id(), map->Mapto(), map->LangId());
        }
        mapList_ = std::move(copy);
    }
}

TSkinItemPart* TSkinItem::Parts(int index) {
    // The cast only drops the const added to reach the shared overload; this object is not const
    // here.
    return const_cast<TSkinItemPart*>(static_cast<const TSkinItem*>(this)->Parts(index));
}

const TSkinItemPart* TSkinItem::Parts(int index) const {
    if (index < 0 || index >= PartCount()) return nullptr;
    return parts_[static_cast<std::size_t>(index)].get();
}

int TSkinItem::IndexOfPartId(int id) const {
    for (int i = 0; i < PartCount(); ++i) {
        if (parts_[static_cast<std::size_t>(i)]->Id() == id) return i;
    }
    return -1;
}

int TSkinItem::MappedPartId(int id) const {
    if (!mapList_) return id;
    // Without an engine the map list is asked for language 0.
    return mapList_->Map(id, engine_ ? engine_->LangID() : 0);
}

TSkinItemPart* TSkinItem::PartById(int id) {
    return const_cast<TSkinItemPart*>(static_cast<const TSkinItem*>(this)->PartById(id));
}

const TSkinItemPart* TSkinItem::PartById(int id) const {
    const int mapped = MappedPartId(id);
    int index = IndexOfPartId(mapped);
    // A skin may remap a part to one it does not have; the part of the asked number stands in.
    if (index < 0 && mapped != id) index = IndexOfPartId(id);
    // Parts answers an index of -1 with null, so a failed search needs no test here.
    return Parts(index);
}

TSkinItemPart& TSkinItem::AddPart() {
    // The part reads PartCount for its Id while it is built, so it must be made before it is
    // pushed: the first part gets 0.
    auto part = std::make_unique<TSkinItemPart>(this);
    if (file_) part->Graphic().SetBaseFolder(file_->Folder());
    parts_.push_back(std::move(part));
    return *parts_.back();
}

TSkinItemState* TSkinItem::GetState(int partId, bool enabled, bool hot, bool pressed) {
    TSkinItemPart* part = PartById(partId);
    // The last argument is the extra condition, so this path never asks for siExtra.
    return part ? part->GetState(enabled, hot, pressed, false) : nullptr;
}

TSkinItemState* TSkinItem::StateAt(int partId, int stateIndex) {
    if (partId >= PartCount()) return nullptr;
    TSkinItemPart* part = PartById(partId);
    return part ? part->States(stateIndex) : nullptr;
}

bool TSkinItem::IsSkinned() const {
    // The count comes first because front() on an empty vector is undefined.
    return PartCount() > 0 && parts_.front()->StateCount() > 0;
}

TSkinImageRef* TSkinItem::GetGraphic() {
    if (graphic_.IsSet()) return &graphic_;
    if (file_ && file_->Graphic().IsSet()) return &file_->Graphic();
    return nullptr;
}

void TSkinItem::ApplyInheritance(const TSkinItem* parent) {
    if (!parent) return;
    graphic_.Assign(&parent->graphic_);
    // By index: an item may name itself as its parent, and adding parts must not upset the walk.
    for (int i = 0; i < parent->PartCount(); ++i) {
        const TSkinItemPart* source = parent->Parts(i);
        TSkinItemPart* part = PartById(source->Id());
        if (!part) part = &AddPart();
        // Assign copies the Id as well, so a part just added takes the parent's number in place of
        // its position.
        if (part->IsEmpty()) part->Assign(source);
    }
}

}  // namespace lx
