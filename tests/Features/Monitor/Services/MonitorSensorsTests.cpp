/*
 * Checks the arithmetic that turns two readings of running counters into rates, rankings and
 * display text. Most tests build a previous and a current reading by hand, pass them with an
 * interval in seconds, and compare the result with figures worked out beforehand. The shared rule
 * is that only something present in both readings can have a rate: newcomers add nothing, and
 * things that left are ignored. The last tests cover the formatting of rates and the conversion of
 * raw values to enums.
 */
#include "Core/Localization/LocalizationManager.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes disk before memory so that most calls can leave memory at 1, while the struct wants memory
// before disk; the return line swaps the two.
ProcessSample sample(std::int32_t pid, std::uint64_t start, std::uint64_t cpu, std::uint64_t disk,
                     std::uint64_t memory = 1) {
    return ProcessSample{pid, start, "app" + std::to_string(pid), std::nullopt, cpu, memory, disk};
}

// Here the parameters follow the struct's order, memory before disk, unlike in sample().
ProcessUsage usage(std::int32_t id, double cpu, std::uint64_t memory, double disk = 0) {
    return ProcessUsage{id, "app" + std::to_string(id), std::nullopt, cpu, memory, disk};
}

// Reduces a ranking to its ids, so a failed comparison prints the order alone.
std::vector<std::int32_t> ids(const std::vector<ProcessUsage>& usages) {
    std::vector<std::int32_t> out;
    for (const auto& u : usages) {
        out.push_back(u.id);
    }
    return out;
}

