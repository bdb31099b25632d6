/*
 * Feeds hand-built inputs to the toolbar's rule functions and compares the mark, text, buttons and
 * badge they answer, with no widget involved. The inputs are filled by position: whether all files
 * are selected, the selected count, the total, whether a preview is possible, and how many files
 * can be previewed. The three tests cover the selection states, the capacity limit and the looks
 * of the quick actions. Expected strings are literal English, so each test relies on the texts its
 * fixture holds.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfToolbarRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using ShelfToolbarRules::Action;
using ShelfToolbarRules::Inputs;

// googletest builds a new fixture for each test, so the English texts are in place before any rule
// is asked and no test inherits them from another.
class ShelfToolbarRulesTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
};

// Reduces the quick actions to their kinds but keeps their order, so one vector comparison checks
// both which buttons appear and how they are arranged. With nothing selected the result is
// expected to be empty.
std::vector<Action> actionsOf(const Inputs& inputs) {
    std::vector<Action> actions;
    for (const auto& action : ShelfToolbarRules::quickActions(inputs)) {
        actions.push_back(action.action);
    }
    return actions;
}

TEST_F(ShelfToolbarRulesTest, SelectionStatesSetTheMarkTextActionsAndTrailingButton) {
    struct Case {
        const char* name;
        Inputs inputs;
        TavrinCheckboxMark mark;
        std::string text;
        std::vector<Action> actions;
        std::string trailing;
        bool trailingDestructive;
    };
    const std::vector<Action> noPreview{Action::copySelected, Action::airDropSelected,
                                        Action::removeSelected};
    const std::vector<Action> withPreview{Action::quickLook, Action::copySelected, Action::airDropSelected,
                                          Action::removeSelected};
    // Reading one row: {false, 2, 5, true, 1} is a partial selection of 2 out of 5 files, one of
    // them previewable, which gives the mixed mark and "2 of 5 selected".
    for (const Case& c : {
             Case{"none of 3",
                  {false, 0, 3, true, 2},
                  TavrinCheckboxMark::off,
                  "Select all",
                  {},
                  "Clear all",
                  true},
             Case{"2 of 5",
                  {false, 2, 5, true, 1},
                  TavrinCheckboxMark::mixed,
                  "2 of 5 selected",
                  withPreview,
                  "Deselect",
                  false},
             Case{"1 of 4 unpreviewable",
                  {false, 1, 4, false, 0},
                  TavrinCheckboxMark::mixed,
                  "1 of 4 selected",
                  noPreview,
                  "Deselect",
                  false},
             // All selected: the mark is on, the text still counts.
             Case{"all 3",
                  {true, 3, 3, true, 3},
                  TavrinCheckboxMark::on,
                  "3 of 3 selected",
                  withPreview,
                  "Deselect",
                  false},
         }) {
        EXPECT_EQ(ShelfToolbarRules::checkboxMark(c.inputs), c.mark) << c.name;
        EXPECT_EQ(ShelfToolbarRules::selectionText(c.inputs), c.text) << c.name;
        EXPECT_EQ(actionsOf(c.inputs), c.actions) << c.name;
        const auto trailing = ShelfToolbarRules::trailingButton(c.inputs);
        EXPECT_EQ(trailing.title, c.trailing) << c.name;
        EXPECT_EQ(trailing.isDestructive, c.trailingDestructive) << c.name;
        // The expected action follows from the destructive flag: the "none of 3" row must clear
        // the shelf, the other three must only deselect.
        EXPECT_EQ(trailing.action, c.trailingDestructive ? Action::clearAll : Action::deselectAll) << c.name;
    }
}

TEST_F(ShelfToolbarRulesTest, CapacityBadgeWarnsFromThirtyOn) {
    struct Case {
        int total;
        std::string text;
        TavrinBadgeKind kind;
        bool hasSymbol;
    };
    // 29 and 30 stand on both sides of the limit, and 31 shows that the count isn't clamped: the
    // text becomes "31/30".
    for (const Case& c : {Case{0, "0/30", TavrinBadgeKind::neutral, false},
                          Case{29, "29/30", TavrinBadgeKind::neutral, false},
                          Case{30, "30/30", TavrinBadgeKind::warning, true},
                          Case{31, "31/30", TavrinBadgeKind::warning, true}}) {
        const auto badge = ShelfToolbarRules::capacityBadge({false, 0, c.total, false, 0});
        EXPECT_EQ(badge.text, c.text);
        EXPECT_EQ(badge.kind, c.kind) << c.total;
        EXPECT_EQ(badge.symbol.has_value(), c.hasSymbol) << c.total;
        EXPECT_EQ(badge.toolTip, "The shelf holds up to 30 files");
    }
    // The symbol is optional; comparing it with a string holds only when it has a value.
    EXPECT_EQ(ShelfToolbarRules::capacityBadge({false, 0, 30, false, 0}).symbol,
              "exclamationmark.triangle.fill");
}

TEST_F(ShelfToolbarRulesTest, QuickActionsCarryTheirTitlesSymbolsAndHelp) {
    const auto one = ShelfToolbarRules::quickActions({false, 1, 5, true, 1});
    // An assertion rather than an expectation, because the lines below index up to one[3].
    ASSERT_EQ(one.size(), 4U);
    EXPECT_EQ(one[0].title, "Preview");
    EXPECT_EQ(one[0].symbol, "eye");
    EXPECT_EQ(one[0].toolTip, "Preview");
    EXPECT_EQ(one[1].title, "Copy");
    EXPECT_EQ(one[1].symbol, "doc.on.doc");
    EXPECT_EQ(one[2].symbol, "dot.radiowaves.up.forward");
    EXPECT_EQ(one[2].toolTip, "Send the selected files to a nearby device");
    // Remove is always a destructive icon button, without a tooltip of its own.
    EXPECT_EQ(one[3].symbol, "trash");
    EXPECT_EQ(one[3].title, "Remove from shelf");
    EXPECT_TRUE(one[3].isDestructive && one[3].alwaysIconOnly);
    EXPECT_FALSE(one[3].toolTip.has_value());
    // The first three actions must have neither flag set; a single true one fails the check.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(one[i].isDestructive || one[i].alwaysIconOnly) << i;
    }

    // From two previewable files on the preview button counts them.
    EXPECT_EQ(ShelfToolbarRules::quickActions({false, 3, 5, true, 2})[0].title, "Preview 2");
    // The number comes from the last input and not from the total of 5. One previewable file
    // leaves the plain "Preview", as checked above.
    EXPECT_EQ(ShelfToolbarRules::quickActions({false, 3, 5, true, 3})[0].toolTip, "Preview 3");
}

} // namespace
