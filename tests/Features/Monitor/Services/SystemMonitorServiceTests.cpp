/*
 * Drives the monitor service with fake readers and checks when it samples, what it publishes and
 * what it leaves alone. A sample takes two steps: the background runs the readings, then the run
 * loop applies what came back, so a test settles the loop before it looks at the metrics. Timers
 * fire only when a test advances the loop, which makes the intervals exact. A load is the
 * difference between two readings: with the default 30 user and 10 system ticks of 100, the first
 * reading gives only a baseline and the second gives 40 %.
 */
#include "Features/Monitor/Services/SystemMonitorService.h"

#include "Core/SystemServices/BatteryServiceProtocol.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::testing::FakeBackground;
using platform::testing::FakeClock;
using platform::testing::ManualRunLoop;
using Level = MonitorTrace::Level;

// A machine whose processors advance 100 ticks per reading at a set load.
// It notes any call that begins while another one runs.
class FakeSampleReader final : public SystemSampleReader {
public:
    // The counters move before the copy is made, so two successive successful readings differ by
    // exactly one step. A failed reading is counted in tickReads but moves nothing.
    std::optional<ProcessorTicks> readProcessorTicks() override {
        const InCall inCall(*this);
        std::lock_guard lock(mutex_);
        ++tickReads;
        if (!ticksReadable) {
            return std::nullopt;
        }
        if (advancing) {
            for (auto& [number, core] : ticks_.cores) {
                core.user += static_cast<std::uint64_t>(user);
                core.system += static_cast<std::uint64_t>(system);
                // The load must satisfy user + system <= 100, since a negative rest would wrap to
                // a huge idle time in the unsigned cast. The defaults leave 100 - 30 - 10 = 60
                // idle ticks.
                core.idle += static_cast<std::uint64_t>(100 - user - system);
            }
        }
        auto ticks = ticks_;
        // Cores are removed from the copy only. An offline core keeps counting in ticks_ and comes
        // back with higher counters than it left with.
        for (int offline : offlineCores) {
            ticks.cores.erase(offline);
        }
        return ticks;
    }
    MemoryReading readMemory() override {
        const InCall inCall(*this);
        std::lock_guard lock(mutex_);
        return memory;
    }
    double readFootprintMB() override {
        const InCall inCall(*this);
        return 42;
    }

    // Tests write these plain fields without taking the mutex, so they may change them only while
    // no reading is running.
    int user = 30;
    int system = 10;
    bool advancing = true;
    bool ticksReadable = true;
    std::vector<int> offlineCores;
    // The values are stated, not computed: 4 of 16 is the 25 %, and a test that changes one field
    // has to keep the others in step itself.
    MemoryReading memory{.active = 2,
                         .inactive = 1,
                         .wired = 0.5,
                         .free = 4,
                         .total = 16,
                         .pressurePercentage = 25,
                         .used = 4,
                         .pressure = Level::warning};
    std::atomic<int> tickReads = 0;
    // Once set it stays set, so one check at the end of a test covers all the calls before it.
    std::atomic<bool> overlapped = false;

private:
    // Counts the calls in progress. It has to be constructed before the mutex is taken: behind the
    // lock the calls would already be in single file and an overlap could never be seen.
    struct InCall {
        explicit InCall(FakeSampleReader& reader) : reader_(reader) {
            // fetch_add returns the count before the addition, so a lone call sees 0 and a second
            // one beside it sees 1.
            if (reader_.calls_.fetch_add(1) > 0) {
                reader_.overlapped = true;
            }
        }
        ~InCall() { reader_.calls_.fetch_sub(1); }
        // A copy would run the destructor twice for one increment and push the count below the
        // true number of calls.
        InCall(const InCall&) = delete;
        InCall& operator=(const InCall&) = delete;
        FakeSampleReader& reader_;
    };

    std::atomic<int> calls_ = 0;
    std::mutex mutex_;
    ProcessorTicks ticks_{{{0, {}}, {1, {}}, {2, {}}, {3, {}}}};
};

// A home volume whose read may hang until the test lets it go.
class FakeCapacityReader final : public DiskCapacityReader {
public:
    // The read is counted before it waits, so a hung one already shows in reads. Waiting gives up
    // the mutex, which is what lets release() get in.
    DiskCapacity readDiskCapacity() override {
        std::unique_lock lock(mutex_);
        ++reads;
        released_.wait(lock, [this] { return !hangs; });
        return capacity;
    }
    void release() {
        {
            // The flag changes under the mutex so that a reader cannot check it, miss the
            // notification and then sleep for good.
            std::lock_guard lock(mutex_);
            hangs = false;
        }
        released_.notify_all();
    }

