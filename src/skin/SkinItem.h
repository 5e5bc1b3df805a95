#pragma once
// TSkinItem: a named skin item (a form's frame, a button, a scroll bar): its numbered parts, its slices, its
// remapping of parts by language, its image, and the item it inherits parts from.

#include <memory>
#include <string>
#include <vector>

#include "rtl/Persistent.h"
#include "skin/SkinImageRef.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemSlice.h"
#include "skin/SkinMapList.h"

namespace lx {

class TLxSkinEngine;
class TSkinFile;

class TSkinItem : public TPersistent {
    LX_CLASS(TSkinItem, TPersistent)
public:
    // An item of the engine's skin, read from `file` (both may be null for an item made outside a skin).
    TSkinItem(TLxSkinEngine* engine, const std::u16string& name, TSkinFile* file);
    ~TSkinItem() override;

    // Copies PartIdStart, InheritFrom, Graphic, and replaces the parts, the slices and the map list by copies of
    // the source's. Name, Engine and File stay.
    void Assign(const TPersistent* source) override;

    int PartCount() const { return static_cast<int>(parts_.size()); }
    // The part at that index (file order), or null outside 0..PartCount-1.
    TSkinItemPart* Parts(int index);
    const TSkinItemPart* Parts(int index) const;
    // Index of the first part whose Id is id, or -1.
    int IndexOfPartId(int id) const;
    // The part drawn for part number id in the engine's current language: the first part whose Id is the number
    // the map list gives for id, else, when the map list changed the number, the first part whose Id is id; null
    // when there is none.
    TSkinItemPart* PartById(int id);
    const TSkinItemPart* PartById(int id) const;
    // Appends a new empty part numbered with the part count before the append, whose image is looked for in the
    // skin file's folder.
    TSkinItemPart& AddPart();

    // PartById(partId)->GetState(enabled, hot, pressed, false); null when there is no such part.
    TSkinItemState* GetState(int partId, bool enabled, bool hot, bool pressed);
    // State stateIndex of PartById(partId); null when partId is not below PartCount or there is no such part or
    // state.
    TSkinItemState* StateAt(int partId, int stateIndex);
    // The item has a part and its first part has a state.
    bool IsSkinned() const;
    // The item's image reference when it names an image, else the file's when that names one, else null.
    TSkinImageRef* GetGraphic();

    // Takes the parent's image, and fills every part the parent has and this item lacks or leaves empty with a
    // copy of the parent's. Parts with content stay as they are, so applying it again changes nothing. Nothing
    // happens without a parent.
    void ApplyInheritance(const TSkinItem* parent);

    TLxSkinEngine* Engine() const { return engine_; }
    TSkinFile* File() const { return file_; }
    const std::u16string& Name() const { return name_; }
    TSkinSliceList& Slices() { return slices_; }
    const TSkinSliceList& Slices() const { return slices_; }
    // The remapping of part numbers by language, or null.
    TSkinMapList* MapList() const { return mapList_.get(); }
    // Replaces (and frees) the map list.
    void SetMapList(std::unique_ptr<TSkinMapList> mapList) { mapList_ = std::move(mapList); }
    // The number of the first part of the file; the following parts count on from it.
    int PartIdStart() const { return partIdStart_; }
    void SetPartIdStart(int value) { partIdStart_ = value; }
    // Name of the item to inherit parts from; empty for none.
    const std::u16string& InheritFrom() const { return inheritFrom_; }
    void SetInheritFrom(const std::u16string& value) { inheritFrom_ = value; }
    // The item's own image, when it names one.
    TSkinImageRef& Graphic() { return graphic_; }
    const TSkinImageRef& Graphic() const { return graphic_; }

private:
    int MappedPartId(int id) const;

    TLxSkinEngine* engine_;
    TSkinFile* file_;
    std::u16string name_;
    std::vector<std::unique_ptr<TSkinItemPart>> parts_;
    TSkinSliceList slices_;
    std::unique_ptr<TSkinMapList> mapList_;
    int partIdStart_ = 0;
    std::u16string inheritFrom_;
    TSkinImageRef graphic_;
};

}  // namespace lx
