/*
 * Checks the parsers, the load calculation and the readers against text files kept in one fixture
 * folder. Most tests load a file, hand its text to a parser and compare the result with numbers
 * worked out from that file; the last two go through the readers, which open the paths themselves.
 * Damaged or absent input has to give an empty result or zeros instead of an error. The tests
 * share no changing state, so their order does not matter.
 */
#include "Features/Monitor/Services/HomeVolumeCapacityReader.h"
#include "Features/Monitor/Services/ProcfsSystemSampleReader.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Services/SystemSampleParsers.h"
#include "Platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace parse = SystemSampleParsers;
using Level = MonitorTrace::Level;

// The build has to define this macro as the path of the fixture folder.
const std::filesystem::path kFixtures = TAVRIN_MONITOR_FIXTURES;
// The meminfo figures are in KiB and the readings in GiB: 24678060 / 1048576 is about 23.53.
constexpr double kKibPerGib = 1024.0 * 1024.0;

// A file that cannot be read fails the test by name and yields an empty string, so the caller can
// go on without a check of its own.
std::string fixture(const std::string& name) {
    auto bytes = platform::files::readFile(kFixtures / name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : std::string();
}

ProcessorTicks ticksOf(const std::string& name) {
    auto ticks = parse::processorTicks(fixture(name));
    EXPECT_TRUE(ticks.has_value()) << name;
    return ticks.value_or(ProcessorTicks{});
}

// Keeps the order of the container; the expected lists rely on it being ascending.
std::vector<int> coreNumbers(const ProcessorTicks& ticks) {
    std::vector<int> numbers;
    for (const auto& [number, core] : ticks.cores) {
        numbers.push_back(number);
    }
    return numbers;
}

TEST(SystemSampleParsersTests, ProcStatKeepsEachCoreByNumber) {
    const auto four = ticksOf("stat-four-cores.txt");
    EXPECT_EQ(coreNumbers(four), (std::vector<int>{0, 1, 2, 3})) << "the summed cpu line is not a core";
    // The values are given by position, so reordering the fields of Core would change what is
    // compared here.
    EXPECT_EQ(four.cores.at(0), (ProcessorTicks::Core{1000, 10, 300, 5000, 40, 5, 5, 2}));

    EXPECT_EQ(coreNumbers(ticksOf("stat-core2-offline.txt")), (std::vector<int>{0, 1, 3}));

    const auto old = ticksOf("stat-short-lines.txt");
    EXPECT_EQ(coreNumbers(old), (std::vector<int>{0, 1})) << "the damaged cpu7 line is skipped";
    // The fields not named keep their defaults, so counters that a short line lacks must not pick
    // up other values.
    EXPECT_EQ(old.cores.at(1), (ProcessorTicks::Core{.user = 1000, .system = 250, .idle = 4500}));

    // Text without a core line gives no reading at all, which a caller can tell apart from a
    // reading with zero ticks.
    EXPECT_FALSE(parse::processorTicks("intr 1\nctxt 2\n").has_value());
    EXPECT_FALSE(parse::processorTicks("").has_value());
}

// The load between two recorded readings, as the service computes it.
TEST(SystemSampleParsersTests, LoadBetweenRecordedReadings) {
    // Each expected load is an average over cores. In the hotplug case user sums to 75 over four
    // cores, 18.75; leaving cpu2 out would give 75 / 3 = 25. In the iowait case one core at 30 %
    // gives 30 / 4 = 7.5.
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        std::optional<CPULoad> load;
    };
    const Case cases[] = {
        // Averaging over four cores (or giving up on the changed count) would read 37.5 % or 0 %.
        {"a core went offline", "stat-four-cores.txt", "stat-core2-offline.txt", CPULoad{50, 0}},
        {"a core came back", "stat-core2-offline.txt", "stat-core2-back.txt", CPULoad{0, 25}},
        // cpu2's idle went back: it advanced nothing, so it counts as a core at 0 %,
        // neither as one at 100 % nor as a gap that lifts the others' average.
        {"a counter went back after a hotplug", "stat-four-cores.txt", "stat-core2-back.txt",
         CPULoad{18.75, 9.375}},
        // One tick of iowait back must not read as an enormous idle time; the
        // three cores that stood still are idle ones, not missing ones.
        {"iowait stepped back", "stat-four-cores.txt", "stat-iowait-back.txt", CPULoad{7.5, 0}},
        {"both readings within one tick", "stat-four-cores.txt", "stat-four-cores.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The later reading comes first. Swapped arguments would turn each advance into a step
        // back.
        const auto load = SystemMonitorService::cpuLoad(ticksOf(c.after), ticksOf(c.before));
        // Has to be fatal: the lines below dereference c.load, which is only valid when both sides
        // hold a value.
        ASSERT_EQ(load.has_value(), c.load.has_value());
        if (load) {
            EXPECT_NEAR(load->user, c.load->user, 1e-9);
            EXPECT_NEAR(load->system, c.load->system, 1e-9);
        }
    }
}

TEST(SystemSampleParsersTests, LoadCountsSixtyFourBitAdvances) {
    // Past 2^32 ticks (a long uptime on many cores) the advance is still the true one.
    const std::uint64_t big = (std::uint64_t{1} << 33) + 7;
    ProcessorTicks before;
    before.cores[0] = {.user = big, .system = big, .idle = big, .steal = big};
    ProcessorTicks after;
    // The advances are 60 + 20 + 10 + 10 = 100 ticks, so ticks and percent agree. Without steal in
    // the total, user would read 60 / 90, about 66.7 %.
    after.cores[0] = {.user = big + 60, .system = big + 20, .idle = big + 10, .steal = big + 10};
    const auto load = SystemMonitorService::cpuLoad(after, before);
    ASSERT_TRUE(load.has_value());
    EXPECT_NEAR(load->user, 60, 1e-9);
    EXPECT_NEAR(load->system, 20, 1e-9) << "steal counts in the total only";
}

TEST(SystemSampleParsersTests, MemoryFromMeminfo) {
    const auto reading = parse::memory(fixture("meminfo-desktop.txt"), std::nullopt);
    EXPECT_DOUBLE_EQ(reading.total, 24678060 / kKibPerGib);
    EXPECT_DOUBLE_EQ(reading.free, 12658040 / kKibPerGib);
    EXPECT_DOUBLE_EQ(reading.active, 4069364 / kKibPerGib);
    EXPECT_DOUBLE_EQ(reading.inactive, 6471908 / kKibPerGib);
    EXPECT_DOUBLE_EQ(reading.wired, 21828 / kKibPerGib);
    // Used memory is the total less the 21178220 KiB available, not less the 12658040 KiB free.
    // That makes about 3.34 GiB, or 14.2 % of the total.
    EXPECT_DOUBLE_EQ(reading.used, (24678060 - 21178220) / kKibPerGib);
    EXPECT_NEAR(reading.pressurePercentage, 100.0 * (24678060 - 21178220) / 24678060, 1e-9);

    // Without a usable line there is no pressure level either, so unknown memory is not reported
    // as normal.
    const auto none = parse::memory("Garbage\n", std::nullopt);
    EXPECT_EQ(none, MemoryReading{});
    EXPECT_FALSE(none.pressure.has_value());
}

TEST(SystemSampleParsersTests, PressureLevelWithAndWithoutPsi) {
    struct Case {
        const char* meminfo;
        const char* psi; // nullptr: the kernel has no such file
        Level level;
    };
    const Case cases[] = {
        {"meminfo-desktop.txt", nullptr, Level::normal},
        {"meminfo-tight.txt", nullptr, Level::warning},
        {"meminfo-exhausted.txt", nullptr, Level::critical},
        {"meminfo-desktop.txt", "psi-calm.txt", Level::normal},
        {"meminfo-desktop.txt", "psi-some.txt", Level::warning},
        {"meminfo-desktop.txt", "psi-full.txt", Level::critical},
        // Where the kernel tells its stalls, they decide, not the share available.
        {"meminfo-exhausted.txt", "psi-calm.txt", Level::normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.meminfo) + " / " + (c.psi ? c.psi : "no psi"));
        // Lives outside the call below because the parser gets only a view into this string.
        std::optional<std::string> psi;
        if (c.psi != nullptr) {
            psi = fixture(c.psi);
        }
        const auto reading =
            parse::memory(fixture(c.meminfo), psi ? std::optional<std::string_view>(*psi) : std::nullopt);
        EXPECT_EQ(reading.pressure, c.level);
    }
    // An unreadable pressure file falls back to the share available.
    EXPECT_EQ(parse::memory(fixture("meminfo-tight.txt"), std::string_view("nonsense")).pressure,
              Level::warning);
    // The empty result is what makes the fallback to the share available possible.
    EXPECT_FALSE(parse::pressureLevel("").has_value());
}

