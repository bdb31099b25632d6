// What the monitor's sampling costs the program itself, on a machine with
// 2,000 sleeping processes of which 200 form one application's tree.
//
// The readings are real (this machine's /proc and /sys); time is the manual
// run loop's, so a minute of sampling takes a moment and the figure is the
// processor time the sampling took per second of the time it covered.
// Printed for three cases: the monitor page open (both services live), no
// view but a connection that needs readings (one sample a minute), and
// neither (nothing may run at all).

#include "Features/Monitor/Services/HomeVolumeCapacityReader.h"
#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/ProcfsSystemSampleReader.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Services/ThermalZonesReader.h"
#include "Platform/Linux/ProcKernelFiles.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kProcesses = 2000;
constexpr int kInTree = 200;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

[[noreturn]] void sleepForever() {
    // Gone with the parent, whatever way it ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    while (true) {
        pause();
    }
}

struct Processes final {
    pid_t root = 0;
    std::vector<pid_t> others;

    ~Processes() {
        if (root > 0) {
            kill(root, SIGKILL);
            waitpid(root, nullptr, 0);
        }
        for (const auto pid : others) {
            kill(pid, SIGKILL);
        }
        for (const auto pid : others) {
            waitpid(pid, nullptr, 0);
        }
    }
};

// The application root and its 199 descendants, then the rest outside any
// application. False when the machine would not give so many processes.
bool start(Processes& processes) {
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    processes.root = fork();
    if (processes.root < 0) {
        return false;
    }
    if (processes.root == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        for (int i = 1; i < kInTree; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                sleepForever();
            }
        }
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        close(ready[1]);
        sleepForever();
    }
    close(ready[1]);
    char done = 0;
    (void)!read(ready[0], &done, 1);
    close(ready[0]);
    for (int i = kInTree; i < kProcesses; ++i) {
        const pid_t child = fork();
        if (child < 0) {
            return false;
        }
        if (child == 0) {
            sleepForever();
        }
        processes.others.push_back(child);
    }
    return done == 1;
}

struct Result final {
    double percentOfOneCore = 0;
    double firstSampleMs = 0;
    std::size_t timers = 0;
};

} // namespace

int main() {
    Processes processes;
    if (!start(processes)) {
        std::fprintf(stderr, "could not start %d processes\n", kProcesses);
        return 1;
    }
    std::printf("%d sleeping processes; the application \"Bench Root\" (pid %d) holds %d of them\n",
                kProcesses, static_cast<int>(processes.root), kInTree);

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop(&clock);
    // Background work runs at once on this thread: all of it is counted.
    platform::testing::FakeBackground background(/*immediate=*/true);
    platform::testing::FakeWorkspace workspace;
    workspace.installed["org.example.BenchRoot"] = {"/bench/org.example.BenchRoot.desktop",
                                                    std::string("Bench Root"), nullptr};
    workspace.windows = {
        {static_cast<std::int32_t>(processes.root), "BenchRoot", std::string("org.example.BenchRoot")}};

    const auto home = std::filesystem::temp_directory_path();
    SystemMonitorService monitor(SystemMonitorService::Dependencies{
        .runLoop = loop,
        .clock = clock,
        .background = background,
        .reader = std::make_shared<ProcfsSystemSampleReader>("/proc"),
        .capacity = std::make_shared<HomeVolumeCapacityReader>(home),
        .battery = nullptr,
        .thermal = std::make_shared<ThermalZonesReader>(std::make_shared<platform::ProcKernelFiles>()),
    });
    auto files = std::make_shared<platform::ProcKernelFiles>();
    MonitorSensorsService sensors(MonitorSensorsService::procReaders(files), workspace, clock, loop,
                                  background);

    const auto measure = [&](double seconds) {
        const double before = cpuSeconds();
        for (int second = 0; second < static_cast<int>(seconds); ++second) {
            loop.advance(1);
            loop.runPending();
        }
        return (cpuSeconds() - before) / seconds * 100;
    };

    // The page open: both services live, every second. Each service alone
    // first, to tell where the time goes.
    monitor.beginViewing(true);
    measure(5);
    const double monitorAlone = measure(60);
    monitor.endViewing(true);
    loop.runPending();
    const double firstStart = cpuSeconds();
    sensors.beginViewing();
    loop.runPending();
    Result page;
    page.firstSampleMs = (cpuSeconds() - firstStart) * 1000;
    measure(10); // settles: every process has been seen once
    const double sensorsAlone = measure(60);
    monitor.beginViewing(true);
    page.percentOfOneCore = measure(60);
    const auto applications = sensors.processUsages.get();
    const auto network = sensors.network.get();
    const auto disk = sensors.diskActivity.get();
    const auto gpu = sensors.gpuUsage.get();
    const auto thermal = static_cast<int>(sensors.thermal.get());
    sensors.endViewing();
    monitor.endViewing(true);
    loop.runPending();

    // No view, a connection that needs readings: the module's one sample a minute.
    auto backgroundTick = platform::Timer::every(loop, 60, [&] { monitor.refreshNow(); });
    Result minute;
    minute.percentOfOneCore = measure(600);
    minute.timers = loop.pendingTimerCount();
    backgroundTick.cancel();
    loop.runPending();

    // Neither: nothing may be scheduled, nothing may run.
    Result idle;
    idle.timers = loop.pendingTimerCount();
    idle.percentOfOneCore = measure(600);

    std::printf(
        "page open:           %.3f %% of one core (metrics %.3f %%, sensors %.3f %%; the sensors' first "
        "sample %.1f ms; %zu descriptors kept)\n",
        page.percentOfOneCore, monitorAlone, sensorsAlone, page.firstSampleMs, files->keptCount());
    std::printf("no view, 60 s tick:  %.4f %% of one core (%zu timer)\n", minute.percentOfOneCore,
                minute.timers);
    std::printf("no view, no need:    %.4f %% of one core (%zu timers)\n", idle.percentOfOneCore,
                idle.timers);
    std::printf("  this machine: network %s, disks %s, graphics %s, thermal level %d\n",
                network ? (std::to_string(network->downBytesPerSecond) + " B/s down").c_str() : "unknown",
                disk ? (std::to_string(disk->totalBytesPerSecond()) + " B/s").c_str() : "unknown",
                gpu ? (std::to_string(*gpu) + " %").c_str() : "unknown", thermal);
    for (const auto& usage : applications) {
        std::printf("  measured: %s (pid %d), %.1f %% processor, %llu bytes\n", usage.name.c_str(), usage.id,
                    usage.cpuPercent, static_cast<unsigned long long>(usage.memoryBytes));
    }
    return 0;
}
