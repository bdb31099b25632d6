/*
 * Checks the border, inks and horizontal layout of a text field. The functions under test are
 * called unqualified through the using directive below. Colours depend on the theme and its
 * contrast flag, while the row function turns a width and two optional part widths into spans of
 * start and length. Broken or too small measurements must still give spans without a negative
 * length.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinTextFieldStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TavrinTextFieldStyle;

// The theme is taken by value, so the flag is set on a copy and the shared built-in theme stays as
// it was.
TavrinTheme withContrast(TavrinTheme theme, bool increaseContrast) {
    theme.increaseContrast = increaseContrast;
    return theme;
}

TEST(TavrinTextFieldStyleTests, BorderIsAThickerAccentRingOnlyWhileFocused) {
    for (const auto* base : {&TavrinTheme::dark(), &TavrinTheme::light(), &TavrinTheme::liquid()}) {
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(rawValue(base->appearance)) + (contrast ? " contrast" : ""));
            const TavrinTheme theme = withContrast(*base, contrast);
            const TavrinRGB accent = theme.brandColors.accent;
            // The ring multiplies the accent's alpha by 0.55 instead of setting it, so a
            // translucent accent gives a fainter ring.
            EXPECT_EQ(border(theme, true), (Border{accent.withAlpha(accent.alpha * 0.55), 1.5}))
                << "the ring ignores contrast";
            EXPECT_EQ(border(theme, false),
                      (Border{contrast ? theme.neutrals.strongLine : theme.neutrals.hairline, 1}));
        }
    }
}

TEST(TavrinTextFieldStyleTests, OnlyTheMutedInkFollowsIncreasedContrast) {
    const TavrinTheme plain = TavrinTheme::light();
    const TavrinTheme strong = withContrast(plain, true);
    EXPECT_EQ(mutedInk(plain), plain.neutrals.textTertiary);
    EXPECT_EQ(mutedInk(strong), plain.neutrals.textSecondary);
    EXPECT_EQ(fill(strong), plain.neutrals.control);
    EXPECT_EQ(textColor(strong), plain.neutrals.textPrimary);
}

TEST(TavrinTextFieldStyleTests, RowPlacesSymbolInputAndClearButton) {
    struct Case {
        const char* name;
        double width;
        std::optional<double> symbol;
        std::optional<double> clear;
        std::optional<Span> symbolSpan;
        Span input;
        std::optional<Span> clearSpan;
    };
    // The padding is 10 and the gap beside a part is 7. With both parts the input starts at 10 +
    // 11 + 7 = 28 and ends at 179 - 7 = 172, so it is 144 long. In a field of 40 the input shrinks
    // to zero while the parts keep their widths. A negative symbol width counts as zero but keeps
    // its gap, so the input starts at 17.
    const Case cases[] = {
        {"input alone", 200, std::nullopt, std::nullopt, std::nullopt, {10, 180}, std::nullopt},
        {"with symbol", 200, 11, std::nullopt, Span{10, 11}, {28, 162}, std::nullopt},
        {"with clear", 200, std::nullopt, 11, std::nullopt, {10, 162}, Span{179, 11}},
        {"both", 200, 11, 11, Span{10, 11}, {28, 144}, Span{179, 11}},
        {"too narrow", 40, 11, 11, Span{10, 11}, {28, 0}, Span{19, 11}},
        {"no width", std::nan(""), std::nullopt, std::nullopt, std::nullopt, {10, 0}, std::nullopt},
        {"broken symbol width", 200, -5, std::nullopt, Span{10, 0}, {17, 173}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Row r = row(c.width, c.symbol, c.clear);
        EXPECT_EQ(r.symbol, c.symbolSpan);
        EXPECT_EQ(r.input, c.input);
        EXPECT_EQ(r.clear, c.clearSpan);
    }
}

TEST(TavrinTextFieldStyleTests, PartsAreCentredInTheFixedHeight) {
    EXPECT_DOUBLE_EQ(kHeight, 30);
    // The top is half of what remains of the height: (30 - 11) / 2 = 9.5.
    EXPECT_DOUBLE_EQ(centredTop(11), 9.5);
    EXPECT_DOUBLE_EQ(centredTop(34), -2) << "a part taller than the field overflows evenly";
    // NaN is treated as a part without height, whose top is the middle of the field.
    EXPECT_DOUBLE_EQ(centredTop(std::nan("")), 15);
}

} // namespace
