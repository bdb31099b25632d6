/*
 * Checks how a folder turns into a plan of blocks and how that plan is read afterwards. The
 * helpers build a folder whose byte total matches its parts, Layout::plan fits it to a view size,
 * and the tests then look blocks up by path, by point and by arrow direction. The functions for
 * opacity, outline, label fitting and texts take plain values and are tested without a plan.
 * Several expectations are literal English, so the fixture holds the English texts while each test
 * runs.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapBlocksLayout.h"

#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Layout = DiskMapBlocksLayout;

// A decimal megabyte, matching the units the texts use: 1,234 of these read as "1.2 GB".
constexpr std::int64_t kMB = 1'000'000;

DiskMapNode node(const std::string& name, std::int64_t bytes, bool isFolder = true) {
    DiskMapNode n;
    n.name = name;
    n.path = "/home/u/" + name;
    n.bytes = bytes;
    n.isFolder = isFolder;
    return n;
}

// Keeps the folder's total equal to its children plus otherBytes, the part that belongs to no
// listed child and becomes the remainder. The sum has to be taken before the children are moved
// into the folder, as the vector can't be relied on to hold them afterwards.
DiskMapNode folderOf(std::vector<DiskMapNode> children, std::int64_t otherBytes = 0) {
    DiskMapNode folder = node("u", 0);
    folder.path = "/home/u";
    for (const auto& child : children) {
        folder.bytes += child.bytes;
    }
    folder.bytes += otherBytes;
    folder.children = std::move(children);
    folder.otherBytes = otherBytes;
    return folder;
}

// Gives each block's index into folder.children, which is not its position in plan.blocks once a
// child has been left out. With five children of which two get no block, the result is 0, 1, 4.
std::vector<std::size_t> childrenWithBlocks(const Layout::Plan& plan) {
    std::vector<std::size_t> children;
    for (const auto& block : plan.blocks) {
        children.push_back(block.child);
    }
    return children;
}

class DiskMapBlocksLayoutTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
};

TEST_F(DiskMapBlocksLayoutTest, OnlyChildrenWithBytesAndRoomGetABlock) {
    // "tiny" keeps its share of the area but is too small to draw, so the
    // blocks after it stay where the whole layout puts them.
    const DiskMapNode folder = folderOf({node("big", 600 * kMB), node("mid", 300 * kMB), node("tiny", 1000),
                                         node("empty", 0), node("small", 90 * kMB)});
    const auto plan = Layout::plan(folder, {600, 400});
    EXPECT_EQ(childrenWithBlocks(plan), (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_FALSE(plan.remainder.has_value());
    EXPECT_EQ(plan.blockAt(folder, "/home/u/empty"), nullptr);
    EXPECT_EQ(plan.blockAt(folder, "/home/u/tiny"), nullptr);
    ASSERT_NE(plan.blockAt(folder, "/home/u/mid"), nullptr);
    // Weight is measured against the largest child, not the folder: 300 MB against 600 MB gives
    // 0.5, where the share of the folder would be about 0.3.
    EXPECT_EQ(plan.blockAt(folder, "/home/u/mid")->weight, 0.5);
    EXPECT_EQ(plan.blocks.front().weight, 1.0);

    // Every block keeps 2 points clear on each side.
    const auto& big = plan.blocks.front().rect;
    EXPECT_EQ(big.x, 2);
    EXPECT_EQ(big.y, 2);
    // The pointer is compared with the address of the element, so blockUnder must hand back the
    // plan's own block and not a copy. The plan therefore has to outlive the result.
    EXPECT_EQ(plan.blockUnder({big.x + 1, big.y + 1}), &plan.blocks.front());
    EXPECT_EQ(plan.blockUnder({1, 1}), nullptr);
}

TEST_F(DiskMapBlocksLayoutTest, AnOnlyChildFillsTheViewLessItsMargin) {
    const auto plan = Layout::plan(folderOf({node("only", 5 * kMB)}), {300, 200});
    ASSERT_EQ(plan.blocks.size(), 1U);
    // The margin comes off both sides: 300 - 2 * 2 = 296 wide and 200 - 2 * 2 = 196 high.
    EXPECT_EQ(plan.blocks[0].rect, (platform::Rect{2, 2, 296, 196}));
    EXPECT_EQ(plan.blocks[0].weight, 1.0);
    EXPECT_EQ(Layout::fillOpacity(plan.blocks[0].weight, false, true), 0.36);
}

TEST_F(DiskMapBlocksLayoutTest, TheRemainderComesLastAndOnlyWhenItFits) {
    const auto shown = Layout::plan(folderOf({node("a", 600 * kMB)}, 400 * kMB), {600, 400});
    ASSERT_TRUE(shown.remainder.has_value());
    // 600 of 1000 MB take 360 of the 600 points at the left. The remainder gets the strip from 360
    // to 600, and its margin turns that into x 362 and width 236.
    EXPECT_EQ(shown.remainder->rect, (platform::Rect{362, 2, 236, 396}));
    EXPECT_TRUE(shown.remainder->label);

    // Too small to draw: its bytes still take their part of the area.
    const auto blank = Layout::plan(folderOf({node("a", 600 * kMB)}, 1000), {600, 400});
    EXPECT_FALSE(blank.remainder.has_value());
    // Without the 1000 bytes the block would be exactly 596 wide. They claim about 0.001 points of
    // the width, so the comparison has to be strict and can't allow a tolerance.
    EXPECT_LT(blank.blocks[0].rect.width, 596);

    const auto empty = Layout::plan(folderOf({node("z", 0)}), {600, 400});
    EXPECT_TRUE(empty.blocks.empty());
    EXPECT_FALSE(empty.remainder.has_value());
}

// Width and height limit the parts separately. At 95 by 101 the icon fits but the share and the
// badge do not; at 101 by 65 the badge fits but the icon and the share do not. Testing one
// dimension alone would therefore miss cases.
TEST_F(DiskMapBlocksLayoutTest, LabelsShowWhatFitsTheBlock) {
    const struct {
        platform::Rect rect;
        Layout::Fits fits;
    } cases[] = {
        {{0, 0, 80, 50}, {.label = true, .icon = false, .share = false, .badge = false}},
        {{0, 0, 150, 120}, {.label = true, .icon = true, .share = true, .badge = true}},
        {{0, 0, 70, 200}, {.label = false, .icon = false, .share = false, .badge = false}},
        {{0, 0, 300, 44}, {.label = false, .icon = false, .share = false, .badge = false}},
        {{0, 0, 95, 101}, {.label = true, .icon = true, .share = false, .badge = false}},
        {{0, 0, 101, 65}, {.label = true, .icon = false, .share = false, .badge = true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::fits(c.rect), c.fits) << c.rect.width << " by " << c.rect.height;
    }
    // The pair straddles the height limit: at the same width of 71, a height of 39 is enough and
    // 38 is not.
    EXPECT_TRUE(Layout::remainderFitsLabel({0, 0, 71, 39}));
    EXPECT_FALSE(Layout::remainderFitsLabel({0, 0, 71, 38}));
}

TEST_F(DiskMapBlocksLayoutTest, FillAndOutlineFollowTheBlocksState) {
    // With the first flag off the expected values lie on 0.12 + 0.24 * weight: 0.12 at 0, 0.24 at
    // a half, and 0.36 for the only child tested above. With that flag on, the second flag decides
    // between 0.2 and 0.26 at the same weight.
    EXPECT_DOUBLE_EQ(Layout::fillOpacity(0, false, false), 0.12);
    EXPECT_DOUBLE_EQ(Layout::fillOpacity(0.5, false, false), 0.24);
    EXPECT_DOUBLE_EQ(Layout::fillOpacity(1, true, true), 0.2);
    EXPECT_DOUBLE_EQ(Layout::fillOpacity(1, true, false), 0.26);

    using O = Layout::Outline;
    const struct {
        bool selected, reviewable, hovered;
        O expected;
    } cases[] = {
        {true, true, true, O::selected}, {false, true, true, O::reviewable}, {false, false, true, O::hovered},
        {false, false, false, O::plain}, {true, false, false, O::selected},
    };
    // The cases fix the precedence when several states hold at once: selected beats reviewable,
    // and reviewable beats hovered.
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::outline(c.selected, c.reviewable, c.hovered), c.expected)
            << c.selected << c.reviewable << c.hovered;
    }
}

TEST_F(DiskMapBlocksLayoutTest, TextsSayTheSizeTheShareAndWhatIsReviewable) {
    const DiskMapNode cache = node("cache", 1'234 * kMB);
    // The share is 1,234 of 10,000 MB, so 12.34% is cut to one decimal. The last argument decides
    // whether the share is added at all.
    EXPECT_EQ(Layout::metricText(cache, 10'000 * kMB, true), "1.2 GB \u00B7 12.3%");
    EXPECT_EQ(Layout::metricText(cache, 10'000 * kMB, false), "1.2 GB");
    EXPECT_EQ(Layout::toolTip(cache), "cache \u00B7 1.2 GB");
    EXPECT_EQ(Layout::accessibleLabel(cache, false), "cache, 1.2 GB");
    EXPECT_EQ(Layout::accessibleLabel(cache, true), "cache, 1.2 GB, " + loc("diskMap.badge.reviewable"));
    EXPECT_EQ(Layout::remainderLabel(5 * kMB), loc("diskMap.others") + ", 5.0 MB");

    // Counts the calls, so the test can tell an answer that was never requested from one that was
    // requested and ignored.
    int asked = 0;
    const auto inside = [&asked](const DiskMapNode&) {
        ++asked;
        return 300 * kMB;
    };
    // A reviewable folder says so, not what is reviewable inside it.
    EXPECT_EQ(Layout::badgeText(cache, true, inside), loc("diskMap.badge.reviewable"));
    EXPECT_EQ(Layout::badgeText(cache, false, inside), loc("diskMap.badge.inside", std::string("300.0 MB")));
    EXPECT_EQ(asked, 1);
    // Files are never asked what they hold.
    EXPECT_EQ(Layout::badgeText(node("file.iso", kMB, false), false, inside), std::nullopt);
    EXPECT_EQ(asked, 1);
    // Zero bytes inside gives no badge at all instead of one that says 0.
    EXPECT_EQ(Layout::badgeText(cache, false, [](const DiskMapNode&) { return std::int64_t{0}; }),
              std::nullopt);
    // An empty callback is a valid argument and means there is nothing to report.
    EXPECT_EQ(Layout::badgeText(cache, false, {}), std::nullopt);
}

TEST_F(DiskMapBlocksLayoutTest, ArrowsMoveToTheBlockBesideTheSelectedOne) {
    // Four equal blocks in a square: 0 top left, 1 bottom left, 2 top
    // right, 3 bottom right.
    const DiskMapNode square = folderOf({node("a", kMB), node("b", kMB), node("c", kMB), node("d", kMB)});
    const auto plan = Layout::plan(square, {400, 400});
    ASSERT_EQ(plan.blocks.size(), 4U);
    using D = Layout::Direction;
    const struct {
        std::optional<std::size_t> from;
        D direction;
        std::optional<std::size_t> to;
    } cases[] = {
        {0, D::right, 2},
        {0, D::down, 1},
        {3, D::up, 2},
        {3, D::left, 1},
        {0, D::left, std::nullopt},
        {0, D::up, std::nullopt},
        {std::nullopt, D::left, 0},
    };
    // Moving off the edge gives no neighbour, so there is no wrapping round. With no starting
    // block the result is block 0, whichever way the arrow points. The failure message prints -1
    // for a missing start.
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::neighbour(plan, c.from, c.direction), c.to)
            << (c.from ? static_cast<int>(*c.from) : -1) << " " << static_cast<int>(c.direction);
    }

    // A tall block beside two short ones goes to the one level with its
    // middle's edge first, and both come back to it.
    const DiskMapNode uneven = folderOf({node("tall", 2 * kMB), node("top", kMB), node("bottom", kMB)});
    const auto three = Layout::plan(uneven, {400, 200});
    // The tall block fills the left 200 by 200 points and the other two split the right half into
    // 200 by 100 each, one above the other. The moves below rely on that stacking.
    ASSERT_EQ(three.blocks.size(), 3U);
    EXPECT_EQ(Layout::neighbour(three, 0, D::right), 1U);
    EXPECT_EQ(Layout::neighbour(three, 1, D::left), 0U);
    EXPECT_EQ(Layout::neighbour(three, 2, D::left), 0U);
    EXPECT_EQ(Layout::neighbour(three, 1, D::down), 2U);
    // An empty plan has no block 0 to fall back on, so even a start without a selection gives
    // nothing.
    EXPECT_EQ(Layout::neighbour(Layout::Plan{}, std::nullopt, D::down), std::nullopt);
}

} // namespace