TEST(SystemSampleParsersTests, FootprintIsAnonymousResidentPlusSwap) {
    EXPECT_DOUBLE_EQ(parse::footprintMB(fixture("proc/self/status")), 200);
    // A status text without the memory lines counts as 0, not as a failure.
    EXPECT_EQ(parse::footprintMB("Name:\ttavrin\n"), 0);
}

TEST(SystemSampleParsersTests, ReaderReadsATreeUnderItsRoot) {
    ProcfsSystemSampleReader reader(kFixtures / "proc");
    const auto ticks = reader.readProcessorTicks();
    ASSERT_TRUE(ticks.has_value());
    EXPECT_EQ(ticks->cores.size(), 4U);
    const auto memory = reader.readMemory();
    EXPECT_DOUBLE_EQ(memory.total, 24678060 / kKibPerGib);
    // The desktop meminfo with this same total is normal when no stalls are given, so the warning
    // points to the pressure file inside the tree.
    EXPECT_EQ(memory.pressure, Level::warning);
    EXPECT_DOUBLE_EQ(reader.readFootprintMB(), 200);

    // A root that does not exist gives the same empty results as unreadable text, with nothing
    // thrown.
    ProcfsSystemSampleReader missing(kFixtures / "no-such-proc");
    EXPECT_FALSE(missing.readProcessorTicks().has_value());
    EXPECT_EQ(missing.readMemory(), MemoryReading{});
    EXPECT_EQ(missing.readFootprintMB(), 0);
}

// The volume is the real one of the machine running the test, so only relations that hold on any
// disk can be checked. A folder that does not exist yields the empty capacity.
TEST(SystemSampleParsersTests, CapacityOfTheVolumeHoldingTheFolder) {
    const auto capacity = HomeVolumeCapacityReader(kFixtures).readDiskCapacity();
    EXPECT_GT(capacity.totalGB, 0);
    EXPECT_LE(capacity.availableGB, capacity.totalGB);
    EXPECT_EQ(HomeVolumeCapacityReader(kFixtures / "no-such-home").readDiskCapacity(), DiskCapacity{});
}

} // namespace