    DiskCapacity capacity{500, 200};
    bool hangs = false;
    std::atomic<int> reads = 0;

private:
    std::mutex mutex_;
    std::condition_variable released_;
};

// Holds one fixed battery state; a refresh changes nothing, so the 37 % in the metrics can only be
// this value.
class FakeBattery final : public BatteryServiceProtocol {
public:
    platform::Published<BatteryInfo>& batteryInfo() override { return info; }
    void refreshBatteryInfo() override {}
    platform::Published<BatteryInfo> info{BatteryInfo(37, true, true, "AC Power", true)};
};

// Background work on a thread of its own, so a read may hang without holding the test.
class ThreadBackground final : public platform::Background {
public:
    // Joining waits for every job, so a capacity read that still hangs would block here forever. A
    // test that sets hangs must call release() before it ends.
    ~ThreadBackground() override {
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    // The vector has no lock, so jobs must not be handed in from two threads at once.
    void run(std::function<void()> work) override { threads_.emplace_back(std::move(work)); }

private:
    std::vector<std::thread> threads_;
};

// The service is declared last because it is built from references to the members above it. That
// order also destroys it first, while the loop, clock and background still exist.
struct Harness {
    explicit Harness(platform::Background& background)
        : service({.runLoop = loop,
                   .clock = clock,
                   .background = background,
                   .reader = reader,
                   .capacity = disk,
                   .battery = &battery}) {}
    // Passes on a reference to a member that is not constructed yet. This works because the
    // delegated constructor only binds it, and immediate is built before service uses it.
    Harness() : Harness(immediate) {}

    // Completes what the background handed back.
    void settle() { loop.runPending(); }
    const SystemMetricsData& metrics() { return service.metrics().get(); }

    FakeClock clock;
    ManualRunLoop loop{&clock};
    FakeBackground immediate{true};
    std::shared_ptr<FakeSampleReader> reader = std::make_shared<FakeSampleReader>();
    std::shared_ptr<FakeCapacityReader> disk = std::make_shared<FakeCapacityReader>();
    FakeBattery battery;
    SystemMonitorService service;
};

// Live viewers ask for 1 s and others for 3 s, and the shorter one wins while at least one live
// viewer is left. With two live viewers and one plain one, both live ones must leave before the
// interval returns to 3 s.
TEST(SystemMonitorServiceTests, ViewersPickTheInterval) {
    Harness h;
    EXPECT_FALSE(h.service.samplingInterval().has_value());

    h.service.beginViewing(false);
    EXPECT_EQ(h.service.samplingInterval(), 3.0);
    h.service.beginViewing(true);
    h.service.beginViewing(true);
    EXPECT_EQ(h.service.samplingInterval(), 1.0);
    h.service.endViewing(true);
    EXPECT_EQ(h.service.samplingInterval(), 1.0) << "one live viewer is left";
    h.service.endViewing(true);
    EXPECT_EQ(h.service.samplingInterval(), 3.0);

    h.settle();
    // The memory trace could fill from the first reading, but the CPU trace needs a second one, so
    // the loop has to run on before both can hold samples.
    h.loop.advance(6);
    EXPECT_FALSE(h.service.cpuTrace()->isEmpty());
    EXPECT_FALSE(h.service.memoryTrace()->isEmpty());

    h.service.endViewing(false);
    EXPECT_FALSE(h.service.isMonitoring());
    EXPECT_TRUE(h.service.cpuTrace()->isEmpty());
    EXPECT_TRUE(h.service.memoryTrace()->isEmpty());
    EXPECT_FALSE(h.service.memoryPressure().get().has_value());
    EXPECT_EQ(h.loop.pendingTimerCount(), 0U) << "nothing ticks while nobody looks";

    const int reads = h.reader->tickReads;
    // At the 3 s interval these 120 s would bring 40 more readings if a timer had survived.
    h.loop.advance(120);
    EXPECT_EQ(h.reader->tickReads, reads);

    // An unmatched end leaves the counts at 0.
    h.service.endViewing(true);
    EXPECT_EQ(h.service.viewers(), 0);
    EXPECT_EQ(h.service.liveViewers(), 0);
}

TEST(SystemMonitorServiceTests, LiveViewersSampleEverySecond) {
    Harness h;
    h.service.beginViewing(true);
    h.settle();
    // The reading made by the start itself is already included here, so the difference below
    // counts only what the timers add.
    const int afterStart = h.reader->tickReads;
    h.loop.advance(5);
    // The extra sample at 0.3 s, then one per second.
    EXPECT_EQ(h.reader->tickReads - afterStart, 6);
    h.service.endViewing(true);
}

// Stopping halts the sampling but keeps the viewer count. The next viewer therefore raises it from
// 1 to 2, and monitoring must restart although the count did not start from 0.
TEST(SystemMonitorServiceTests, StopLeavesViewersAndTheNextViewerRestarts) {
    Harness h;
    h.service.beginViewing(false);
    h.service.stopMonitoring();
    EXPECT_FALSE(h.service.isMonitoring());
    EXPECT_EQ(h.service.viewers(), 1);
    h.service.beginViewing(false);
    EXPECT_TRUE(h.service.isMonitoring());
    EXPECT_EQ(h.service.viewers(), 2);
}

TEST(SystemMonitorServiceTests, FirstLoadFollowsTheStartAfterAMoment) {
    Harness h;
    h.service.startMonitoring();
    h.settle();
    EXPECT_EQ(h.metrics().cpuUsagePercentage, 0) << "no baseline yet";
    EXPECT_TRUE(h.service.cpuTrace()->isEmpty());

    h.service.beginViewing(false); // the traces are fed only while viewed
    h.loop.advance(0.3);
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 40);
    ASSERT_EQ(h.service.cpuTrace()->samples().size(), 1U);
    // The parts add up to the published load: 10 system + 30 user = 40.
    EXPECT_EQ(h.service.cpuTrace()->latest()->parts, (std::vector<double>{10, 30})) << "system first";
}

