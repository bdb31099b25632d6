#include "Features/Settings/WrappedRowLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::vector<std::size_t>>;

std::vector<platform::Size> pieces(const std::vector<double>& widths, double height = 20) {
    std::vector<platform::Size> sizes;
    for (double width : widths) {
        sizes.push_back({width, height});
    }
    return sizes;
}

// The pieces of each line, read off the frames: a line starts at the leading edge.
Lines linesOf(const WrappedRowLayout::Frames& frames) {
    Lines lines;
    for (std::size_t i = 0; i < frames.pieces.size(); ++i) {
        if (frames.pieces[i].x == 0) {
            lines.emplace_back();
        }
        lines.back().push_back(i);
    }
    return lines;
}

TEST(WrappedRowLayoutTest, TakesTheFewestLinesAndMakesThemEven) {
    const std::vector<double> twelve(12, 28);
    struct Case {
        std::string name;
        double width;
        std::vector<double> widths;
        double spacing;
        Lines lines;
    };
    const Case cases[] = {
        {"all fit, to the point", 110, {20, 30, 40}, 10, {{0, 1, 2}}},
        {"a point short", 109, {20, 30, 40}, 10, {{0, 1}, {2}}},
        {"twelve swatches in a wide column", 446, twelve, 10, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
        // Filling the first line would leave one swatch alone on the second.
        {"twelve swatches in a narrow column", 442, twelve, 10, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
        // Filling the first line would leave the last piece alone.
        {"the preview's pieces", 442, {69, 126, 66, 40, 110}, 16, {{0, 1}, {2, 3, 4}}},
        {"three lines", 100, {40, 40, 40, 40, 40}, 10, {{0, 1}, {2, 3}, {4}}},
        {"a piece wider than the row", 200, {50, 300, 50}, 10, {{0}, {1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = WrappedRowLayout::frames(c.width, pieces(c.widths), c.spacing, 8);
        ASSERT_EQ(frames.pieces.size(), c.widths.size());
        EXPECT_EQ(linesOf(frames), c.lines);
        EXPECT_EQ(frames.lineCount, c.lines.size());
        double widest = 0;
        for (const auto& line : c.lines) {
            // Side by side from the leading edge, `spacing` apart, each as wide
            // as it asks within the row.
            double x = 0;
            for (std::size_t i : line) {
                EXPECT_EQ(frames.pieces[i].x, x) << i;
                EXPECT_EQ(frames.pieces[i].width, std::min(c.widths[i], c.width)) << i;
                x += frames.pieces[i].width + c.spacing;
            }
            widest = std::max(widest, x - c.spacing);
        }
        EXPECT_LE(widest, c.width);
        EXPECT_EQ(frames.size.width, widest);
        EXPECT_EQ(frames.size.height, 20.0 * c.lines.size() + 8.0 * (c.lines.size() - 1));
    }
}

TEST(WrappedRowLayoutTest, EachLineIsAsHighAsItsHighestPieceWhichAreCentredOnIt) {
    const std::vector<platform::Size> sizes{{60, 32}, {60, 16}, {60, 4}, {60, 22}};
    const auto frames = WrappedRowLayout::frames(130, sizes, 10, 12);
    ASSERT_EQ(frames.lineCount, 2U);
    EXPECT_EQ(frames.pieces[0], (platform::Rect{0, 0, 60, 32}));
    EXPECT_EQ(frames.pieces[1], (platform::Rect{70, 8, 60, 16}));
    // The second line starts below the first one's highest piece and the gap.
    EXPECT_EQ(frames.pieces[2], (platform::Rect{0, 44 + 9, 60, 4}));
    EXPECT_EQ(frames.pieces[3], (platform::Rect{70, 44, 60, 22}));
    EXPECT_EQ(frames.size, (platform::Size{130, 32 + 12 + 22}));

    // On one line when there is room, as wide as all of them side by side.
    EXPECT_EQ(WrappedRowLayout::frames(270, sizes, 10, 12).size, (platform::Size{270, 32}));
    EXPECT_EQ(WrappedRowLayout::singleLineWidth(sizes, 10), 270);
    EXPECT_EQ(WrappedRowLayout::frames(500, {}, 10, 12).size, (platform::Size{0, 0}));
}

} // namespace
