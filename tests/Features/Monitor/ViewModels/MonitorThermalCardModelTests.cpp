/*
 * Checks how a thermal level maps to its colours, its localisation keys and the colours of the
 * four steps of the level bar. The first test runs the same queries for each level against the
 * light theme, and the second pins which step names share a key with the header.
 */
#include "Features/Monitor/ViewModels/MonitorThermalCardModel.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace MonitorThermalCardModel;

TEST(MonitorThermalCardModelTests, EachLevelHasItsColoursTextsAndReachedSteps) {
    const TavrinTheme& theme = TavrinTheme::light();
    const auto& brand = theme.brandColors;
    struct Case {
        MonitorThermal level;
        TavrinRGB fill;
        TavrinRGB text;
        std::string_view header;
        std::string_view detail;
        // How many steps are lit, counted from the first; the last level lights four.
        int reached;
    };
    const Case cases[] = {
        {MonitorThermal::normal, brand.success, brand.successText, "monitor.page.thermal.normal",
         "monitor.page.thermal.normalDetail", 1},
        {MonitorThermal::warm, brand.accent, brand.accentText, "monitor.page.thermal.warm",
         "monitor.page.thermal.warmDetail", 2},
        {MonitorThermal::hot, brand.warning, brand.warningText, "monitor.page.thermal.hot",
         "monitor.page.thermal.hotDetail", 3},
        // Critical says what hot says.
        {MonitorThermal::critical, brand.danger, brand.dangerText, "monitor.page.thermal.critical",
         "monitor.page.thermal.hotDetail", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header));
        EXPECT_EQ(color(theme, c.level), c.fill);
        EXPECT_EQ(textColor(theme, c.level), c.text);
        EXPECT_EQ(headerKey(c.level), c.header);
        EXPECT_EQ(detailKey(c.level), c.detail);
        for (int step = 0; step < static_cast<int>(stepKeys.size()); ++step) {
            // Lit steps share the colour of the current level instead of having one each: at warm,
            // steps 0 and 1 take the accent and steps 2 and 3 stay in the track colour.
            EXPECT_EQ(stepColor(theme, c.level, step), step < c.reached ? c.fill : theme.track()) << step;
        }
    }
}

TEST(MonitorThermalCardModelTests, TheWarmStepHasANameApartFromTheHeader) {
    EXPECT_EQ(stepKeys.size(), 4U);
    EXPECT_EQ(stepKeys[1], "monitor.page.thermal.step.warm");
    // Only this step has a key of its own. The other three reuse the header's key, so a changed
    // header text changes those step names too.
    EXPECT_NE(stepKeys[1], headerKey(MonitorThermal::warm));
    EXPECT_EQ(stepKeys[0], headerKey(MonitorThermal::normal));
    EXPECT_EQ(stepKeys[2], headerKey(MonitorThermal::hot));
    EXPECT_EQ(stepKeys[3], headerKey(MonitorThermal::critical));
}

} // namespace
