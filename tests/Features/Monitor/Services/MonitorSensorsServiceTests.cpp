/*
 * Runs the sensors service on scripted readers, with time, event loop and background worker all
 * moved by hand. A timer tick queues a sample on the worker, the worker calls the readers, and the
 * result goes back through the loop to the published values and traces. Tests therefore advance
 * the loop, run the worker and run the loop again, in that order, and can stop in between to hold
 * a sample in flight. Rates need two readings, so the first sample of a viewing usually just sets
 * the baseline.
 */
#include "Features/Monitor/Services/MonitorSensorsService.h"

#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using platform::testing::FakeBackground;
using platform::testing::FakeClock;
using platform::testing::FakeWorkspace;
using platform::testing::ManualRunLoop;

// Readers that answer what the test queued, then keep the last answer.
template <class T> struct Script final {
    // Each call takes one queued answer. Once the queue is empty the last one repeats, so a test
    // queues just the readings that matter and further ticks see unchanged counters. The call
    // count shows how often the service really read.
    std::deque<T> queued;
    T last{};
    int calls = 0;
    T next() {
        ++calls;
        if (!queued.empty()) {
            last = queued.front();
            queued.pop_front();
        }
        return last;
    }
};

struct FakeGPU final : GPUUsageReading {
    Script<std::optional<double>> script;
    std::optional<double> usage() override { return script.next(); }
};
struct FakeNetwork final : NetworkCountersReading {
    Script<std::optional<NetworkCounters>> script;
    std::optional<NetworkCounters> counters() override { return script.next(); }
};
struct FakeDisks final : DiskCountersReading {
    Script<std::optional<DiskCounters>> script;
    std::optional<DiskCounters> counters() override { return script.next(); }
};
struct FakeProcesses final : ProcessSampling {
    Script<std::vector<ProcessSample>> script;
    std::vector<std::vector<ApplicationRoot>> rootsSeen;
    // For each call of samples(): whether the sampler forgot everything first.
    std::vector<bool> afresh;
    bool forgotten = false;
    // Notes the roots it was given and whether forgetProcesses() came since the previous call.
    // Clearing the flag here ties each entry of afresh to one call.
    std::vector<ProcessSample> samples(const std::vector<ApplicationRoot>& roots) override {
        rootsSeen.push_back(roots);
        afresh.push_back(forgotten);
        forgotten = false;
        return script.next();
    }
    void forgetProcesses() override { forgotten = true; }
};
struct FakeThermal final : ThermalStateReading {
    Script<ThermalState> script;
    ThermalState thermalState() override { return script.next(); }
};

// Keeps the totals equal to the sum over the interfaces. The loop has to come before the move,
// which empties the map.
NetworkCounters net(std::map<std::string, ByteCounters, std::less<>> interfaces) {
    NetworkCounters counters;
    for (const auto& [name, bytes] : interfaces) {
        counters.received += bytes.in;
        counters.sent += bytes.out;
    }
    counters.interfaces = std::move(interfaces);
    return counters;
}

// Reports the same figures as totals and for a single disk, so both views of the counters agree.
DiskCounters disks(std::uint64_t read, std::uint64_t written) {
    DiskCounters counters{read, written, {}};
    counters.disks["sda"] = {read, written};
    return counters;
}

class MonitorSensorsServiceTests : public ::testing::Test {
protected:
    MonitorSensorsServiceTests() {
        // With nothing queued the reader answers 40 on each call, which gives tests a value to
        // recognise.
        gpu->script.last = 40.0;
        service = std::make_unique<MonitorSensorsService>(
            MonitorSensorsService::Readers{gpu, network, processes, diskReader, thermal}, workspace, clock,
            loop, background);
    }

    // One second of time, with the background work of the tick done.
    void tick(double seconds = 1) {
        // Fires the timers that fall due, which at most queues work; no reader runs until
        // finishSample().
        loop.advance(seconds); // moves the clock too
        finishSample();
    }
    // The worker goes first because its result is posted to the loop. In the other order the
    // values would stay unpublished until the next run.
    void finishSample() {
        background.runAll();
        loop.runPending();
    }

    FakeClock clock;
    ManualRunLoop loop{&clock};
    FakeBackground background;
    FakeWorkspace workspace;
    std::shared_ptr<FakeGPU> gpu = std::make_shared<FakeGPU>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<FakeProcesses> processes = std::make_shared<FakeProcesses>();
    std::shared_ptr<FakeDisks> diskReader = std::make_shared<FakeDisks>();
    std::shared_ptr<FakeThermal> thermal = std::make_shared<FakeThermal>();
    // Declared last and so destroyed first, while the loop, clock, worker and readers it was built
    // on still exist.
    std::unique_ptr<MonitorSensorsService> service;
};

