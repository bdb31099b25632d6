/*
 * Checks the three sample scenes that MonitorIntroLayout::frame builds: gauges at step 0, the
 * chart at step 1 and the notice for any other step. What drives the motion differs by scene: the
 * gauges' ring follows the tick, the chart's ring follows the newest sample of HubIntroSample's
 * trace at the context's time, and the notice does not move. Frames compare by value, so stillness
 * is tested by comparing whole frames.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroSample.h"
#include "Features/MainWindow/Models/MonitorIntroLayout.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kNow = 789'134'400;

HubIntroFrame frameAt(int step, int tick, double now = kNow) {
    return MonitorIntroLayout::frame(step, tick, HubIntroContext{now});
}

// Keeps repeated names, so the list shows how many gauges there are as well as where they stand.
std::vector<std::string> order(const HubIntroFrame& frame) {
    std::vector<std::string> names;
    for (const auto& piece : frame.pieces) {
        names.push_back(piece.name);
    }
    return names;
}

std::vector<double> rect(const HubIntroPiece& piece) {
    return {piece.x, piece.y, piece.width, piece.height};
}

} // namespace

TEST(MonitorIntroLayout, TheGaugesRingFollowsTheTick) {
    tavrin::testing::EnglishTexts texts;
    struct Case {
        int tick;
        double system;
        double user;
    };
    // system = 2 sin(t/3) + 6; user = 34 + 14 sin(t/2) + 5 sin(1.7 t) − system.
    const Case cases[] = {
        {0, 6.0, 28.0},     {1, 6.654, 39.016},  {6, 7.819, 24.658},
        {7, 7.446, 18.552}, {13, 4.142, 32.327}, {400, 7.966, 18.748},
    };
    for (const auto& c : cases) {
        const auto frame = frameAt(0, c.tick);
        const auto& ring = *frame.piece("ring");
        EXPECT_NEAR(ring.value("system"), c.system, 0.01) << c.tick;
        EXPECT_NEAR(ring.value("user"), c.user, 0.01) << c.tick;
        EXPECT_EQ(ring.value("side"), 128);
        EXPECT_EQ(frame.piece("chart")->value("now"), kNow);
    }
    EXPECT_NEAR(frameAt(0, 7).piece("ring")->value("system") + frameAt(0, 7).piece("ring")->value("user"),
                26.0, 0.01);
}

TEST(MonitorIntroLayout, TheGaugesStepLaysOutItsWindowAndGauges) {
    tavrin::testing::EnglishTexts texts;
    const auto frame = frameAt(0, 6);
    EXPECT_EQ(order(frame),
              (std::vector<std::string>{"window", "ring", "chart", "gauge", "gauge", "gauge", "callout"}));
    // Only the content is scaled: 760 * 0.72 = 547.2 wide, and 330 * 0.72 + 23 = 260.6 high. The
    // 23 is added after scaling, as in the focus windows.
    EXPECT_EQ(rect(*frame.piece("window")), (std::vector<double>{88, 30, 760 * 0.72, 23 + 330 * 0.72}));
    EXPECT_EQ(frame.piece("window")->value("scale"), 0.72);
    std::vector<std::string> figures;
    std::vector<double> values;
    for (const auto& piece : frame.pieces) {
        if (piece.name == "gauge") {
            figures.push_back(piece.text("figure"));
            values.push_back(piece.value("value"));
        }
    }
    EXPECT_EQ(values, (std::vector<double>{0.24, 0.61, 0.54}));
    EXPECT_EQ(figures[0], "24%");
    EXPECT_EQ(figures[1], "61%");
    // Looks only for the number, leaving the rest of the figure's wording open.
    EXPECT_NE(figures[2].find("112"), std::string::npos) << figures[2];
    // Index 4 is the second gauge, after window, ring, chart and the first gauge. Its detail
    // agrees with its figure: 9.8 of 16.0 GB is 61%.
    EXPECT_EQ(frame.pieces[4].text("detail"),
              loc("monitor.page.memoryDetail", std::string("9.8 GB"), std::string("16.0 GB")));
    EXPECT_EQ(frame.piece("callout")->text("key"), "hub.intro.monitor.call.ring");
    EXPECT_EQ(frame.piece("callout")->x, 40);
    EXPECT_EQ(frame.piece("callout")->y, 286);
}

TEST(MonitorIntroLayout, TheChartStepFollowsTheNewestSampleNotTheTick) {
    tavrin::testing::EnglishTexts texts;
    const auto latest = HubIntroSample::trace(kNow).latest();
    ASSERT_TRUE(latest);
    for (const int tick : {0, 1, 6, 13, 400}) {
        const auto frame = frameAt(1, tick);
        EXPECT_EQ(order(frame), (std::vector<std::string>{"window", "ring", "legend", "chart", "captions"}))
            << tick;
        // Comparing whole frames proves that no piece depends on the tick, not just the ones
        // checked one by one below.
        EXPECT_EQ(frame, frameAt(1, 6)) << tick;
        EXPECT_EQ(rect(*frame.piece("window")), (std::vector<double>{45, 40, 760 * 0.85, 23 + 280 * 0.85}));
        // A sample's first part is the system share and its last the user share; swapping them
        // would make the ring disagree with the chart beside it.
        EXPECT_DOUBLE_EQ(frame.piece("ring")->value("system"), latest->parts.front());
        EXPECT_DOUBLE_EQ(frame.piece("ring")->value("user"), latest->parts.back());
        EXPECT_EQ(frame.piece("ring")->value("side"), 150);
    }
    // A second later the chart has scrolled and the ring follows it.
    EXPECT_NE(frameAt(1, 6, kNow + 1).piece("ring")->value("user"),
              frameAt(1, 6).piece("ring")->value("user"));
    EXPECT_EQ(frameAt(1, 6, kNow + 1).piece("chart")->value("now"), kNow + 1);
}

TEST(MonitorIntroLayout, TheNoticeStepIsStill) {
    tavrin::testing::EnglishTexts texts;
    // Step 2 is also the fallback: later steps and -1 give the very same frame instead of an empty
    // one.
    for (const int step : {2, 3, 7, -1}) {
        for (const int tick : {0, 1, 6, 13, 400}) {
            const auto frame = frameAt(step, tick);
            EXPECT_EQ(frame, frameAt(2, 6)) << step << " " << tick;
        }
    }
    const auto frame = frameAt(2, 6);
    EXPECT_EQ(order(frame), (std::vector<std::string>{"notch", "window", "apps", "callout"}));
    // The notch is centred in the 736-wide scene: 168 + 400 + 168.
    EXPECT_EQ(rect(*frame.piece("notch")), (std::vector<double>{168, 0, 400, 46}));
    EXPECT_EQ(frame.piece("notch")->text("notice"), "connection.notice.cpu");
    EXPECT_EQ(rect(*frame.piece("window")), (std::vector<double>{40, 92, 480 * 0.72, 23 + 260 * 0.72}));
    EXPECT_EQ(frame.piece("callout")->x, 406);
    EXPECT_EQ(frame.piece("callout")->y, 170);
}

TEST(MonitorIntroLayout, TheSampleApplicationsRankByProcessor) {
    tavrin::testing::EnglishTexts texts;
    const auto& list = MonitorIntroLayout::processes();
    ASSERT_EQ(list.size(), 4u);
    std::vector<double> cpu;
    for (const auto& usage : list) {
        cpu.push_back(usage.cpuPercent);
    }
    // The list has to be stored in descending order already, since the test reads it as it stands
    // without sorting.
    EXPECT_EQ(cpu, (std::vector<double>{62, 14, 4, 1}));
    EXPECT_EQ(list[1].name, loc("hub.intro.sample.music"));
    EXPECT_EQ(list[3].name, "Tavrin");
}
