/*
 * Pins down the layout rules of two controls as plain values, with no widget built. The toggle
 * tests take sizes from `metrics` and feed them to `knobX`, then compare the colours at the two
 * ends and part way through a fade. The checkbox tests run through the three marks and check that
 * fill, border and glyph agree with each other. Colours are compared with the theme's own entries,
 * so a changed palette does not break the tests, while a rule that picks another entry does.
 */
#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/ToggleLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ToggleLayout, SizesInTheNotchAndTheWindow) {
    struct Case {
        bool isWindow;
        double width, height, knob, travel;
    };
    // The knob is the height less a margin of 2 on both sides, and the travel is what is left of
    // the width: 20 - 4 = 16 and 34 - 16 - 4 = 14 for the first case, 22 - 4 = 18 and 40 - 18 - 4
    // = 18 for the second.
    for (const auto& c : {Case{false, 34, 20, 16, 14}, Case{true, 40, 22, 18, 18}}) {
        const auto m = ToggleLayout::metrics(c.isWindow);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.knobDiameter(), c.knob);
        EXPECT_EQ(m.travel(), c.travel);
        // The knob sits 2 inside whichever end it rests at.
        EXPECT_EQ(ToggleLayout::knobX(m, 0), 2);
        // At the far end the first case gives 2 + 14 = 16, and 16 + 16 + 2 is the full width of
        // 34.
        EXPECT_EQ(ToggleLayout::knobX(m, 1) + c.knob + 2, c.width);
    }
}

TEST(ToggleLayout, ColoursOfOnAndOffAndTheFadeBetween) {
    const TavrinTheme& theme = TavrinTheme::light();
    EXPECT_EQ(ToggleLayout::trackFill(theme, true), theme.brandColors.accent);
    EXPECT_EQ(ToggleLayout::trackFill(theme, false), theme.neutrals.control);
    EXPECT_EQ(ToggleLayout::border(theme, false), theme.neutrals.hairline);
    // Only the alpha is compared: a clear border may carry whatever hue the fade needs.
    EXPECT_EQ(ToggleLayout::border(theme, true).alpha, 0);
    EXPECT_EQ(ToggleLayout::knob(theme), (TavrinRGB{1, 1, 1, 1}));

    EXPECT_EQ(ToggleLayout::trackFillAt(theme, 0), theme.neutrals.control);
    EXPECT_EQ(ToggleLayout::trackFillAt(theme, 1), theme.brandColors.accent);
    // A spring's overshoot does not push colours past their ends.
    EXPECT_EQ(ToggleLayout::trackFillAt(theme, 1.05), theme.brandColors.accent);
    const TavrinRGB half = ToggleLayout::borderAt(theme, 0.5);
    EXPECT_NEAR(half.alpha, theme.neutrals.hairline.alpha / 2, 1e-9);
    // Fading out to clear keeps the line's own hue.
    EXPECT_DOUBLE_EQ(half.red, theme.neutrals.hairline.red);

    // A copy, so the contrast flag is set for this test alone.
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    EXPECT_EQ(ToggleLayout::border(contrast, false), contrast.neutrals.strongLine);
    EXPECT_EQ(ToggleLayout::border(contrast, true).alpha, 0);
}

TEST(ToggleLayout, DisabledDimsAndTheSpokenValueNamesTheState) {
    EXPECT_EQ(ToggleLayout::opacity(true), 1);
    EXPECT_EQ(ToggleLayout::opacity(false), 0.4);
    EXPECT_EQ(ToggleLayout::accessibilityValueKey(true), "a11y.on");
    EXPECT_EQ(ToggleLayout::accessibilityValueKey(false), "a11y.off");
}

TEST(CheckboxLayout, EachMarkDrawsItsFillBorderAndGlyph) {
    const TavrinTheme& theme = TavrinTheme::dark();
    using Mark = TavrinCheckboxMark;
    struct Case {
        Mark mark;
        bool filled;
        bool bordered;
        std::optional<std::string_view> glyph;
        bool selected;
    };
    const Case cases[] = {
        {Mark::on, true, false, "checkmark", true},
        {Mark::mixed, true, false, "minus", false},
        {Mark::off, false, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mark));
        EXPECT_EQ(CheckboxLayout::fill(theme, c.mark).has_value(), c.filled);
        // The fill is an optional, so it is read only for the marks that have one.
        if (c.filled) {
            EXPECT_EQ(*CheckboxLayout::fill(theme, c.mark), theme.brandColors.accent);
        }
        EXPECT_EQ(CheckboxLayout::border(theme, c.mark).has_value(), c.bordered);
        EXPECT_EQ(CheckboxLayout::glyph(c.mark), c.glyph);
        EXPECT_EQ(CheckboxLayout::isSelected(c.mark), c.selected);
    }
    // Off is the one mark with a border, so its colour is checked outside the loop.
    EXPECT_EQ(*CheckboxLayout::border(theme, Mark::off), theme.neutrals.textTertiary);
    EXPECT_EQ(CheckboxLayout::glyphColor(theme), theme.brandColors.onAccent);

    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    EXPECT_EQ(*CheckboxLayout::border(contrast, Mark::off), contrast.neutrals.textSecondary);
}

TEST(CheckboxLayout, BoolFormNeverGivesTheMixedMarkAndShapesByKind) {
    EXPECT_EQ(CheckboxLayout::mark(true), TavrinCheckboxMark::on);
    EXPECT_EQ(CheckboxLayout::mark(false), TavrinCheckboxMark::off);
    EXPECT_EQ(CheckboxLayout::cornerRadius(true), 4);
    EXPECT_EQ(CheckboxLayout::cornerRadius(false), 8); // half of 16: a circle
}

} // namespace