TEST(SystemMonitorServiceTests, AStartWithABaselineMeasuresAtOnce) {
    Harness h;
    // This reading happens without monitoring and leaves a baseline, so the one made by
    // beginViewing() already yields a load.
    h.service.fetchMetrics();
    h.settle();
    h.service.beginViewing(false);
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 40);
    const int reads = h.reader->tickReads;
    // Stops just short of the 3 s interval, so a reading in this span could only be the extra one
    // at 0.3 s.
    h.loop.advance(2.9);
    EXPECT_EQ(h.reader->tickReads, reads) << "no extra sample";
}

TEST(SystemMonitorServiceTests, ReadingsWithinOneTickKeepValueAndBaseline) {
    Harness h;
    h.reader->user = 90;
    h.reader->system = 5;
    h.service.fetchMetrics();
    h.settle();
    h.service.fetchMetrics();
    h.settle();
    ASSERT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 95);

    // The next reading equals the last one. The total advance is 0 and no share can be formed from
    // it.
    h.reader->advancing = false;
    h.service.fetchMetrics();
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 95) << "a reading without ticks carries the value over";

    // The next load spans both intervals: 100 ticks at 95 % against the kept baseline.
    h.reader->advancing = true;
    h.service.fetchMetrics();
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 95);
}

// Every core runs at 92 %, so a wrong core count would show: three cores' ticks spread over four
// would give 3 * 92 / 4 = 69. The same must hold when core 2 returns without a counterpart in the
// reading before.
TEST(SystemMonitorServiceTests, ACoreGoingOfflineKeepsTheLoad) {
    Harness h;
    h.reader->user = 92;
    h.reader->system = 0;
    h.service.fetchMetrics();
    h.settle();
    h.reader->offlineCores = {2};
    h.service.fetchMetrics();
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 92);
    h.reader->offlineCores = {};
    h.service.fetchMetrics();
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 92);
}

// Metrics are filled by any sample, but the traces grow only while someone is viewing.
TEST(SystemMonitorServiceTests, ASampleWithoutViewersLeavesTheTraces) {
    Harness h;
    h.service.fetchMetrics();
    h.settle();
    const auto& m = h.metrics();
    EXPECT_EQ(m.ramTotalGB, 16);
    EXPECT_EQ(m.ramPressurePercentage, 25);
    EXPECT_EQ(m.diskTotalGB, 500);
    EXPECT_EQ(m.diskAvailableGB, 200);
    EXPECT_EQ(m.appMemoryUsageMB, 42);
    EXPECT_EQ(m.batteryLevelPercentage, 37);
    EXPECT_TRUE(m.batteryIsCharging);
    EXPECT_TRUE(m.hasBattery);
    EXPECT_EQ(m.memoryPressure, Level::warning);
    EXPECT_EQ(h.service.memoryPressure().get(), Level::warning);
    EXPECT_TRUE(h.service.cpuTrace()->isEmpty());
    EXPECT_TRUE(h.service.memoryTrace()->isEmpty());
}

