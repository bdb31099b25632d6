/*
 * Checks the pictures of the cleaner's intro, which are computed as plain frames from a step and a
 * tick. A frame is a list of named pieces, each with a place, a size, numbers and texts, so the
 * tests need no window. Step 0 is an animated scan, step 1 the review and step 2 the result; the
 * last two ignore the tick.
 */
#include "Features/MainWindow/Models/CleanerIntroLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Stage = CleanerIntroLayout::Stage;

// Finds repeated pieces such as rows, in the frame's order. The pointers lead into the frame, so
// it must outlive the result and keep its pieces unchanged.
std::vector<const HubIntroPiece*> all(const HubIntroFrame& frame, std::string_view name) {
    std::vector<const HubIntroPiece*> found;
    for (const auto& piece : frame.pieces) {
        if (piece.name == name) {
            found.push_back(&piece);
        }
    }
    return found;
}

void expectFrame(const HubIntroPiece* piece, double x, double y, double width, double height) {
    // A fatal assertion leaves only this helper, so a missing piece is reported without being
    // read, and the calling test goes on.
    ASSERT_NE(piece, nullptr);
    EXPECT_DOUBLE_EQ(piece->x, x) << piece->name;
    EXPECT_DOUBLE_EQ(piece->y, y) << piece->name;
    EXPECT_DOUBLE_EQ(piece->width, width) << piece->name;
    EXPECT_DOUBLE_EQ(piece->height, height) << piece->name;
}

} // namespace

TEST(CleanerIntroLayout, ScanLoopsEveryElevenTicks) {
    struct Case {
        int tick;
        double progress;
        int headline;
        std::array<Stage, 5> rows;
    };
    constexpr auto P = Stage::pending;
    constexpr auto S = Stage::scanning;
    constexpr auto D = Stage::done;
    // Progress fits the tick modulo 11, divided by 8 and capped at 1. Tick 13 gives 2, so 0.25;
    // tick 400 gives 4, so 0.5. Ticks 8 to 10 hold the full ring before the loop restarts. Five
    // rows share the progress: 0.75 times 5 is 3.75, so three rows are done and the fourth is
    // scanning. At 1.0 the headline stays at 5 while the last row turns to done.
    const Case cases[] = {
        {0, 0.0, 1, {S, P, P, P, P}},   {1, 0.125, 1, {S, P, P, P, P}}, {6, 0.75, 4, {D, D, D, S, P}},
        {7, 0.875, 5, {D, D, D, D, S}}, {8, 1.0, 5, {D, D, D, D, D}},   {10, 1.0, 5, {D, D, D, D, D}},
        {11, 0.0, 1, {S, P, P, P, P}},  {13, 0.25, 2, {D, S, P, P, P}}, {400, 0.5, 3, {D, D, S, P, P}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        const HubIntroFrame frame = CleanerIntroLayout::frame(0, c.tick, {});
        const auto* ring = frame.piece("diskRing");
        ASSERT_NE(ring, nullptr);
        EXPECT_DOUBLE_EQ(ring->value("progress"), c.progress);
        EXPECT_DOUBLE_EQ(ring->value("used"), 0.46);
        EXPECT_EQ(ring->text("caption"), "cleaner.hero.scanning");
        EXPECT_DOUBLE_EQ(frame.piece("progressBar")->value("progress"), c.progress);
        const auto* headline = frame.piece("headline");
        EXPECT_EQ(headline->value("current"), c.headline);
        EXPECT_EQ(headline->value("total"), 5);
        EXPECT_EQ(headline->text("key"), "cleaner.page.scanning");
        const auto rows = all(frame, "stageRow");
        ASSERT_EQ(rows.size(), 5U);
        const char* categories[] = {"userCaches", "browserCache", "userLogs", "diskImages", "systemTrash"};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->text("category"), categories[i]);
            // Pieces carry numbers only, so the stage travels as one and is turned back here.
            EXPECT_EQ(static_cast<Stage>(rows[i]->value("stage")), c.rows[i]) << "row " << i;
        }
    }
}

