/*
 * Checks the named text styles, how their sizes scale, and how a stored text size name becomes a
 * scale factor. A style holds a base size, weight, design and digit setting, and scaledSize
 * applies the factor and rounds to half points. The factors 0.9 and 1.1 used in the scaling cases
 * are those of the compact and large text sizes, so the two parts meet there.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <gtest/gtest.h>

namespace {

using Weight = TavrinFontWeight;
using Design = TavrinFontDesign;

TEST(TavrinTypographyTests, NamedStylesKeepTheirSizesAtScaleOne) {
    struct Row {
        const char* name;
        TavrinTextStyle style;
        double size;
        Weight weight;
        Design design;
        bool monospacedDigit;
    };
    const Row rows[] = {
        {"title1", TavrinTextStyle::title1, 22, Weight::bold, Design::standard, false},
        {"title2", TavrinTextStyle::title2, 17, Weight::semibold, Design::standard, false},
        {"headline", TavrinTextStyle::headline, 14, Weight::semibold, Design::standard, false},
        {"body", TavrinTextStyle::body, 13, Weight::regular, Design::standard, false},
        {"bodyMedium", TavrinTextStyle::bodyMedium, 13, Weight::medium, Design::standard, false},
        {"bodyStrong", TavrinTextStyle::bodyStrong, 13, Weight::semibold, Design::standard, false},
        {"callout", TavrinTextStyle::callout, 12, Weight::regular, Design::standard, false},
        {"calloutStrong", TavrinTextStyle::calloutStrong, 12, Weight::semibold, Design::standard, false},
        {"label", TavrinTextStyle::label, 11.5, Weight::semibold, Design::standard, false},
        {"metric", TavrinTextStyle::metric, 11, Weight::medium, Design::standard, true},
        {"metricLarge", TavrinTextStyle::metricLarge, 20, Weight::semibold, Design::standard, true},
        {"code", TavrinTextStyle::code, 12, Weight::regular, Design::monospaced, false},
    };
    for (const auto& row : rows) {
        // Adds the style's name to any failure in this pass of the loop, since the checks below
        // would otherwise not say which row they came from.
        SCOPED_TRACE(row.name);
        // A scale of 1 still goes through the rounding, and label's 11.5 passes unchanged because
        // it is already a half point.
        EXPECT_DOUBLE_EQ(row.style.scaledSize(1.0), row.size);
        EXPECT_EQ(row.style.weight, row.weight);
        EXPECT_EQ(row.style.design, row.design);
        EXPECT_EQ(row.style.monospacedDigit, row.monospacedDigit);
    }
}

TEST(TavrinTypographyTests, ScaledSizesLandOnHalfPoints) {
    struct Row {
        TavrinTextStyle style;
        double scale;
        double expected;
    };
    // The results match doubling, rounding to a whole number and halving. Body at 1.1 is 14.3,
    // doubled 28.6, rounded 29, so 14.5. An unrounded 10.125 doubles to 20.25 and drops to 10.0,
    // while 10.25 doubles to 20.5, an exact tie, and goes up to 10.5.
    const Row rows[] = {
        {TavrinTextStyle::body, 0.9, 11.5},   // 11.7
        {TavrinTextStyle::body, 1.1, 14.5},   // 14.3
        {TavrinTextStyle::label, 0.9, 10.5},  // 10.35
        {TavrinTextStyle::title1, 1.1, 24.0}, // 24.2
        {TavrinTextStyle::system(10.5, Weight::regular), 1.0, 10.5},
        {TavrinTextStyle::system(10.125, Weight::regular), 1.0, 10.0},
        {TavrinTextStyle::system(10.25, Weight::regular), 1.0, 10.5}, // a half rounds away from zero
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(row.style.scaledSize(row.scale), row.expected)
            << row.style.size << " × " << row.scale;
    }
}

TEST(TavrinTypographyTests, ParameterisedStyles) {
    const auto metric = TavrinTextStyle::metricOf(11, Weight::medium);
    // The size passed in is not the size stored: 11 becomes 11.5. That alone separates it from the
    // named metric style, which has the same weight and digit setting but measures 11.
    EXPECT_DOUBLE_EQ(metric.size, 11.5);
    EXPECT_TRUE(metric.monospacedDigit);
    EXPECT_NE(metric, TavrinTextStyle::metric);

    // Unlike metricOf, display keeps its size as given; it fixes the weight to semibold and turns
    // on equal-width digits.
    EXPECT_EQ(TavrinTextStyle::display(30),
              (TavrinTextStyle{30, Weight::semibold, TavrinFontDesign::standard, true}));
    EXPECT_FALSE(TavrinTextStyle::system(12, Weight::bold, TavrinFontDesign::rounded).monospacedDigit);
}

TEST(TavrinTypographyTests, TextSizesReadOnlyTheirLowerCaseNames) {
    EXPECT_EQ(TavrinTextSizes::fromRaw("compact"), TavrinTextSize::compact);
    EXPECT_EQ(TavrinTextSizes::fromRaw("large"), TavrinTextSize::large);
    // A name in the wrong case is rejected, not corrected, and an empty one gives nullopt too, so
    // a caller must supply its own fallback.
    EXPECT_EQ(TavrinTextSizes::fromRaw("Compact"), std::nullopt);
    EXPECT_EQ(TavrinTextSizes::fromRaw(""), std::nullopt);
    // The round trip covers each size in allCases, so a size added there without a matching name
    // fails here.
    for (const auto size : TavrinTextSizes::allCases) {
        EXPECT_EQ(TavrinTextSizes::fromRaw(rawValue(size)), size);
    }
    EXPECT_DOUBLE_EQ(TavrinTextSizes::scale(TavrinTextSize::compact), 0.9);
    EXPECT_DOUBLE_EQ(TavrinTextSizes::scale(TavrinTextSize::normal), 1.0);
    EXPECT_DOUBLE_EQ(TavrinTextSizes::scale(TavrinTextSize::large), 1.1);
    EXPECT_EQ(TavrinTextSizes::labelKey(TavrinTextSize::large), "settings.appearance.textSize.large");
}

} // namespace
