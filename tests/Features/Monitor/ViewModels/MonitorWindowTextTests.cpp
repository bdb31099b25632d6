/*
 * Checks the texts the monitor's chart window shows: gigabyte figures, the description of one
 * sample under each measure, and the label at the chart's start. Expected strings are mostly built
 * with the same loc() keys and formatters as the result, so the tests pin which key and which
 * values are used, not the wording. A sample's parts mean different things depending on the focus
 * passed to describe().
 */
#include "Features/Monitor/ViewModels/MonitorWindowText.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorChartModel.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Level = MonitorTrace::Level;

class MonitorWindowTextTests : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so the English texts exist before the test
    // body makes its first loc() call.
    tavrin::testing::AppTexts texts{"en"};
};

TEST_F(MonitorWindowTextTests, GigabytesKeepOneDigitAndCountNegativesAsZero) {
    EXPECT_EQ(MonitorWindowText::gigabytes(9.8), "9.8 GB");
    EXPECT_EQ(MonitorWindowText::gigabytes(16), "16.0 GB");
    EXPECT_EQ(MonitorWindowText::gigabytes(-1), "0.0 GB");
    // Comparisons with NaN are false, so a plain check for values below 0 would let it through to
    // the formatter; it has to end up as 0 all the same.
    EXPECT_EQ(MonitorWindowText::gigabytes(std::numeric_limits<double>::quiet_NaN()), "0.0 GB");
    EXPECT_EQ(MonitorWindowText::gigabytes(1234.56), "1,234.6 GB");
}

TEST_F(MonitorWindowTextTests, ProcessorSamplesNameTheUserShareFirst) {
    const std::string separator = " \u00B7 ";
    const struct {
        const char* name;
        std::vector<double> parts;
        const char* user;
        const char* system;
    } cases[] = {
        {"systemThenUser", {12, 30}, "30%", "12%"},
        {"onePart", {40}, "0%", "40%"},
        {"empty", {}, "0%", "0%"},
    };
    for (const auto& c : cases) {
        // Parts are stored system first, while the text names user first: {12, 30} reads user 30%,
        // system 12%. A lone part is therefore the system share, and a missing one counts as 0%.
        const MonitorTrace::Sample sample{0, c.parts, Level::normal};
        EXPECT_EQ(MonitorWindowText::describe(sample, MonitorFocus::cpu),
                  loc("monitor.chart.user", std::string(c.user)) + separator +
                      loc("monitor.chart.system", std::string(c.system)))
            << c.name;
    }
}

TEST_F(MonitorWindowTextTests, MemorySamplesAddTheirPressure) {
    const std::string separator = " \u00B7 ";
    // Memory shows the sum of its parts, 40 + 25 = 65%. Normal pressure adds nothing, not even the
    // separator.
    EXPECT_EQ(MonitorWindowText::describe({0, {40, 25}, Level::critical}, MonitorFocus::memory),
              "65%" + separator + loc("monitor.chart.pressureCritical"));
    EXPECT_EQ(MonitorWindowText::describe({0, {40}, Level::warning}, MonitorFocus::memory),
              "40%" + separator + loc("monitor.chart.pressureWarning"));
    EXPECT_EQ(MonitorWindowText::describe({0, {40}, Level::normal}, MonitorFocus::memory), "40%");
    EXPECT_EQ(MonitorWindowText::describe({0, {}, Level::normal}, MonitorFocus::memory), "0%");
}

TEST_F(MonitorWindowTextTests, GraphicsAndDiskSamples) {
    // The sum is rounded for display: 12.4 + 20 = 32.4 gives 32%.
    EXPECT_EQ(MonitorWindowText::describe({0, {12.4, 20}, Level::normal}, MonitorFocus::gpu), "32%");
    EXPECT_EQ(MonitorWindowText::describe({0, {}, Level::normal}, MonitorFocus::gpu), "0%");
    // For disk the two parts are separate rates and are not added up. Parts that are missing are
    // formatted as a rate of 0, so the text keeps both figures.
    EXPECT_EQ(MonitorWindowText::describe({0, {1'500'000, 0}, Level::normal}, MonitorFocus::disk),
              loc("monitor.page.diskRates", DiskActivity::format(1'500'000), DiskActivity::format(0)));
    EXPECT_EQ(MonitorWindowText::describe({0, {}, Level::normal}, MonitorFocus::disk),
              loc("monitor.page.diskRates", DiskActivity::format(0), DiskActivity::format(0)));
}

TEST_F(MonitorWindowTextTests, StartLabelByTheOldestSamplesAge) {
    const MonitorTrace trace({{1000, {1, 2}, Level::normal}, {1001, {1, 2}, Level::normal}});
    // An empty trace has no first sample to take an age from, so this case has to be settled
    // before the others.
    EXPECT_EQ(MonitorWindowText::startLabel(MonitorTrace(), 1000), loc("hub.monitor.measuring"));
    // The age counts from the first sample, at 1000, and not from the one at 1001: 1118.9 gives
    // 118.9 and still a duration, while an age of 119 switches to the fixed start label.
    EXPECT_EQ(MonitorWindowText::startLabel(trace, 1118.9),
              loc("monitor.chart.since", MonitorChartModel::duration(118.9)));
    EXPECT_EQ(MonitorWindowText::startLabel(trace, 1119), loc("monitor.chart.start"));
    // A first sample dated after now: a negative age, shown as 0 seconds.
    EXPECT_EQ(MonitorWindowText::startLabel(trace, 990), loc("monitor.chart.since", std::string("0s")));
    // A NaN age must take the fixed label and not reach the duration formatter.
    EXPECT_EQ(MonitorWindowText::startLabel(trace, std::numeric_limits<double>::quiet_NaN()),
              loc("monitor.chart.start"));
}

} // namespace