TEST(SystemMonitorServiceTests, MemoryTraceCarriesThePressureLevel) {
    Harness h;
    h.service.beginViewing(false);
    h.settle();
    ASSERT_EQ(h.service.memoryTrace()->samples().size(), 1U);
    EXPECT_EQ(h.service.memoryTrace()->latest()->parts, (std::vector<double>{25}));
    EXPECT_EQ(h.service.memoryTrace()->latest()->level, Level::warning);

    // An empty reading stands for memory that could not be read. The timers go on, yet the trace
    // keeps its single sample.
    h.reader->memory = {};
    h.loop.advance(3);
    EXPECT_EQ(h.service.memoryTrace()->samples().size(), 1U) << "no total, no sample";
    h.service.endViewing(false);
}

TEST(SystemMonitorServiceTests, CapacityIsReadAtMostEveryThirtySeconds) {
    // Jobs queue up here until the test runs them, which lets it look at the state between the
    // start of a read and its end.
    FakeBackground background;
    Harness h(background);
    auto sample = [&] {
        h.service.fetchMetrics();
        background.runAll();
        h.settle();
    };
    sample();
    EXPECT_EQ(h.disk->reads, 1);
    EXPECT_EQ(h.metrics().diskAvailableGB, 200) << "the first sample has the capacity";

    h.disk->capacity = {500, 150};
    h.clock.advance(29);
    sample();
    EXPECT_EQ(h.disk->reads, 1);

    // From 30 s on a sample starts a read in the background and reports the old value.
    h.clock.advance(1);
    h.service.fetchMetrics();
    EXPECT_EQ(background.pending(), 2U);
    background.runNext(); // the readings; the capacity read is under way
    h.settle();
    EXPECT_EQ(h.metrics().diskAvailableGB, 200);
    // The new readings job joins the capacity read still queued: 1 + 1 = 2. A second capacity read
    // would make it 3.
    h.service.fetchMetrics();
    EXPECT_EQ(background.pending(), 2U) << "no second capacity read while one runs";
    background.runAll();
    h.settle();
    EXPECT_EQ(h.disk->reads, 2);
    // A capacity read in the background reaches the metrics with a later sample, so one more is
    // needed before 150 shows.
    sample();
    EXPECT_EQ(h.metrics().diskAvailableGB, 150);

    // A clock set back an hour does not freeze the capacity for that hour.
    h.disk->capacity = {500, 100};
    h.clock.advance(-3600);
    // The first sample starts the read and the second reports its result.
    sample();
    sample();
    EXPECT_EQ(h.disk->reads, 3);
    EXPECT_EQ(h.metrics().diskAvailableGB, 100);

    // A refresh reports the capacity of that very moment.
    h.disk->capacity = {500, 90};
    h.service.refreshNow();
    // One round is enough here, unlike the two samples above, because a refresh waits for its own
    // capacity read.
    background.runAll();
    h.settle();
    EXPECT_EQ(h.metrics().diskAvailableGB, 90);
}

// Follows one timeline: start at 0 s, first sample published at 1 s without the capacity, extra
// sample at 1.3 s, then the regular ticks at 3 s and 6 s.
TEST(SystemMonitorServiceTests, AHungHomeHoldsTheFirstSampleOneSecondAtMost) {
    ThreadBackground background;
    Harness h(background);
    h.disk->hangs = true;
    h.service.beginViewing(false);

    // Wait (boundedly) for the readings to come back from their thread.
    auto waitForPost = [&] {
        // Gives up after 500 rounds of 2 ms, about one second of real time. The fake clock stands
        // still meanwhile.
        for (int i = 0; i < 500 && h.loop.pendingPostCount() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves only this lambda, so the test goes on after a failure here.
        ASSERT_GT(h.loop.pendingPostCount(), 0U);
        h.settle();
    };
    waitForPost();
    EXPECT_EQ(h.metrics().ramTotalGB, 0) << "the first sample waits for the capacity";
    h.loop.advance(0.3);
    EXPECT_EQ(h.reader->tickReads, 1) << "the extra sample finds the first in flight and waits";
    // Together with the 0.3 s before, this reaches the 1 s limit, and the sample goes out with a
    // disk total of 0.
    h.loop.advance(0.7);
    EXPECT_EQ(h.metrics().ramTotalGB, 16);
    EXPECT_EQ(h.metrics().diskTotalGB, 0);
    EXPECT_EQ(h.metrics().cpuUsagePercentage, 0) << "no baseline before this sample";

    // The extra sample follows the first one as it would have followed the
    // start, not a whole interval later.
    h.loop.advance(0.29);
    EXPECT_EQ(h.reader->tickReads, 1) << "not at once: the two readings would share one tick";
    h.loop.advance(0.01);
    waitForPost();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 40);

    // Later samples do not wait at all, and start no second read.
    h.reader->memory.total = 32;
    // 1.3 s + 1.7 s = 3 s, the first regular tick.
    h.loop.advance(1.7);
    waitForPost();
    EXPECT_EQ(h.reader->tickReads, 3);
    EXPECT_EQ(h.metrics().ramTotalGB, 32);
    EXPECT_EQ(h.disk->reads, 1);

    // Lets the one hung read finish. Its result arrives as a post of its own and is shown by the
    // sample at 6 s.
    h.disk->release();
    waitForPost();
    h.loop.advance(3);
    waitForPost();
    EXPECT_EQ(h.metrics().diskTotalGB, 500);
    h.service.endViewing(false);
    EXPECT_FALSE(h.reader->overlapped) << "the sample reader takes one call at a time, whatever hangs";
}

