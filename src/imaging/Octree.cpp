/*
 * Counts colours in a tree whose branches follow the bits of red, green and blue, then merges
 * leaves until few enough remain for a palette. AddPixel grows the tree, ReduceDeepest folds
 * sibling leaves into their parent, NumberLeaves fixes indices and average colours, and Lookup
 * reads them. Numbering therefore has to follow the last reduction. Nodes refer to each other by
 * index into the block store.
 */
#include "imaging/Octree.h"

namespace lx {

TOctree::TOctree(int maxColorBits) : maxColorBits_(maxColorBits) {
    root_ = NewNode(0);
}

TOctree::NodeIndex TOctree::NewNode(int level) {
    const NodeIndex index = nodeCount_++;
    // The low bits are 0 at index 0, 4096 and so on, which is when a new block is due.
    if ((index & (kBlockSize - 1)) == 0) blocks_.push_back(std::make_unique<TOctreeNode[]>(kBlockSize));
    TOctreeNode& node = Node(index);
    if (level == maxColorBits_) {
        node.IsLeaf = true;
        ++leafCount_;
    } else {
        // Inner nodes form one linked list per level, newest at the head; ReduceDeepest relies on
        // that order.
        node.NextReducible = reducible_[level];
        reducible_[level] = index;
    }
    return index;
}

void TOctree::AddPixel(TPixel pixel) {
    NodeIndex leaf = previousNode_;
    // The comparison includes alpha, so a pixel that differs only there repeats the walk and
    // reaches the same leaf.
    if (pixel != previousColor_ || leaf == kNone) {
        // Runs of one colour, common in drawn images, skip the walk.
        previousColor_ = pixel;
        const unsigned red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
        NodeIndex node = root_;
        for (int depth = 0; !Node(node).IsLeaf; ++depth) {
            // Each depth uses one bit per channel, highest first: red 0xFF, green 0x80, blue 0
            // gives child 6 at depth 0 and child 4 at depth 1.
            const unsigned child = ChildIndex(red, green, blue, depth);
            NodeIndex next = Node(node).Children[child];
            if (next == kNone) {
                next = NewNode(depth + 1);
                Node(node).Children[child] = next;
            }
            node = next;
        }
        leaf = node;
        previousNode_ = leaf;
    }
    TOctreeNode& node = Node(leaf);
    ++node.PixelCount;
    node.SumRed += pixel >> 16 & 0xFF;
    node.SumGreen += pixel >> 8 & 0xFF;
    node.SumBlue += pixel & 0xFF;
}

bool TOctree::ReduceDeepest() {
    // Lists below the level found are empty, so the chosen node's children are all leaves and
    // their sums are complete.
    int level = maxColorBits_ - 1;
    while (level >= 0 && reducible_[level] == kNone) --level;
    if (level < 0) return false;
    const NodeIndex index = reducible_[level];
    TOctreeNode& node = Node(index);
    reducible_[level] = node.NextReducible;
    node.SumRed = node.SumGreen = node.SumBlue = node.PixelCount = 0;
    int children = 0;
    for (NodeIndex& child : node.Children) {
        if (child == kNone) continue;
        const TOctreeNode& leaf = Node(child);
        node.SumRed += leaf.SumRed;
        node.SumGreen += leaf.SumGreen;
        node.SumBlue += leaf.SumBlue;
        node.PixelCount += leaf.PixelCount;
        child = kNone;
        ++children;
    }
    node.IsLeaf = true;
    // The children vanish and their parent becomes a leaf: merging three lowers the count by two,
    // merging one leaves it unchanged.
    leafCount_ -= children - 1;
    // The remembered leaf may just have been cut off; a further pixel of that colour would be
    // counted where nothing reaches it.
    previousNode_ = kNone;
    return true;
}

std::vector<TPixel> TOctree::NumberLeaves() {
    std::vector<TPixel> colours;
    colours.reserve(static_cast<std::size_t>(leafCount_));
    NumberLeaves(root_, colours);
    return colours;
}

void TOctree::NumberLeaves(NodeIndex index, std::vector<TPixel>& colours) {
    TOctreeNode& node = Node(index);
    if (node.IsLeaf) {
        // A leaf always holds at least one pixel: leaves are made only on a pixel's way down.
        const std::uint64_t count = node.PixelCount ? node.PixelCount : 1;
        node.PaletteIndex = static_cast<std::int32_t>(colours.size());
        node.Colour = 0xFF000000u | static_cast<TPixel>(node.SumRed / count) << 16 |
                      static_cast<TPixel>(node.SumGreen / count) << 8 | static_cast<TPixel>(node.SumBlue / count);
        colours.push_back(node.Colour);
        return;
    }
    // Depth is at most 8: the recursion is bounded.
    for (const NodeIndex child : node.Children) {
        if (child != kNone) NumberLeaves(child, colours);
    }
}

int TOctree::Lookup(unsigned red, unsigned green, unsigned blue, TPixel& colour) const {
    NodeIndex node = root_;
    for (int depth = 0; !Node(node).IsLeaf; ++depth) {
        const auto& children = Node(node).Children;
        unsigned child = ChildIndex(red, green, blue, depth);
        if (children[child] == kNone) {
            // The search runs down from child 7: with only children 1 and 5 present, a colour
            // wanting 2 goes to 5. Deeper levels try the colour's own bits again.
            child = 8;
            while (child > 0 && children[child - 1] == kNone) --child;
            if (child == 0) {  // only an empty tree's root has no children
                colour = 0xFF000000u;
                return 0;
            }
            --child;
        }
        node = children[child];
    }
    colour = Node(node).Colour;
    return Node(node).PaletteIndex;
}

}  // namespace lx
