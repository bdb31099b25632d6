/*
 * Checks how a vertical mouse wheel or trackpad turn becomes a horizontal scroll offset for a row
 * of cards. Each case feeds one wheel event and one row state to both the card rule and the row
 * rule. Their offsets must agree, while their claim to have handled the event may differ at the
 * edges.
 */
#include "Features/Tray/FileShelf/ViewModels/HorizontalWheelRules.h"

#include <gtest/gtest.h>

namespace {

using HorizontalWheelRules::Outcome;
using HorizontalWheelRules::Row;
using HorizontalWheelRules::Wheel;

// One notch is 120 units of vertical angle, with no pixel movement.
Wheel notches(double n) {
    return Wheel{0, 0, 0, n * 120};
}

// The angle values are double the pixels, so a rule that read the wrong pair would give a visibly
// different step.
Wheel pixels(double x, double y) {
    return Wheel{x, y, x * 2, y * 2};
}

TEST(HorizontalWheelRulesTest, StepIsPixelsElseThirtyEightPointsANotch) {
    EXPECT_EQ(HorizontalWheelRules::verticalStep(notches(1)), 38);
    EXPECT_EQ(HorizontalWheelRules::verticalStep(notches(-0.5)), -19);
    EXPECT_EQ(HorizontalWheelRules::verticalStep(pixels(0, 7)), 7);
}

TEST(HorizontalWheelRulesTest, CardAndRowScrollAlikeAndDifferOnlyAtTheEdges) {
    // Content of 1000 in a view of 400 can scroll to 600 at most. From 100, one notch up gives 100
    // - 38 = 62, and twenty down would give 860, which is held at 600.
    const Row middle{1000, 400, 100};
    struct Case {
        const char* name;
        Wheel wheel;
        Row row;
        Outcome card;
        bool rowHandles;
    };
    for (const Case& c : {
             // Wheel up moves towards the start, down towards the end.
             Case{"one notch up", notches(1), middle, {true, 62}, true},
             Case{"one notch down", notches(-1), middle, {true, 138}, true},
             Case{"trackpad", pixels(1, -5), middle, {true, 105}, true},
             Case{"clamped at the start", notches(5), middle, {true, 0}, true},
             Case{"clamped at the end", notches(-20), middle, {true, 600}, true},
             // At an edge the card swallows the turn; the row lets it go.
             Case{"at the start", notches(1), {1000, 400, 0}, {true, std::nullopt}, false},
             Case{"at the end", notches(-1), {1000, 400, 600}, {true, std::nullopt}, false},
             // Left alone: mostly horizontal, no vertical part, nothing to scroll.
             Case{"horizontal swipe", pixels(-9, 3), middle, {false, std::nullopt}, false},
             Case{"tilt wheel", Wheel{0, 0, 120, 0}, middle, {false, std::nullopt}, false},
             Case{"no movement", Wheel{}, middle, {false, std::nullopt}, false},
             Case{"all cards fit", notches(1), {300, 400, 0}, {false, std::nullopt}, false},
         }) {
        const Outcome card = HorizontalWheelRules::overCard(c.wheel, c.row);
        EXPECT_EQ(card.handled, c.card.handled) << c.name;
        EXPECT_EQ(card.offset, c.card.offset) << c.name;
        const Outcome row = HorizontalWheelRules::overRow(c.wheel, c.row);
        EXPECT_EQ(row.handled, c.rowHandles) << c.name;
        // The row is held to the card's offset on purpose; only the handled flag has its own
        // column.
        EXPECT_EQ(row.offset, c.card.offset) << c.name;
    }
}

} // namespace
