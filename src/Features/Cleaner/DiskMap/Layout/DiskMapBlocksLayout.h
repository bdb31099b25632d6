#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the treemap of one folder draws at one size: which children get a
// block and where, how strongly each is filled, which texts fit, and where
// the arrow keys go from a block. The treemap view paints only this. Pure;
// main thread (texts come from the string tables).
namespace DiskMapBlocksLayout {

// Every block keeps this much clear on each side; smaller than the minimum
// inside that, it is left blank.
inline constexpr double kMargin = 2;
inline constexpr double kMinimum = 6;
inline constexpr double kMinimumHeight = 180;
inline constexpr double kCornerRadius = 12;
inline constexpr double kPadding = 10;
inline constexpr double kIconSize = 28;
inline constexpr double kLabelSpacing = 4;
inline constexpr double kRemainderSpacing = 2;
inline constexpr double kBadgeInset = 8;

// The pieces that fit a block of a given size.
struct Fits {
    bool label = false;
    bool icon = false;
    // The share of home after the size.
    bool share = false;
    bool badge = false;

    friend bool operator==(const Fits&, const Fits&) = default;
};

struct Block {
    // Into the folder's children.
    std::size_t child = 0;
    platform::Rect rect;
    // The child's bytes against the largest child's, 0...1.
    double weight = 0;
    Fits fits;

    friend bool operator==(const Block&, const Block&) = default;
};

// The bytes of the children the tree does not keep, when their block fits.
struct Remainder {
    platform::Rect rect;
    bool label = false;

    friend bool operator==(const Remainder&, const Remainder&) = default;
};

struct Plan {
    // In the folder's order, largest first; a child of 0 bytes or too small
    // to draw has none, though its bytes keep their share of the area.
    std::vector<Block> blocks;
    std::optional<Remainder> remainder;

    // The block of the child at `path`, if it has one.
    const Block* blockAt(const DiskMapNode& folder, const std::string& path) const;
    // The block under `point`, if any.
    const Block* blockUnder(platform::Point point) const;
};

Plan plan(const DiskMapNode& folder, platform::Size size);
Fits fits(const platform::Rect& block);
bool remainderFitsLabel(const platform::Rect& block);

// The fill's opacity factor on its colour: the accent's when selected,
// otherwise the tertiary text colour's, stronger for larger blocks.
double fillOpacity(double weight, bool selected, bool light);

// Which outline a block gets; the first that applies wins.
enum class Outline { selected, reviewable, hovered, plain };
Outline outline(bool selected, bool reviewable, bool hovered);

// The size, and after it the share of home when `withShare`.
std::string metricText(const DiskMapNode& node, std::int64_t home, bool withShare);
// A reviewable node says so; otherwise a folder says how much inside it is
// reviewable, when any is. `reviewableInside` is asked only of folders.
std::optional<std::string> badgeText(const DiskMapNode& node, bool reviewable,
                                     const std::function<std::int64_t(const DiskMapNode&)>& reviewableInside);
// "name · size", the block's tool tip.
std::string toolTip(const DiskMapNode& node);
// What screen readers hear of a child, here and in the list: its name, its
// size and, when reviewable, that it is.
std::string accessibleLabel(const DiskMapNode& node, bool reviewable);
std::string remainderLabel(std::int64_t otherBytes);

enum class Direction { left, right, up, down };
// The block an arrow key moves to from the block `from` (an index into
// plan.blocks): the nearest one wholly on that side, preferring those that
// share a stretch of edge with it. From no block, any arrow picks the first.
// None when nothing lies that way.
std::optional<std::size_t> neighbour(const Plan& plan, std::optional<std::size_t> from, Direction direction);

} // namespace DiskMapBlocksLayout