TEST(SystemMonitorServiceTests, ATickFindingASampleInFlightIsSkipped) {
    FakeBackground background;
    Harness h(background);
    h.service.fetchMetrics();
    h.service.fetchMetrics();
    EXPECT_EQ(background.pending(), 2U) << "one readings job and one capacity read";
    background.runAll();
    h.settle();
    EXPECT_EQ(h.reader->tickReads, 1);

    // A refresh asked for meanwhile follows the sample in flight.
    h.service.fetchMetrics();
    h.service.refreshNow();
    // The first round finishes the sample in flight and the second serves the refresh: with the
    // reading from before, 1 + 1 + 1 = 3.
    background.runAll();
    h.settle();
    background.runAll();
    h.settle();
    EXPECT_EQ(h.reader->tickReads, 3);
}

// The inner scope ends the service while its readings are still queued. The job runs all the same,
// hence one reading, and its result must then find no service to apply to.
TEST(SystemMonitorServiceTests, WorkFinishingAfterTheServiceIsGoneIsDropped) {
    FakeClock clock;
    ManualRunLoop loop(&clock);
    FakeBackground background;
    auto reader = std::make_shared<FakeSampleReader>();
    {
        SystemMonitorService service(
            {.runLoop = loop, .clock = clock, .background = background, .reader = reader});
        service.fetchMetrics();
    }
    background.runAll();
    loop.runPending();
    EXPECT_EQ(reader->tickReads, 1);
}

TEST(SystemMonitorServiceTests, UnreadableProcessorKeepsTheLastLoad) {
    Harness h;
    h.service.fetchMetrics();
    h.settle();
    h.service.fetchMetrics();
    h.settle();
    // Two readings have set the load to 40 % by now. A failed one keeps that value in the metrics
    // but adds no point to the CPU trace, while the memory trace is fed as usual.
    h.reader->ticksReadable = false;
    h.service.beginViewing(false);
    h.settle();
    EXPECT_DOUBLE_EQ(h.metrics().cpuUsagePercentage, 40);
    EXPECT_TRUE(h.service.cpuTrace()->isEmpty());
    EXPECT_FALSE(h.service.memoryTrace()->isEmpty());
    h.service.endViewing(false);
}

} // namespace

namespace {

TEST(SystemMonitorServiceThermalTests, EverySampleReadsTheThermalState) {
    class SetThermal final : public ThermalStateReading {
    public:
        ThermalState thermalState() override {
            ++reads;
            return state;
        }
        // Starts at a value other than nominal, so the nominal at the head of seen can only come
        // from the service before its first sample.
        ThermalState state = ThermalState::serious;
        int reads = 0;
    };
    FakeClock clock;
    ManualRunLoop loop(&clock);
    FakeBackground background(true);
    auto thermal = std::make_shared<SetThermal>();
    SystemMonitorService service({.runLoop = loop,
                                  .clock = clock,
                                  .background = background,
                                  .reader = std::make_shared<FakeSampleReader>(),
                                  .thermal = thermal});
    std::vector<ThermalState> seen;
    // Subscribing comes before the first fetch so that the initial state is recorded as well as
    // both changes.
    auto watching = service.thermalState().subscribe([&](const ThermalState& s) { seen.push_back(s); });
    service.fetchMetrics();
    loop.runPending();
    thermal->state = ThermalState::fair;
    service.fetchMetrics();
    loop.runPending();
    EXPECT_EQ(thermal->reads, 2);
    EXPECT_EQ(seen,
              (std::vector<ThermalState>{ThermalState::nominal, ThermalState::serious, ThermalState::fair}));
}

} // namespace
