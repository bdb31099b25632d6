/*
 * Covers the parts of a menu picker that need no widget: which title it shows, which options are
 * checked, how item text is escaped, and its colours and widths. Options are matched by value
 * rather than by position, so two options may carry the same value.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinMenuPickerModel.h"
#include "SurfaceTestThemes.h"

#include <gtest/gtest.h>

namespace {

namespace Model = TavrinMenuPickerModel;

enum class Sort { name, size, date };

TEST(TavrinMenuPickerModelTests, SelectedTitleIsTheFirstMatchAndEveryMatchIsChecked) {
    // Two options share Sort::size on purpose: the title takes the earlier one and the check marks
    // cover both. Sort::date has no option, so the title is empty and nothing is checked.
    const std::vector<TavrinMenuOption<Sort>> options = {
        {"Nombre", Sort::name}, {"Tamaño", Sort::size}, {"Peso", Sort::size}};
    struct Case {
        std::vector<TavrinMenuOption<Sort>> options;
        Sort selection;
        std::string title;
        std::vector<bool> checked;
    };
    const Case cases[] = {
        {options, Sort::name, "Nombre", {true, false, false}},
        {options, Sort::size, "Tamaño", {false, true, true}},
        {options, Sort::date, "", {false, false, false}},
        {{}, Sort::name, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Model::selectedTitle(c.options, c.selection), c.title);
        EXPECT_EQ(Model::checkedOptions(c.options, c.selection), c.checked);
    }
}

TEST(TavrinMenuPickerModelTests, MenuItemTextsDoubleEveryAmpersand) {
    // Menu text commonly treats a single ampersand as a shortcut mark, and a doubled one shows as
    // itself. Tags and entities get no other treatment, so "&amp;" merely gains one more
    // ampersand.
    EXPECT_EQ(Model::menuItemText("R&B"), "R&&B");
    EXPECT_EQ(Model::menuItemText("&&&"), "&&&&&&");
    EXPECT_EQ(Model::menuItemText("<b>Sin &amp;</b>"), "<b>Sin &&amp;</b>");
    EXPECT_EQ(Model::menuItemText(""), "");
}

TEST(TavrinMenuPickerModelTests, ContrastChangesOnlyTheChevronAndTheOutline) {
    const TavrinTheme& theme = TavrinTheme::dark();
    // Compares with the raw neutrals rather than the theme's accessors, since accessors can change
    // with contrast and would hide which role was picked.
    EXPECT_EQ(Model::look(theme),
              (TavrinMenuPickerLook{theme.neutrals.control, theme.neutrals.hairline,
                                    theme.neutrals.textPrimary, theme.neutrals.textTertiary}));
    EXPECT_EQ(Model::look(surfacetest::withContrast(theme)),
              (TavrinMenuPickerLook{theme.neutrals.control, theme.neutrals.strongLine,
                                    theme.neutrals.textPrimary, theme.neutrals.textSecondary}));
}

TEST(TavrinMenuPickerModelTests, TheTitleKeepsThreeGapsFromTheChevron) {
    // 10 + title + 8 + spacer 8 + 8 + chevron + 10.
    EXPECT_DOUBLE_EQ(Model::titleWidth(200, 9), 200 - 53);
    // 30 - 53 is below zero and must not give a negative width. The ideal width adds the same 53
    // to the title, so a picker of that width shows the title uncut.
    EXPECT_DOUBLE_EQ(Model::titleWidth(30, 9), 0);
    EXPECT_DOUBLE_EQ(Model::idealWidth(60, 9), 113);
}

} // namespace
