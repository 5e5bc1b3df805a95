#pragma once
// TSkinFile: one skin XML file as loaded: the items read from it (owned) and its default image. Load reads it
// through the engine's skin reader; the engine owns every loaded file and listens to its list of items to keep
// its index of all items.

#include <string>

#include "rtl/Persistent.h"
#include "skin/SkinImageRef.h"
#include "skin/SkinItemList.h"

namespace lx {

class TLxSkinEngine;

class TSkinFile : public TPersistent {
    LX_CLASS(TSkinFile, TPersistent)
public:
    explicit TSkinFile(TLxSkinEngine* engine) : engine_(engine), graphic_(engine, this), items_(engine, true) {}

    // Reads the skin file of that name through the engine's reader (LoadXml): the items of its Item elements
    // (those whose name the engine holds already are skipped) and its default image. False when there is no such
    // file or it is not well-formed (the file then stays as it was), or when it has no Item element. A colour
    // that does not parse raises EConvertError, and the engine drops the file.
    bool Load(const std::u16string& name);

    TLxSkinEngine* Engine() const { return engine_; }
    // The items read from the file, in file order.
    TSkinItemList& Items() { return items_; }
    const TSkinItemList& Items() const { return items_; }
    // The folder part of the name the file was loaded by ("" for a plain name).
    const std::u16string& Folder() const { return folder_; }
    void SetFolder(const std::u16string& value) { folder_ = value; }
    // The name the file was loaded by.
    const std::u16string& FileName() const { return fileName_; }
    void SetFileName(const std::u16string& value) { fileName_ = value; }
    // The image of every item of the file that names none.
    TSkinImageRef& Graphic() { return graphic_; }
    const TSkinImageRef& Graphic() const { return graphic_; }

private:
    TLxSkinEngine* engine_;
    std::u16string folder_;
    std::u16string fileName_;
    TSkinImageRef graphic_;
    // Last, so that the items go (telling the engine) while the rest of the file still exists.
    TSkinItemList items_;
};

}  // namespace lx
