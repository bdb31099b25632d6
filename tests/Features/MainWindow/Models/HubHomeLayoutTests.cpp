/*
 * Checks how HubHomeLayout turns the set of active modules into rows of slots on a six-column
 * grid, and how those rows are measured. A slot is a module tile, the card for adding modules or a
 * blank, each with a span. The rows are built first; their heights, the slot widths and the total
 * height then follow from the slots alone.
 */
#include "Features/MainWindow/Models/HubHomeLayout.h"

#include <gtest/gtest.h>

namespace {

using M = TavrinModuleID;
using S = HubHomeSlot;

S tile(M id, int span) {
    return S::moduleTile(id, span);
}

} // namespace

TEST(HubHomeLayout, RowsPerActiveSet) {
    struct Case {
        const char* name;
        std::set<M> active;
        std::vector<HubHomeRow> rows;
        std::vector<double> heights;
    };
    // Modules keep fixed places: notch and monitor on top, then clipboard and tray, then focus and
    // cleaner. The card takes the first free place, and blanks fill what is left. A row with no
    // active module appears only if it holds the card: with the notch alone the card sits in the
    // second row, so there is no third.
    const Case cases[] = {
        {"all six",
         {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus},
         {{tile(M::zodiz, 4), tile(M::monitor, 2)},
          {tile(M::clipboard, 3), tile(M::tray, 3)},
          {tile(M::focus, 3), tile(M::cleaner, 3)}},
         {272, 236, 236}},
        {"card in the focus place",
         {M::zodiz, M::tray, M::clipboard, M::monitor},
         {{tile(M::zodiz, 4), tile(M::monitor, 2)},
          {tile(M::clipboard, 3), tile(M::tray, 3)},
          {S::addModules(3), S::blank(3)}},
         {272, 236, 236}},
        {"notch alone", {M::zodiz}, {{tile(M::zodiz, 6)}, {S::addModules(3), S::blank(3)}}, {272, 236}},
        {"monitor alone", {M::monitor}, {{S::addModules(4), tile(M::monitor, 2)}}, {272}},
        {"nothing", {}, {{S::addModules(3), S::blank(3)}}, {236}},
        {"notch and focus",
         {M::zodiz, M::focus},
         {{tile(M::zodiz, 6)}, {S::addModules(3), S::blank(3)}, {tile(M::focus, 3), S::blank(3)}},
         {272, 236, 236}},
        {"monitor and cleaner",
         {M::monitor, M::cleaner},
         {{S::addModules(4), tile(M::monitor, 2)}, {S::blank(3), tile(M::cleaner, 3)}},
         {272, 236}},
        {"notch and tray",
         {M::zodiz, M::tray},
         {{tile(M::zodiz, 6)}, {S::addModules(3), tile(M::tray, 3)}},
         {272, 236}},
        {"cleaner alone",
         {M::cleaner},
         {{S::addModules(3), S::blank(3)}, {S::blank(3), tile(M::cleaner, 3)}},
         {236, 236}},
    };
    for (const auto& c : cases) {
        const auto rows = HubHomeLayout::rows(c.active);
        EXPECT_EQ(rows, c.rows) << c.name;
        std::vector<double> heights;
        int cards = 0;
        for (const auto& row : rows) {
            heights.push_back(HubHomeLayout::rowHeight(row));
            int spans = 0;
            for (const auto& slot : row) {
                spans += slot.span;
                cards += slot.kind == S::Kind::addModules ? 1 : 0;
            }
            // Every row must fill the six columns, blanks included; a row that falls short would
            // leave its tiles out of line with the others.
            EXPECT_EQ(spans, 6) << c.name;
        }
        EXPECT_EQ(heights, c.heights) << c.name;
        // The card appears exactly once while some module is off, and disappears when all six are
        // on.
        EXPECT_EQ(cards, c.active.size() == 6 ? 0 : 1) << c.name;
    }
}

TEST(HubHomeLayout, TopRowIsJudgedByModuleTilesOnly) {
    // The card's span does not matter here: the monitor tile beside it makes this a top row, 272
    // high instead of 236.
    EXPECT_TRUE(HubHomeLayout::isTopRow({S::addModules(4), tile(M::monitor, 2)}));
    EXPECT_TRUE(HubHomeLayout::isTopRow({tile(M::zodiz, 6)}));
    EXPECT_FALSE(HubHomeLayout::isTopRow({S::addModules(3), S::blank(3)}));
    EXPECT_FALSE(HubHomeLayout::isTopRow({tile(M::focus, 3), tile(M::tray, 3)}));
    EXPECT_FALSE(HubHomeLayout::isTopRow({}));
}

TEST(HubHomeLayout, SlotsEqualByCaseAndValues) {
    EXPECT_EQ(S::blank(3), S::blank(3));
    EXPECT_NE(S::blank(3), S::addModules(3));
    EXPECT_NE(S::blank(3), S::blank(2));
    EXPECT_NE(tile(M::tray, 3), tile(M::focus, 3));
}

TEST(HubHomeLayout, Geometry) {
    // Five gaps of 12 come off the width first: (1000 - 60) / 6 = 156.667. A slot adds back the
    // gaps it covers, so span 3 is 3 * 156.667 + 2 * 12 = 494.
    EXPECT_NEAR(HubHomeLayout::columnWidth(1000), 156.667, 0.001);
    const std::pair<int, double> spans[] = {{2, 325.333}, {3, 494}, {4, 662.667}, {6, 1000}};
    for (const auto& [span, width] : spans) {
        EXPECT_NEAR(HubHomeLayout::slotWidth(1000, span), width, 0.001) << span;
    }
    // The plain formula would give 3 * (10 - 60) / 6 + 24 = -1 here; the width must stop at zero.
    EXPECT_EQ(HubHomeLayout::slotWidth(10, 3), 0) << "a grid narrower than its gaps";
    EXPECT_EQ(HubHomeLayout::totalHeight({}), 0);
    // The three rows add up to 272 + 236 + 236 = 744, and two gaps of 12 make 768.
    EXPECT_EQ(HubHomeLayout::totalHeight(
                  HubHomeLayout::rows({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus})),
              768);
    EXPECT_EQ(HubHomeLayout::totalHeight(HubHomeLayout::rows({})), 236);
}
