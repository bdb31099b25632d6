/*
 * Checks that a width gets a preset's name when it equals 460, 540 or 620 exactly; near misses
 * such as 540.0001, and NaN, which equals nothing, must come out as Custom.
 */
#include "Features/Settings/ZodizWidthName.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ZodizWidthNameTest, ThePresetWidthsExactlyElseCustom) {
    tavrin::testing::AppTexts texts;
    struct Case {
        double width;
        const char* name;
    };
    const Case cases[] = {
        {460, "Compact"},     {540, "Medium"},
        {620, "Wide"},        {520, "Custom"},
        {500, "Custom"},      {540.0001, "Custom"},
        {459.9999, "Custom"}, {std::numeric_limits<double>::quiet_NaN(), "Custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ZodizWidthName::name(c.width), c.name);
    }
}

} // namespace
