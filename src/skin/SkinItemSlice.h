#pragma once
// TSkinItemSlice: a named rectangle of a skin item's image that draws like any graphic (a glyph, an arrow), with
// margins that keep its borders unstretched, and can be assigned to a bitmap. TSkinSliceList: the slices an item
// owns.

#include <memory>
#include <string>
#include <vector>

#include "rtl/IntegerIdents.h"
#include "skin/SkinValues.h"
#include "ui/Geometry.h"
#include "ui/Graphic.h"

namespace lx {

class TSkinItem;

class TSkinItemSlice : public TGraphic {
    LX_CLASS(TSkinItemSlice, TGraphic)
public:
    explicit TSkinItemSlice(TSkinItem* item) : item_(item) {}

    // From a slice: Id, Rect, Margins and TransparentColor.
    void Assign(const TPersistent* source) override;

    // The size of Rect; setting it moves Rect's right or bottom edge.
    bool Empty() const override { return IsRectEmpty(rect_); }
    int Width() const override { return rect_.Width(); }
    int Height() const override { return rect_.Height(); }
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // A slice is part of its skin: it is neither read from nor written to streams or files.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    void LoadFromFile(const std::u16string& fileName) override;
    void SaveToFile(const std::u16string& fileName) const override;
    // Another slice of the same item with the same Id and an equal Rect.
    bool Equals(const TGraphic& other) const override;

    TSkinItem* Item() const { return item_; }
    const std::u16string& Id() const { return id_; }
    void SetId(const std::u16string& value) { id_ = value; }
    // Used as both the source and the destination margins.
    TBorderMargins& Margins() { return margins_; }
    const TBorderMargins& Margins() const { return margins_; }
    // The slice's rectangle in the item's image.
    const TRect& Rect() const { return rect_; }
    void SetRect(const TRect& value) { rect_ = value; }
    // clDefault or clNone: not set.
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor value) { transparentColor_ = value; }
    bool IsTransparentColorSet() const { return transparentColor_ != clDefault && transparentColor_ != clNone; }
    // Set once painting has made the alpha channel inside Rect opaque.
    bool AlphaPrepared() const { return alphaPrepared_; }
    void SetAlphaPrepared(bool value) { alphaPrepared_ = value; }

protected:
    // Drawn by the registered slice painter (SkinSlicePainting.h); nothing without one.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // Into a picture the slice painter knows (a bitmap: the slice's pixels and its transparent colour); any other
    // destination raises the conversion error.
    void AssignTo(TPersistent& dest) const override;

private:
    TSkinItem* item_;
    std::u16string id_;
    TBorderMargins margins_{false};
    TRect rect_;
    TColor transparentColor_ = clDefault;
    bool alphaPrepared_ = false;
};

class TSkinSliceList : public TObject {
    LX_CLASS(TSkinSliceList, TObject)
public:
    TSkinSliceList() = default;

    // Appends the slice and owns it.
    TSkinItemSlice& Add(std::unique_ptr<TSkinItemSlice> slice);
    int Count() const { return static_cast<int>(slices_.size()); }
    // The slice at that index, or null outside 0..Count-1.
    TSkinItemSlice* Items(int index) const;
    void Clear() { slices_.clear(); }

private:
    std::vector<std::unique_ptr<TSkinItemSlice>> slices_;
};

}  // namespace lx