TEST_F(MonitorSensorsServiceTests, SamplesOnlyWhileViewed) {
    loop.advance(10);
    background.runAll();
    EXPECT_EQ(gpu->script.calls, 0);
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    service->beginViewing();
    service->beginViewing();
    finishSample();
    EXPECT_EQ(gpu->script.calls, 1); // the second viewer takes no extra sample
    tick();
    tick();
    EXPECT_EQ(gpu->script.calls, 3);

    // One of the two viewers is still there, so sampling goes on. The timer stops and the values
    // are cleared when the second one leaves.
    service->endViewing();
    tick();
    EXPECT_TRUE(service->isMeasuring());
    EXPECT_EQ(gpu->script.calls, 4);

    service->endViewing();
    EXPECT_FALSE(service->isMeasuring());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_EQ(service->gpuUsage.get(), std::nullopt);
    EXPECT_TRUE(service->gpuTrace->samples().empty());
    tick(30);
    EXPECT_EQ(gpu->script.calls, 4);

    // The count stays at zero instead of going negative, which would make the next viewer's start
    // look like no viewer at all.
    service->endViewing(); // an extra close is harmless
    EXPECT_EQ(service->viewerCount(), 0);
}

TEST_F(MonitorSensorsServiceTests, ReadersRunInTheBackgroundAndAStuckSampleSkipsTicks) {
    service->beginViewing();
    // Nothing has been read on this thread: the sample waits for the worker.
    EXPECT_EQ(gpu->script.calls, 0);
    // The in-flight flag is what makes later ticks skip. It is cleared once the result is back on
    // the loop, so a slow reader cannot build up a queue.
    EXPECT_TRUE(service->isSampleInFlight());
    // Three ticks while the worker is stuck queue no further readings.
    loop.advance(3);
    EXPECT_EQ(background.pending(), 1u);
    finishSample();
    EXPECT_EQ(gpu->script.calls, 1);
    EXPECT_EQ(service->gpuUsage.get(), 40.0);
    tick();
    EXPECT_EQ(gpu->script.calls, 2);
}

TEST_F(MonitorSensorsServiceTests, ASampleReturningAfterTheLastViewerLeftIsDropped) {
    // Leaves at once, with the first sample still waiting on the worker. Its result must not
    // refill the values that leaving has cleared.
    service->beginViewing();
    service->endViewing();
    finishSample();
    EXPECT_EQ(service->gpuUsage.get(), std::nullopt);
    EXPECT_TRUE(service->gpuTrace->samples().empty());

    // Viewing again while the old sample is still out: the readers never
    // run twice at once, and the new viewing is sampled as soon as they are free.
    service->beginViewing();
    service->endViewing();
    service->beginViewing();
    EXPECT_EQ(background.pending(), 1u);
    // Runs just the old sample. Its result belongs to an ended viewing and is dropped, but its
    // return frees the readers, and the service queues a sample for the current viewing without
    // waiting for a tick.
    background.runNext();
    loop.runPending();
    EXPECT_EQ(service->gpuUsage.get(), std::nullopt);
    EXPECT_EQ(background.pending(), 1u);
    finishSample();
    EXPECT_EQ(service->gpuUsage.get(), 40.0);
    service->endViewing();

    // And one that returns after the service is gone touches nothing.
    service->beginViewing();
    // The queued job outlives the service here, so neither the job nor its result may rely on the
    // service being alive.
    service.reset();
    finishSample();
}

TEST_F(MonitorSensorsServiceTests, DiskRatesFromTwoReadings) {
    // At one second per tick the reads go 1000, 2000, 1500, 2000. That gives 1000 per second, then
    // no rate for the drop, then 2000 - 1500 = 500 measured from the lower value. Writes rise by
    // 100 in the last step.
    diskReader->script.queued = {disks(1000, 2000), disks(2000, 2000), disks(1500, 2000), disks(2000, 2100)};
    service->beginViewing();
    finishSample();
    EXPECT_EQ(service->diskActivity.get(), std::nullopt);
    tick();
    EXPECT_EQ(service->diskActivity.get(), (DiskActivity{1000, 0}));
    ASSERT_EQ(service->diskTrace->samples().size(), 1u);
    EXPECT_EQ(service->diskTrace->samples()[0].parts, (std::vector<double>{1000, 0}));
    // A counter that went down gives no rate for that tick (the last stays)…
    tick();
    EXPECT_EQ(service->diskActivity.get(), (DiskActivity{1000, 0}));
    // …and the next one measures from it.
    tick();
    EXPECT_EQ(service->diskActivity.get(), (DiskActivity{500, 100}));
}

