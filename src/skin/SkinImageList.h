#pragma once
// TSkinImage and TSkinShareImageList: the engine's cache of skin images, keyed by the image name exactly as the
// skin writes it, so that every reference writing the same name (in any file of the skin) draws the same image,
// loaded once per skin. The images are platform graphics (on Windows bitmaps); the cache only owns and finds them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Object.h"
#include "ui/Graphic.h"

namespace lx {

class TSkinImage : public TObject {
    LX_CLASS(TSkinImage, TObject)
public:
    TSkinImage(std::u16string name, std::unique_ptr<TGraphic> bitmap)
        : name_(std::move(name)), bitmap_(std::move(bitmap)) {}

    // The image file name as written in the skin.
    const std::u16string& Name() const { return name_; }
    // The loaded image, owned by the entry.
    TGraphic* Bitmap() const { return bitmap_.get(); }

private:
    std::u16string name_;
    std::unique_ptr<TGraphic> bitmap_;
};

class TSkinShareImageList : public TObject {
    LX_CLASS(TSkinShareImageList, TObject)
public:
    TSkinShareImageList() = default;

    // The entry of that name (compared without case), or null.
    TSkinImage* Find(std::u16string_view name) const;
    // Makes an entry for the image under that name and returns it. When the name is taken already, the list keeps
    // its entry, frees the image given and returns the existing entry.
    TSkinImage* Add(const std::u16string& name, std::unique_ptr<TGraphic> bitmap);
    // Frees the entry of that name, when there is one.
    void Remove(std::u16string_view name);
    // Frees every entry.
    void FreeAll() { entries_.clear(); }
    // Moves every entry of `source` into this list (emptied first), leaving `source` empty. A reload keeps the old
    // images alive this way until the controls have let go of them.
    void TakeOver(TSkinShareImageList& source);

    int Count() const { return static_cast<int>(entries_.size()); }
    // The entry at that index in name order, or null outside 0..Count-1.
    TSkinImage* Items(int index) const;

private:
    // Sorted by name without case.
    std::vector<std::unique_ptr<TSkinImage>>::const_iterator LowerBound(std::u16string_view name) const;

    std::vector<std::unique_ptr<TSkinImage>> entries_;
};

}  // namespace lx
