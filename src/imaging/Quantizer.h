#pragma once
// Colour quantization: a first pass collects every pixel, a palette is built from what was collected, and a
// second pass maps every pixel to a palette index with serpentine Stucki error diffusion.

#include <memory>
#include <vector>

#include "imaging/ColorBlend.h"
#include "imaging/Octree.h"
#include "imaging/PixelRows.h"

namespace lx {

class TQuantizer {
public:
    virtual ~TQuantizer() = default;

    // First-pass action for one pixel.
    virtual void CollectPixel(TPixel) {}
    // Collects every pixel, rows top to bottom, pixels left to right.
    virtual void ScanPixels(const TPixelRows& source);
    // Writes every pixel's palette index (destination of the source's size), with error diffusion.
    virtual void MapPixels(const TPixelRows& source, const TIndexRows& destination);
    // The palette index answering for an opaque colour, and the palette colour.
    virtual int PaletteIndexOf(TPixel pixel, TPixel& colour) = 0;
    // Fills the palette (the entries the target bitmap has now) from what was collected.
    virtual void BuildPalette(std::vector<TPixel>& palette) = 0;

    // Both passes and the palette, for a source and a destination of the same size.
    void Quantize(const TPixelRows& source, std::vector<TPixel>& palette, const TIndexRows& destination);
};

class TOctreeQuantizer final : public TQuantizer {
public:
    // maxColors: 2..255 (entry maxColors of the palette is opaque black, so at most maxColors - 1 colours of the
    // image are kept); maxColorBits: 1..8. Raises lx::Exception otherwise.
    TOctreeQuantizer(int maxColors, int maxColorBits);

    void CollectPixel(TPixel pixel) override { octree_->AddPixel(pixel); }
    void ScanPixels(const TPixelRows& source) override;
    int PaletteIndexOf(TPixel pixel, TPixel& colour) override;
    // Reduces the tree to at most maxColors - 1 leaves; entries 0..n-1 become the leaf colours in octree order
    // and entry maxColors opaque black; other entries keep their values. A palette too short for these entries
    // is first lengthened with opaque black.
    void BuildPalette(std::vector<TPixel>& palette) override;

    const TOctree& Octree() const { return *octree_; }
    int MaxColors() const { return maxColors_; }

private:
    std::unique_ptr<TOctree> octree_;
    int maxColors_;
};

}  // namespace lx
