#pragma once
// The colour octree: one leaf per distinct colour while pixels are added (at full depth), reduced to a palette
// afterwards by merging the most recently created inner node of the deepest level, again and again.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/ColorBlend.h"

namespace lx {

class TOctree {
public:
    // maxColorBits: the depth of the leaves, 1..8 (checked by the quantizer).
    explicit TOctree(int maxColorBits);

    // Adds one pixel's red, green and blue (alpha is ignored) to the leaf of its colour.
    void AddPixel(TPixel pixel);
    // Merges the children of the most recently created inner node of the deepest level that has one.
    // Answers false when no inner node is left.
    bool ReduceDeepest();

    // Numbers the leaves depth first, children in index order, and answers their colours (alpha 255, each channel
    // the truncated average of the leaf's pixels) in that order.
    std::vector<TPixel> NumberLeaves();
    // The palette index and colour of the leaf that answers for a colour (after NumberLeaves): the colour's own
    // path, or where a child is missing, the existing child with the highest index. An empty tree answers 0, black.
    int Lookup(unsigned red, unsigned green, unsigned blue, TPixel& colour) const;

    int LeafCount() const { return leafCount_; }
    int MaxColorBits() const { return maxColorBits_; }

private:
    using NodeIndex = std::int32_t;
    static constexpr NodeIndex kNone = -1;

    struct TOctreeNode {
        // Children are owned by the tree through its node store; a reduced node's children are left unreachable.
        std::array<NodeIndex, 8> Children{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
        // 64-bit sums: a large image of one colour overflows 32 bits.
        std::uint64_t SumRed = 0;
        std::uint64_t SumGreen = 0;
        std::uint64_t SumBlue = 0;
        std::uint64_t PixelCount = 0;
        NodeIndex NextReducible = kNone;
        std::int32_t PaletteIndex = 0;
        TPixel Colour = 0;
        bool IsLeaf = false;
    };

    NodeIndex NewNode(int level);
    TOctreeNode& Node(NodeIndex index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
    const TOctreeNode& Node(NodeIndex index) const { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
    static unsigned ChildIndex(unsigned red, unsigned green, unsigned blue, int depth) {
        const int shift = 7 - depth;
        return ((red >> shift) & 1) << 2 | ((green >> shift) & 1) << 1 | ((blue >> shift) & 1);
    }
    void NumberLeaves(NodeIndex node, std::vector<TPixel>& colours);

    // Nodes live in fixed blocks: growing never moves them, and a photograph's hundreds of thousands of nodes are
    // not copied again and again as one growing array would be.
    static constexpr int kBlockBits = 12;
    static constexpr int kBlockSize = 1 << kBlockBits;
    std::vector<std::unique_ptr<TOctreeNode[]>> blocks_;
    NodeIndex nodeCount_ = 0;
    int leafCount_ = 0;
    int maxColorBits_;
    TPixel previousColor_ = 0;
    NodeIndex previousNode_ = kNone;
    std::array<NodeIndex, 8> reducible_{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    NodeIndex root_;
};

}  // namespace lx
