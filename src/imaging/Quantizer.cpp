/*
 * Turns 32-bit pixels into palette indices in two passes over the source. Quantize scans the
 * pixels, builds the palette and then maps, and the order matters because mapping asks for indices
 * that exist only once the palette is built. The octree variant keeps its state in one tree, which
 * is not emptied between runs.
 */
#include "imaging/Quantizer.h"

#include <algorithm>

#include "foundation/Exception.h"
#include "imaging/Dither.h"

namespace lx {

void TQuantizer::ScanPixels(const TPixelRows& source) {
    for (int y = 0; y < source.Height; ++y) {
        const TPixel* row = source.Row(y);
        for (int x = 0; x < source.Width; ++x) CollectPixel(row[x]);
    }
}

void TQuantizer::MapPixels(const TPixelRows& source, const TIndexRows& destination) {
    TOctreeColorLookup lookup(*this);
    TStuckiDitherer ditherer(lookup, source.Width);
    for (int y = 0; y < source.Height; ++y) {
        const TPixel* row = source.Row(y);
        std::uint8_t* indices = destination.Row(y);
        // The ditherer chooses the column, so the index is stored at x and not in order of
        // arrival. The returned red, green and blue are not used here.
        while (ditherer.InRow()) {
            const int x = ditherer.Column();
            const TPixel pixel = row[x];
            int red = 0, green = 0, blue = 0;
            indices[x] = static_cast<std::uint8_t>(
                ditherer.DitherPixel(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                                     static_cast<int>(pixel & 0xFF), red, green, blue));
        }
        ditherer.StartNextRow();
    }
}

void TQuantizer::Quantize(const TPixelRows& source, std::vector<TPixel>& palette, const TIndexRows& destination) {
    ScanPixels(source);
    BuildPalette(palette);
    MapPixels(source, destination);
}

TOctreeQuantizer::TOctreeQuantizer(int maxColors, int maxColorBits) : maxColors_(maxColors) {
    // Entry maxColors must itself have an 8-bit index, so 255 is the largest value that fits.
    if (maxColors >= 256) throw Exception(u"The number of colors should be less than 256");
    if (maxColorBits < 1 || maxColorBits > 8) throw Exception(u"This should be between 1 and 8");
    // Fewer than 2 would leave no room for one colour beside the black entry.
    if (maxColors < 2) throw Exception(u"The number of colors should be at least 2");
    octree_ = std::make_unique<TOctree>(maxColorBits);
}

void TOctreeQuantizer::ScanPixels(const TPixelRows& source) {
    // The same loop as the base, without a virtual call per pixel.
    for (int y = 0; y < source.Height; ++y) {
        const TPixel* row = source.Row(y);
        for (int x = 0; x < source.Width; ++x) octree_->AddPixel(row[x]);
    }
}

int TOctreeQuantizer::PaletteIndexOf(TPixel pixel, TPixel& colour) {
    return octree_->Lookup(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF, colour);
}

void TOctreeQuantizer::BuildPalette(std::vector<TPixel>& palette) {
    // One merge can remove up to seven leaves, so the result may fall below the limit: with
    // maxColors 16, 16 leaves can drop straight to 9.
    while (octree_->LeafCount() > maxColors_ - 1 && octree_->ReduceDeepest()) {
    }
    const std::vector<TPixel> colours = octree_->NumberLeaves();
    // For maxColors 16 this asks for 17 entries: leaf colours take at most 0 to 14, and black sits
    // at 16.
    const std::size_t needed = std::max(colours.size(), static_cast<std::size_t>(maxColors_) + 1);
    if (palette.size() < needed) palette.resize(needed, 0xFF000000u);
    std::copy(colours.begin(), colours.end(), palette.begin());
    palette[static_cast<std::size_t>(maxColors_)] = 0xFF000000u;
}

}  // namespace lx
