#pragma once
// TSkinImageRef: a skin's reference to an image file by name, as a file, an item or a part names it. The skin
// reader resolves it to the engine's shared bitmap of that name; the reference itself owns no image.

#include <string>

#include "rtl/Persistent.h"

namespace lx {

class TLxSkinEngine;

class TSkinImageRef : public TPersistent {
    LX_CLASS(TSkinImageRef, TPersistent)
public:
    // A reference held by `owner` (a file, an item or a part) of the engine's skin.
    TSkinImageRef(TLxSkinEngine* engine, TPersistent* owner) : engine_(engine), owner_(owner) {}

    // Copies Name, ImageType and BaseFolder.
    void Assign(const TPersistent* source) override;

    // Whether an image is named.
    bool IsSet() const { return !name_.empty(); }

    // The file name as the skin writes it, possibly with a relative or absolute folder.
    const std::u16string& Name() const { return name_; }
    void SetName(const std::u16string& value) { name_ = value; }
    // The file type that overrides the name's extension (for example "png"); empty: use the extension.
    const std::u16string& ImageType() const { return imageType_; }
    void SetImageType(const std::u16string& value) { imageType_ = value; }
    // The folder that relative names are resolved against: the folder of the skin file.
    const std::u16string& BaseFolder() const { return baseFolder_; }
    void SetBaseFolder(const std::u16string& value) { baseFolder_ = value; }
    // Whether the image it resolved to belongs to the engine's shared image list.
    bool Shared() const { return shared_; }
    void SetShared(bool value) { shared_ = value; }
    TLxSkinEngine* Engine() const { return engine_; }
    TPersistent* Owner() const { return owner_; }

private:
    std::u16string name_;
    std::u16string imageType_;
    std::u16string baseFolder_;
    bool shared_ = false;
    TLxSkinEngine* engine_;
    TPersistent* owner_;
};

}  // namespace lx