TEST(MonitorSensorsTests, UsagesOverAnInterval) {
    const std::vector<ProcessSample> previous = {sample(1, 10, 1'000'000'000, 1'000'000), sample(2, 20, 5, 5),
                                                 sample(9, 90, 1, 1)};
    const std::vector<ProcessSample> current = {sample(1, 10, 1'500'000'000, 4'000'000, 777),
                                                sample(2, 20, 3, 1),              // counters went down
                                                sample(3, 30, 9'000'000'000, 9)}; // new since
    // Over 2 s, pid 1 used 500,000,000 ns of processor time, a quarter of one processor, hence 25.
    // Its disk counter grew by 3,000,000 bytes, hence 1,500,000 a second. Memory is no rate and
    // comes straight from the current sample. Pid 9 has no current sample, so three usages remain
    // of the four pids.
    const auto usages = ProcessRanking::usages(previous, current, 2);
    ASSERT_EQ(usages.size(), 3u);
    EXPECT_EQ(usages[0], (ProcessUsage{1, "app1", std::nullopt, 25, 777, 1'500'000}));
    // An unsigned subtraction of 5 from 3 would wrap to a huge number, so a counter that fell must
    // give 0.
    EXPECT_EQ(usages[1].cpuPercent, 0);
    EXPECT_EQ(usages[1].diskBytesPerSecond, 0);
    // Nine seconds of processor time lie before the first sight of pid 3, so none of it can be
    // placed in this interval; its memory is still reported.
    EXPECT_EQ(usages[2].cpuPercent, 0);
    EXPECT_EQ(usages[2].memoryBytes, 1u);

    // NaN fails every ordered comparison, so a check written as "seconds <= 0" would let it
    // through and the rates would become NaN.
    for (const double seconds : {0.0, -1.0, std::nan("")}) {
        EXPECT_TRUE(ProcessRanking::usages(previous, current, seconds).empty()) << seconds;
    }
}

TEST(MonitorSensorsTests, AReusedPidInheritsNothing) {
    // The old process ran 10 s; the newcomer with its pid has 12 s of its
    // own (a busy child it took over), all from before this interval.
    const std::vector<ProcessSample> previous = {sample(500, 1000, 10'000'000'000, 5'000)};
    const std::vector<ProcessSample> current = {sample(500, 88'000, 12'000'000'000, 9'000)};
    // Matched by pid alone, 2 s of processor time within 1 s would show as 200 %. The start times
    // 1000 and 88,000 differ, so the two samples count as different processes.
    const auto usages = ProcessRanking::usages(previous, current, 1);
    ASSERT_EQ(usages.size(), 1u);
    EXPECT_EQ(usages[0].cpuPercent, 0);
    EXPECT_EQ(usages[0].diskBytesPerSecond, 0);
}

TEST(MonitorSensorsTests, RankingByEachFocus) {
    // Seven usages go in and at most five come out: 7 and 6 miss the processor and memory lists,
    // although 7 has a little of both. Ids 1 and 5 tie on processor and memory, which makes the
    // input order visible. On disk, 5 and 2 tie at 5 and the larger memory puts 5 first.
    const std::vector<ProcessUsage> usages = {usage(1, 10, 100, 0), usage(2, 30, 50, 5),  usage(3, 30, 70, 0),
                                              usage(4, 5, 900, 7),  usage(5, 10, 100, 5), usage(6, 0, 1, 0),
                                              usage(7, 1, 2, 0)};
    struct Row {
        MonitorFocus focus;
        std::vector<std::int32_t> expected;
    } const rows[] = {
        // Equal processor use: the larger footprint first; equal on both: input order.
        {MonitorFocus::cpu, {3, 2, 1, 5, 4}},
        {MonitorFocus::gpu, {3, 2, 1, 5, 4}},
        {MonitorFocus::memory, {4, 1, 5, 3, 2}},
        // Only those that touched the disk.
        {MonitorFocus::disk, {4, 5, 2}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ids(ProcessRanking::ranked(usages, row.focus)), row.expected) << rawValue(row.focus);
    }
    // With no disk traffic at all the list is empty, not filled up with idle processes.
    EXPECT_TRUE(ProcessRanking::ranked({usage(1, 50, 1), usage(2, 5, 1)}, MonitorFocus::disk).empty());
}

TEST(MonitorSensorsTests, RatesSumOnlyDevicesCountedTwice) {
    NetworkCounters before;
    before.interfaces = {{"eth0", {1000, 100}}, {"wlan0", {10'000'000'000, 5}}};
    NetworkCounters after;
    after.interfaces = {{"eth0", {3000, 100}}, {"usb0", {77'000'000'000, 9}}};
    // Only eth0 is in both readings: 2000 bytes received over 2 s is 1000 a second, and nothing
    // was sent. The huge totals of wlan0 and usb0 would swamp the result if either were counted
    // against zero.
    EXPECT_EQ(NetworkRate::between(before, after, 2), (NetworkRate{1000, 0}));
    EXPECT_EQ(NetworkRate::between(before, after, 0), std::nullopt);
    // A reset counter makes the tick's traffic unknown, never a wrapped number.
    NetworkCounters reset;
    // Only the sent counter went back, from 100 to 50; the received one grew, yet the whole rate
    // is given up.
    reset.interfaces = {{"eth0", {3000, 50}}};
    EXPECT_EQ(NetworkRate::between(before, reset, 1), std::nullopt);
    // Offline, or only a newcomer: nothing moved, which is a rate of zero,
    // not an unknown one (the last rate would stay on screen).
    NetworkCounters elsewhere;
    elsewhere.interfaces = {{"usb0", {1, 1}}};
    EXPECT_EQ(NetworkRate::between(before, elsewhere, 1), (NetworkRate{0, 0}));
    EXPECT_EQ(NetworkRate::between(before, NetworkCounters{}, 1), (NetworkRate{0, 0}));

    DiskCounters d1;
    d1.disks = {{"sda", {1000, 2000}}};
    DiskCounters d2;
    d2.disks = {{"sda", {3000, 2000}}, {"sdb", {5'000'000, 0}}};
    // Disks follow the same rules as interfaces: sda read 2000 bytes in 2 s, and sdb is new, so
    // its 5,000,000 do not count.
    EXPECT_EQ(DiskActivity::between(d1, d2, 2), (DiskActivity{1000, 0}));
    EXPECT_EQ(DiskActivity::between(d1, DiskCounters{}, 2), (DiskActivity{0, 0}));
    DiskCounters reread;
    reread.disks = {{"sda", {900, 2000}}};
    EXPECT_EQ(DiskActivity::between(d1, reread, 2), std::nullopt);
}

// Input is bytes and output is bits in steps of 1000: 50 bytes are 400 bits, shown as 0.4 kbps.
// The unit is chosen before rounding, so 124,999.875 bytes, which is 999,999 bits, stays in kbps
// and rounds up to 1,000 there. One decimal is shown at 12.0 but none at 120.
TEST(MonitorSensorsTests, NetworkRateTexts) {
    const platform::Locale english("en_US");
    struct Row {
        double bytesPerSecond;
        const char* expected;
    } const rows[] = {
        {0, "0.0 kbps"},
        {-5, "0.0 kbps"},
        {50, "0.4 kbps"},
        {1'500'000, "12.0 Mbps"},
        {15'000'000, "120 Mbps"},
        {125'000'000, "1.0 Gbps"},
        {124'999.875, "1,000 kbps"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NetworkRate::format(row.bytesPerSecond, english), row.expected) << row.bytesPerSecond;
    }
    EXPECT_EQ(NetworkRate::format(1'500'000, platform::Locale("es_ES")), "12,0 Mbps");
}

// Sizes here are bytes in steps of 1000, rounded to whole KB with a half going up: 499 gives 0 and
// 500 gives 1. DiskActivity::format takes no locale argument, so the language is set through the
// manager before the table runs.
TEST(MonitorSensorsTests, DiskRateTexts) {
    tavrin::testing::InMemorySettings settings;
    auto system = std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"en-US"},
                                                                        platform::Locale("en_US"));
    LocalizationManager manager(settings, system, nullptr, nullptr, true);
    manager.setLanguage("en", false);
    struct Row {
        double bytesPerSecond;
        const char* expected;
    } const rows[] = {
        {499, "0 KB/s"},  {500, "1 KB/s"},         {999, "1 KB/s"},
        {1000, "1 KB/s"}, {1'500'000, "1.5 MB/s"}, {-3, "0 KB/s"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DiskActivity::format(row.bytesPerSecond), row.expected) << row.bytesPerSecond;
    }
}

TEST(MonitorSensorsTests, FocusAndThermalFromRawValues) {
    // Going through the whole list means a focus added to it later is checked for its round trip
    // too.
    for (const auto focus : kAllMonitorFocuses) {
        EXPECT_EQ(monitorFocusFromRaw(rawValue(focus)), focus);
    }
    // Matching is case-sensitive, and text that names no focus gives no value instead of a
    // default.
    EXPECT_EQ(monitorFocusFromRaw("CPU"), std::nullopt);
    EXPECT_EQ(monitorFocusFromRaw(""), std::nullopt);

    EXPECT_EQ(monitorThermalFromState(0), MonitorThermal::normal);
    EXPECT_EQ(monitorThermalFromState(1), MonitorThermal::warm);
    EXPECT_EQ(monitorThermalFromState(2), MonitorThermal::hot);
    EXPECT_EQ(monitorThermalFromState(3), MonitorThermal::critical);
    // States outside 0 to 3 count as normal on both sides, so an unknown number does not raise a
    // warning.
    EXPECT_EQ(monitorThermalFromState(7), MonitorThermal::normal);
    EXPECT_EQ(monitorThermalFromState(-1), MonitorThermal::normal);
}

} // namespace