TEST(CleanerIntroLayout, WindowsSitWhereEachStepPutsThem) {
    struct Case {
        int step;
        double x, y, width, height, scale;
    };
    // A step outside 0 and 1 shows the result, like the last one.
    const Case cases[] = {{0, 104, 26, 528, 23 + 440 * 0.66, 0.66},
                          {1, 137, 24, 460.8, 23 + 360 * 0.72, 0.72},
                          {2, 168, 28, 399.6, 23 + 360 * 0.74, 0.74},
                          {4, 168, 28, 399.6, 23 + 360 * 0.74, 0.74},
                          {-1, 168, 28, 399.6, 23 + 360 * 0.74, 0.74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        for (int tick : {0, 1, 6, 13, 400}) {
            const HubIntroFrame frame = CleanerIntroLayout::frame(c.step, tick, {});
            ASSERT_FALSE(frame.pieces.empty());
            EXPECT_EQ(frame.pieces.front().name, "window");
            expectFrame(&frame.pieces.front(), c.x, c.y, c.width, c.height);
            EXPECT_DOUBLE_EQ(frame.pieces.front().value("scale"), c.scale);
            EXPECT_EQ(frame.pieces.front().text("title"), "module.cleaner");
        }
    }
    // Pieces inside the window are its design frame, scaled under the title bar.
    const HubIntroFrame scan = CleanerIntroLayout::frame(0, 6, {});
    // The ring's own place is 52, 127 with a size of 216. Scaled by 0.66 and moved by the window's
    // corner and the title bar, it lands at 138.32, 132.82 with a size of 142.56.
    expectFrame(scan.piece("diskRing"), 104 + 52 * 0.66, 26 + 23 + 127 * 0.66, 216 * 0.66, 216 * 0.66);
    EXPECT_EQ(scan.piece("callout"), nullptr);
}

TEST(CleanerIntroLayout, ReviewAndDoneStandStillWithTheirSampleFigures) {
    for (int step : {1, 2}) {
        const HubIntroFrame first = CleanerIntroLayout::frame(step, 0, {});
        for (int tick : {1, 6, 13, 400}) {
            // Comparing whole frames catches a tick that leaks into any piece, not just into the
            // figures checked below.
            EXPECT_EQ(CleanerIntroLayout::frame(step, tick, {}), first) << step << " at " << tick;
        }
    }

    const HubIntroFrame review = CleanerIntroLayout::frame(1, 6, {});
    // The headline is the sum of the three groups: 433 + 120 + 38 = 591 million. The review rows
    // further down are not part of it.
    EXPECT_DOUBLE_EQ(review.piece("planHeadline")->value("bytes"), 591'000'000);
    const auto groups = all(review, "planGroup");
    ASSERT_EQ(groups.size(), 3U);
    const struct {
        const char* group;
        const char* symbol;
        double bytes;
    } expectedGroups[] = {{"appCaches", "internaldrive.fill", 433'000'000},
                          {"browsers", "safari.fill", 120'000'000},
                          {"logs", "doc.text.fill", 38'000'000}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i]->text("group"), expectedGroups[i].group);
        EXPECT_EQ(groups[i]->text("symbolName"), expectedGroups[i].symbol);
        EXPECT_EQ(groups[i]->text("key"),
                  std::string("cleaner.simple.group.") + expectedGroups[i].group + ".title");
        EXPECT_DOUBLE_EQ(groups[i]->value("bytes"), expectedGroups[i].bytes);
        // Keeps the groups clear of the card below them.
        EXPECT_LT(groups[i]->y + groups[i]->height, review.piece("reviewCard")->y);
    }
    const auto totals = all(review, "reviewRow");
    ASSERT_EQ(totals.size(), 2U);
    EXPECT_EQ(totals[0]->text("category"), "diskImages");
    EXPECT_DOUBLE_EQ(totals[0]->value("bytes"), 375'000'000);
    EXPECT_EQ(totals[1]->text("category"), "largeFiles");
    EXPECT_DOUBLE_EQ(totals[1]->value("bytes"), 410'000'000);
    // The call-out is centred on the stage, under the window.
    const auto* callout = review.piece("callout");
    // The height is passed back as its own expected value, so only the place and the width are
    // fixed here.
    expectFrame(callout, 0, 304, 736, callout->height);
    EXPECT_EQ(callout->value("centred"), 1);
    EXPECT_EQ(callout->text("key"), "hub.intro.cleaner.call.safe");
    // The call-out has to be the last piece of the frame.
    EXPECT_EQ(&review.pieces.back(), callout);

    const HubIntroFrame done = CleanerIntroLayout::frame(2, 6, {});
    const auto* view = done.piece("doneView");
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->value("movedBytes"), 1'300'000'000);
    // The -1 tells a stored zero from a figure that is absent.
    EXPECT_EQ(view->value("freedBytes", -1), 0);
    EXPECT_EQ(view->value("hasItemsLeft"), 1);
    EXPECT_EQ(done.piece("callout"), nullptr);
}
