/*
 * Checks the time-stamped history behind a chart: samples go in through append() and come back as
 * dates, totals or the nearest sample. The rule behind most cases is that dates keep increasing
 * even when the clock is set back, because append() then either drops the new sample or moves the
 * older ones further into the past. Age is measured from the newest sample, not from a clock, so
 * the tests can use small made-up dates.
 */
#include "Features/Monitor/Services/MonitorTrace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Level = MonitorTrace::Level;

std::vector<double> datesOf(const MonitorTrace& trace) {
    std::vector<double> dates;
    for (const auto& sample : trace.samples()) {
        dates.push_back(sample.date);
    }
    return dates;
}

// Each sample carries its own date as its only part.
MonitorTrace traceAt(const std::vector<double>& dates) {
    MonitorTrace trace;
    for (double date : dates) {
        trace.append({date}, date, Level::normal);
    }
    return trace;
}

TEST(MonitorTraceTests, ClockJumpsKeepDatesIncreasing) {
    struct Case {
        const char* name;
        std::vector<double> before;
        double newDate;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"same date is dropped", {0, 1, 2}, 2, {0, 1, 2}},
        {"half a second back is dropped", {0, 1, 2}, 1.5, {0, 1, 2}},
        {"0.8 s back moves the history by jump + step", {0, 1, 2}, 1.2, {-1.8, -0.8, 0.2, 1.2}},
        {"a lone sample steps 1 s", {100}, 95, {94, 95}},
        {"close samples step at least 0.5 s", {0, 0.2}, -2.8, {-3.5, -3.3, -2.8}},
        {"a later date, however close, is kept", {0, 1}, 1.01, {0, 1, 1.01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto trace = traceAt(c.before);
        trace.append({1}, c.newDate, Level::warning);
        const auto dates = datesOf(trace);
        // Stops the test on a size mismatch, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(dates.size(), c.after.size());
        for (std::size_t i = 0; i < dates.size(); ++i) {
            // The shifted dates come from decimal fractions that binary floating point cannot hold
            // exactly, so equality would fail.
            EXPECT_NEAR(dates[i], c.after[i], 1e-9) << "sample " << i;
        }
    }
}

TEST(MonitorTraceTests, ShiftKeepsPartsAndLevels) {
    MonitorTrace trace;
    trace.append({1, 2}, 10, Level::critical);
    // Going from 10 back to 5 moves the first sample to 4; two samples remaining shows the new one
    // was not dropped.
    trace.append({3}, 5, Level::normal);
    ASSERT_EQ(trace.samples().size(), 2U);
    EXPECT_EQ(trace.samples()[0].parts, (std::vector<double>{1, 2}));
    EXPECT_EQ(trace.samples()[0].level, Level::critical);
    EXPECT_EQ(trace.latest()->parts, (std::vector<double>{3}));
}

// The limit is inclusive: at 140 the sample at 10 is exactly 130 s old and stays, and at 140.5 it
// goes. After a long gap, as at 400, everything but the new sample is too old.
TEST(MonitorTraceTests, KeepsOnly130Seconds) {
    auto trace = traceAt({0, 10});
    trace.append({}, 130, Level::normal);
    EXPECT_EQ(datesOf(trace), (std::vector<double>{0, 10, 130}));
    trace.append({}, 140, Level::normal);
    EXPECT_EQ(datesOf(trace), (std::vector<double>{10, 130, 140}));
    trace.append({}, 140.5, Level::normal);
    EXPECT_EQ(datesOf(trace), (std::vector<double>{130, 140, 140.5}));
    trace.append({}, 400, Level::normal);
    EXPECT_EQ(datesOf(trace), (std::vector<double>{400}));
}

TEST(MonitorTraceTests, TotalsAndNearest) {
    MonitorTrace empty;
    EXPECT_TRUE(empty.totals(10).empty());
    EXPECT_FALSE(empty.nearest(0).has_value());
    EXPECT_FALSE(empty.latest().has_value());

    MonitorTrace trace;
    trace.append({1, 2}, 0, Level::normal);
    trace.append({}, 10, Level::normal);
    trace.append({5}, 130, Level::normal);
    // The window counts back from the newest sample at 130, so 120 reaches the one at 10
    // inclusively. A sample without parts still gives a total of 0, which keeps one total per
    // sample.
    EXPECT_EQ(trace.totals(0), (std::vector<double>{5}));
    EXPECT_EQ(trace.totals(120), (std::vector<double>{0, 5}));
    EXPECT_EQ(trace.totals(1000), (std::vector<double>{3, 0, 5}));

    EXPECT_EQ(trace.nearest(5)->date, 0) << "half-way picks the older";
    EXPECT_EQ(trace.nearest(6)->date, 10);
    // Dates outside the history give its first or last sample, not nothing.
    EXPECT_EQ(trace.nearest(-50)->date, 0);
    EXPECT_EQ(trace.nearest(999)->date, 130);

    trace.removeAll();
    EXPECT_TRUE(trace.isEmpty());
}

TEST(MonitorTraceTests, LevelsRoundTripTheirRawValues) {
    EXPECT_EQ(MonitorTrace::levelFromRaw(0), Level::normal);
    EXPECT_EQ(MonitorTrace::levelFromRaw(2), Level::critical);
    EXPECT_FALSE(MonitorTrace::levelFromRaw(3).has_value());
    EXPECT_FALSE(MonitorTrace::levelFromRaw(-1).has_value());
    // The levels can be compared by severity, so their declaration order matters.
    EXPECT_LT(Level::normal, Level::warning);
    EXPECT_LT(Level::warning, Level::critical);
}

} // namespace
