/*
 * Checks the geometry and colours of a small preview that shows an idle, music or focus state, and
 * the crop of its artwork. The layout depends on the state and on a measured time width, which
 * matters for focus alone in these cases. The preview is 196 wide unless a long time text pushes
 * it further, and its parts are centred in a height of 28. Absent parts are empty optionals, not
 * empty rectangles.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinZodizPreviewLayout.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace L = TavrinZodizPreviewLayout;
using platform::Rect;

TEST(TavrinZodizPreviewLayout, FramesByState) {
    struct Row {
        const char* name;
        L::Kind kind;
        double timeWidth;
        double width;
        Rect leading;
        std::optional<Rect> time;
        std::optional<Rect> trailing;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Leading parts start at x = 12 and are centred vertically, so the 6 high dot has y = (28 - 6)
    // / 2 = 11. The music part on the right ends 12 before the edge: 196 - 12 - 18 = 166. A time
    // of 200 needs 82 more for the fixed parts, hence 282. A NaN time width counts as zero, but
    // the time frame is still there.
    const Row rows[] = {
        {"idle", L::Kind::idle, 0, 196, {12, 11, 6, 6}, std::nullopt, std::nullopt},
        {"music", L::Kind::music, 0, 196, {12, 6, 16, 16}, std::nullopt, Rect{166, 8, 18, 12}},
        {"focus", L::Kind::focus, 34, 196, {12, 7, 14, 14}, Rect{32, 0, 34, 28}, std::nullopt},
        // 12 + 14 + 6 + text + 10 + 28 + 12 reaches 196 with a text of 114.
        {"focusAtTheEdge", L::Kind::focus, 114, 196, {12, 7, 14, 14}, Rect{32, 0, 114, 28}, std::nullopt},
        {"focusLongTime", L::Kind::focus, 200, 282, {12, 7, 14, 14}, Rect{32, 0, 200, 28}, std::nullopt},
        {"focusBadWidth", L::Kind::focus, nan, 196, {12, 7, 14, 14}, Rect{32, 0, 0, 28}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto frames = L::layout(row.kind, row.timeWidth);
        EXPECT_EQ(frames.width, row.width);
        EXPECT_EQ(frames.leading, row.leading);
        EXPECT_EQ(frames.time, row.time);
        EXPECT_EQ(frames.trailing, row.trailing);
    }
}

TEST(TavrinZodizPreviewLayout, ColoursFollowTheTheme) {
    const auto light = L::colors(TavrinTheme::light());
    EXPECT_EQ(light.line, (TavrinRGB{0, 0, 0, 0.14}));
    // Liquid shares the white line of dark, whereas light uses a black one with a slightly higher
    // alpha.
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::liquid()}) {
        const auto colors = L::colors(*theme);
        EXPECT_EQ(colors.line, (TavrinRGB{1, 1, 1, 0.10}));
        EXPECT_EQ(colors.surface, theme->surfaceZodiz());
        EXPECT_EQ(colors.time, theme->textPrimary());
        // The dot is the text colour at 60 % of that colour's own alpha.
        EXPECT_EQ(colors.dot, theme->textPrimary().withAlpha(theme->textPrimary().alpha * 0.6));
        EXPECT_EQ(colors.coverStart, theme->accent());
        EXPECT_EQ(colors.coverEnd, theme->accentEnd());
        EXPECT_EQ(colors.bars, theme->accentVivid);
    }
}

TEST(TavrinZodizPreviewLayout, ArtworkIsCroppedToItsCentredSquare) {
    struct Row {
        const char* name;
        double width;
        double height;
        Rect crop;
    };
    // The side of the square is the shorter dimension and the excess is split evenly: for 400 by
    // 100 the crop starts at (400 - 100) / 2 = 150. A zero or infinite dimension has no usable
    // centre and gives a default rectangle.
    const Row rows[] = {
        {"square", 300, 300, {0, 0, 300, 300}},
        {"wide", 400, 100, {150, 0, 100, 100}},
        {"tall", 60, 180, {0, 60, 60, 60}},
        {"empty", 0, 100, {}},
        {"infinite", std::numeric_limits<double>::infinity(), 100, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(L::aspectFillCrop(row.width, row.height), row.crop);
    }
}

} // namespace
