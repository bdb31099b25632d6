/*
 * Turns a folder's children into drawable blocks and the texts on them. `plan` weighs the children
 * by bytes, has DiskMapLayout split the area, then insets each rectangle and grades by its final
 * size what fits inside. The lookups and `neighbour` read only a finished plan. Two kinds of index
 * are in play: `neighbour` takes and gives positions in plan.blocks, while Block::child is a
 * position in the folder's children, so a plan belongs with the folder it was made from.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapBlocksLayout.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapFormat.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapLayout.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DiskMapBlocksLayout {

namespace {

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

const std::string kSeparator = " \u00B7 ";

} // namespace

const Block* Plan::blockAt(const DiskMapNode& folder, const std::string& path) const {
    for (const Block& block : blocks) {
        // The bounds check keeps a plan made from a longer list of children from reading past the
        // end of this one.
        if (block.child < folder.children.size() && folder.children[block.child].path == path) {
            return &block;
        }
    }
    return nullptr;
}

// Left and top edges belong to a block, right and bottom ones do not. The rectangles are already
// inset, so a point in the gap between two blocks finds none.
const Block* Plan::blockUnder(platform::Point point) const {
    for (const Block& block : blocks) {
        const platform::Rect& r = block.rect;
        if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) {
            return &block;
        }
    }
    return nullptr;
}

// `shown` and `weights` run in parallel, with the remainder's weight added last, so rects[k] goes
// with shown[k] and rects.back() with the remainder. Children of 800, 200 and 0 bytes with 100
// other bytes give the weights 800, 200, 100; the two blocks then get the fill weights 1 and 0.25.
Plan plan(const DiskMapNode& folder, platform::Size size) {
    std::vector<std::size_t> shown;
    std::vector<double> weights;
    for (std::size_t i = 0; i < folder.children.size(); ++i) {
        if (folder.children[i].bytes > 0) {
            shown.push_back(i);
            weights.push_back(static_cast<double>(folder.children[i].bytes));
        }
    }
    const bool hasRemainder = folder.otherBytes > 0;
    if (hasRemainder) {
        weights.push_back(static_cast<double>(folder.otherBytes));
    }
    const std::vector<platform::Rect> rects = DiskMapLayout::blocks(weights, {0, 0, size.width, size.height});
    // Relies on the children being sorted largest first; in another order weights could exceed 1.
    const double largest = shown.empty() ? 1.0 : static_cast<double>(folder.children[shown.front()].bytes);
    const double divisor = largest > 1 ? largest : 1.0;

    Plan result;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (const auto rect = DiskMapLayout::drawable(rects[k], kMargin, kMinimum)) {
            const double weight = static_cast<double>(folder.children[shown[k]].bytes) / divisor;
            result.blocks.push_back({shown[k], *rect, weight, fits(*rect)});
        }
    }
    if (hasRemainder && !rects.empty()) {
        if (const auto rect = DiskMapLayout::drawable(rects.back(), kMargin, kMinimum)) {
            result.remainder = Remainder{*rect, remainderFitsLabel(*rect)};
        }
    }
    return result;
}

// Bounds are strict, and icon and share also need the label. A block of 120 by 80 gets a label and
// a badge, but is too low for the icon and too narrow for the share.
Fits fits(const platform::Rect& block) {
    Fits result;
    result.label = block.width > 70 && block.height > 44;
    result.icon = result.label && block.width > 90 && block.height > 100;
    result.share = result.label && block.width > 140;
    result.badge = block.width > 100 && block.height > 64;
    return result;
}

bool remainderFitsLabel(const platform::Rect& block) {
    return block.width > 70 && block.height > 38;
}

double fillOpacity(double weight, bool selected, bool light) {
    if (selected) {
        return light ? 0.2 : 0.26;
    }
    // Runs from 0.12 to 0.36; a weight of 0.25 gives 0.18.
    return 0.12 + 0.24 * std::clamp(weight, 0.0, 1.0);
}

Outline outline(bool selected, bool reviewable, bool hovered) {
    if (selected) {
        return Outline::selected;
    }
    if (reviewable) {
        return Outline::reviewable;
    }
    return hovered ? Outline::hovered : Outline::plain;
}

std::string metricText(const DiskMapNode& node, std::int64_t home, bool withShare) {
    std::string text = bytesText(node.bytes);
    if (withShare) {
        text += kSeparator + DiskMapFormat::share(node.bytes, home);
    }
    return text;
}

std::optional<std::string>
badgeText(const DiskMapNode& node, bool reviewable,
          const std::function<std::int64_t(const DiskMapNode&)>& reviewableInside) {
    if (reviewable) {
        return loc("diskMap.badge.reviewable");
    }
    // An empty function is skipped, since calling one would throw.
    if (node.isFolder && reviewableInside) {
        if (const std::int64_t inside = reviewableInside(node); inside > 0) {
            return loc("diskMap.badge.inside", bytesText(inside));
        }
    }
    return std::nullopt;
}

std::string toolTip(const DiskMapNode& node) {
    return node.name + kSeparator + bytesText(node.bytes);
}

std::string accessibleLabel(const DiskMapNode& node, bool reviewable) {
    std::string label = node.name + ", " + bytesText(node.bytes);
    if (reviewable) {
        label += ", " + loc("diskMap.badge.reviewable");
    }
    return label;
}

std::string remainderLabel(std::int64_t otherBytes) {
    return loc("diskMap.others") + ", " + bytesText(otherBytes);
}

std::optional<std::size_t> neighbour(const Plan& plan, std::optional<std::size_t> from, Direction direction) {
    if (plan.blocks.empty()) {
        return std::nullopt;
    }
    // An index left over from a plan with more blocks counts as no block.
    if (!from || *from >= plan.blocks.size()) {
        return 0;
    }
    const platform::Rect& a = plan.blocks[*from].rect;
    const bool horizontal = direction == Direction::left || direction == Direction::right;
    // Neighbours stand a margin's width apart on each side, so "wholly on
    // that side" allows for the gap between them and for rounding.
    constexpr double kSlack = 2 * kMargin + 0.5;
    std::optional<std::size_t> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
        if (i == *from) {
            continue;
        }
        const platform::Rect& b = plan.blocks[i].rect;
        double gap = 0;
        switch (direction) {
        case Direction::right:
            gap = b.x - (a.x + a.width);
            break;
        case Direction::left:
            gap = a.x - (b.x + b.width);
            break;
        case Direction::down:
            gap = b.y - (a.y + a.height);
            break;
        case Direction::up:
            gap = a.y - (b.y + b.height);
            break;
        }
        // The slack is 4.5, so a block may reach that far back over the edge and still count as on
        // that side.
        if (gap < -kSlack) {
            continue;
        }
        // How far apart they stand across the direction of travel: 0 when
        // they share a stretch of edge.
        const double across = horizontal ? std::max({0.0, b.y - (a.y + a.height), a.y - (b.y + b.height)})
                                         : std::max({0.0, b.x - (a.x + a.width), a.x - (b.x + b.width)});
        const double centres = horizontal ? std::abs(b.midY() - a.midY()) : std::abs(b.midX() - a.midX());
        // Sharing an edge comes first, then nearness, then being level.
        const double score = (across > 0 ? 1e6 + across : 0.0) + std::max(gap, 0.0) * 1e3 + centres;
        // On equal scores the earlier block stays, which is the larger one in the plan's order.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

} // namespace DiskMapBlocksLayout