TEST_F(MonitorSensorsServiceTests, AnInterfaceComingBackUpDoesNotAddItsHistory) {
    // Rates are added up per interface, over those present in both readings. In the third reading
    // wlan0 has no predecessor, so eth0 alone gives 1000; in the fourth it adds 500 for a total of
    // 1500. A difference of the totals would have shown a jump of ten billion bytes.
    network->script.queued = {
        net({{"eth0", {1000, 0}}, {"wlan0", {10'000'000'000, 0}}}),
        net({{"eth0", {2000, 0}}}), // the wireless link dropped
        net({{"eth0", {3000, 0}}, {"wlan0", {10'000'000'500, 0}}}),
        net({{"eth0", {4000, 0}}, {"wlan0", {10'000'001'000, 0}}}),
    };
    service->beginViewing();
    finishSample();
    tick();
    ASSERT_TRUE(service->network.get().has_value());
    EXPECT_DOUBLE_EQ(service->network.get()->downBytesPerSecond, 1000);
    tick();
    EXPECT_DOUBLE_EQ(service->network.get()->downBytesPerSecond, 1000);
    tick();
    EXPECT_DOUBLE_EQ(service->network.get()->downBytesPerSecond, 1500);
    for (const auto& sample : service->networkTrace->samples()) {
        EXPECT_LE(sample.parts[0], 1500);
    }
}

TEST_F(MonitorSensorsServiceTests, GoingOfflineShowsNoTrafficRatherThanTheLastRate) {
    network->script.queued = {net({{"wlan0", {1000, 0}}}), net({{"wlan0", {3000, 500}}}),
                              net({}), // the link dropped: no interface counts
                              net({})};
    service->beginViewing();
    finishSample();
    tick();
    EXPECT_EQ(service->network.get(), (NetworkRate{2000, 500}));
    tick();
    EXPECT_EQ(service->network.get(), (NetworkRate{0, 0}));
    tick();
    EXPECT_EQ(service->network.get(), (NetworkRate{0, 0}));
    // Four readings give three trace samples: the first is the baseline, and the two offline ones
    // are recorded as zeros rather than left out.
    ASSERT_EQ(service->networkTrace->samples().size(), 3u);
    EXPECT_EQ(service->networkTrace->samples().back().parts, (std::vector<double>{0, 0}));
}

TEST_F(MonitorSensorsServiceTests, AnAbsentReadingDropsTheBaseline) {
    // An absent reading differs from an empty set of interfaces: it clears the rate and the
    // baseline instead of giving zero. 5000 then only starts a new baseline, and 6000 - 5000 gives
    // 1000. Measuring from the old 1000 would have spread traffic over a gap.
    network->script.queued = {net({{"eth0", {1000, 0}}}), std::nullopt, net({{"eth0", {5000, 0}}}),
                              net({{"eth0", {6000, 0}}})};
    gpu->script.queued = {10.0, std::nullopt};
    service->beginViewing();
    finishSample();
    tick();
    EXPECT_EQ(service->gpuUsage.get(), std::nullopt);
    // The missing value clears the current reading but adds no point to the trace, which keeps the
    // one from the first sample.
    EXPECT_EQ(service->gpuTrace->samples().size(), 1u);
    EXPECT_EQ(service->network.get(), std::nullopt);
    tick();
    EXPECT_EQ(service->network.get(), std::nullopt);
    tick();
    EXPECT_EQ(service->network.get(), (NetworkRate{1000, 0}));
}

TEST_F(MonitorSensorsServiceTests, ApplicationsEveryTwoAndAHalfSecondsWithRootsFromTheWorkspace) {
    workspace.windows = {{4242, "firefox", std::string("org.mozilla.firefox")},
                         {4242, "firefox", std::nullopt},
                         {77, "xterm", std::nullopt}};
    workspace.installed["org.mozilla.firefox"] = {"/apps/org.mozilla.firefox.desktop", std::string("Firefox"),
                                                  nullptr};
    // The processor time grows by 1500000000 nanoseconds and the disk bytes by 300 between two
    // readings three seconds apart, which makes 50 percent and 100 bytes per second.
    processes->script.queued = {
        {ProcessSample{4242, 1, "Firefox", std::nullopt, 0, 10, 0}},
        {ProcessSample{4242, 1, "Firefox", std::nullopt, 1'500'000'000, 10, 300}},
    };
    service->beginViewing();
    finishSample();
    ASSERT_EQ(processes->rootsSeen.size(), 1u);
    const std::vector<ApplicationRoot> expected = {
        {4242, std::string("Firefox"), std::string("/apps/org.mozilla.firefox.desktop"), "firefox"},
        {77, std::nullopt, std::nullopt, "xterm"}};
    EXPECT_EQ(processes->rootsSeen[0], expected);
    // Processes are read on sensor ticks once 2.5 seconds have passed. After two ticks it is too
    // early, so the third, at three seconds, takes the second reading, and the rates divide by
    // three seconds and not by 2.5.
    tick();
    tick();
    EXPECT_EQ(processes->script.calls, 1);
    EXPECT_TRUE(service->processUsages->empty());
    tick();
    EXPECT_EQ(processes->script.calls, 2);
    ASSERT_EQ(service->processUsages->size(), 1u);
    EXPECT_DOUBLE_EQ(service->processUsages.get()[0].cpuPercent, 50);
    EXPECT_DOUBLE_EQ(service->processUsages.get()[0].diskBytesPerSecond, 100);
    EXPECT_EQ(service->topProcesses().size(), 1u);
}

TEST_F(MonitorSensorsServiceTests, TheSamplerStartsAfreshAfterAGap) {
    processes->script.queued = {{ProcessSample{7, 1, "Editor", std::nullopt, 0, 10, 0}},
                                {ProcessSample{7, 1, "Editor", std::nullopt, 1'000'000'000, 10, 0}},
                                {ProcessSample{7, 1, "Editor", std::nullopt, 2'000'000'000, 10, 0}},
                                {ProcessSample{7, 1, "Editor", std::nullopt, 9'000'000'000, 10, 0}},
                                {ProcessSample{7, 1, "Editor", std::nullopt, 9'500'000'000, 10, 0}}};
    service->beginViewing();
    finishSample();
    for (int i = 0; i < 3; ++i) {
        tick();
    }
    // Two readings so far, at the start and on the third tick. A new viewing makes the sampler
    // forget first; an ordinary interval does not.
    EXPECT_EQ(processes->afresh, (std::vector<bool>{true, false}));

    // Nobody watched for a minute: what the sampler knew of pids is stale.
    service->endViewing();
    loop.advance(60);
    service->beginViewing();
    finishSample();
    EXPECT_EQ(processes->afresh, (std::vector<bool>{true, false, true}));

    // A sample held up for long (a slow /proc) does the same, and its
    // reading is a new baseline rather than a rate over the fresh counts.
    for (int i = 0; i < 3; ++i) {
        tick();
    }
    ASSERT_EQ(processes->afresh.size(), 4u);
    EXPECT_FALSE(processes->afresh.back());
    const auto before = service->processUsages.get();
    ASSERT_EQ(before.size(), 1u);
    // Holds the worker back while twelve seconds of ticks pass. They queue no more than one
    // sample, so the process readings end up far apart.
    loop.advance(12);
    background.runAll(); // the tick's reading, late
    loop.runPending();
    tick();
    ASSERT_EQ(processes->afresh.size(), 5u);
    EXPECT_TRUE(processes->afresh.back());
    // The late reading follows a forgotten state, so its counts cannot be compared with the
    // earlier ones. The list already published stays as it was.
    EXPECT_EQ(service->processUsages.get(), before);
}

TEST_F(MonitorSensorsServiceTests, ThermalIsPublishedEachTickAndKeptAfterReset) {
    thermal->script.queued = {ThermalState::fair, ThermalState::critical};
    int notifications = 0;
    auto subscription = service->thermal.subscribeChanges([&](const MonitorThermal&) { ++notifications; });
    service->beginViewing();
    finishSample();
    EXPECT_EQ(service->thermal.get(), MonitorThermal::warm);
    tick();
    tick();
    EXPECT_EQ(service->thermal.get(), MonitorThermal::critical);
    // One notification for each of the three samples. The third repeats the last queued state and
    // still notifies, while subscribing by itself does not.
    EXPECT_EQ(notifications, 3);
    service->endViewing();
    // Unlike the processor and traffic readings that need a viewer, the thermal state is not
    // cleared when the last one leaves.
    EXPECT_EQ(service->thermal.get(), MonitorThermal::critical);
}

TEST_F(MonitorSensorsServiceTests, AWallClockJumpDoesNotBendTheRates) {
    diskReader->script.queued = {disks(0, 0), disks(1000, 0)};
    service->beginViewing();
    finishSample();
    // Moves the wall time alone. The tick still lasts one second on the clock used for rates, so
    // 1000 bytes give 1000 per second; wall time would have given a negative interval.
    clock.setNow(clock.now() - 3600); // the wall clock goes back an hour
    tick();
    EXPECT_EQ(service->diskActivity.get(), (DiskActivity{1000, 0}));
}

} // namespace
