// What the program costs while it is left alone, on this machine (run it by
// hand: bin/tavrin_bench_idle). Not a test: it prints the share of a core
// each program took over ten seconds and how often its threads woke, and
// judges neither; the X11 tests judge the wake-ups, which a busy machine
// does not change.
//
// - the welcome step of a first run, once drawn;
// - the hub on its home page after a finished first run;
// - the closed notch of the overlay harness.
//
// Each runs on a private X server, in a home of its own.

#include "App/ChildProgram.h"
#include "App/X11/ProgramRun.h"
#include "App/X11/ThreadWakeups.h"
#include "App/X11/UserHome.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using tavrin::testing::ChildProgram;
using tavrin::testing::ThreadWakeups;
using tavrin::testing::UserHome;

constexpr int kSettleMs = 15000;
constexpr int kMeasuredMs = 10000;

// The processor time the process has used so far, in seconds, its threads
// included; none once it is gone.
std::optional<double> processorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    // The name in brackets may hold spaces; the fields after it do not.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::stoull(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Lets `child` settle past its start-up work (a generous while, as the
// figures are only printed), then prints what the next ten seconds cost it.
void print(const char* what, ChildProgram& child, std::string& output) {
    const auto read = [&](int ms) {
        tavrin::testing::waitForOutput(child, std::string(1, '\x01'), output, ms);
    };
    read(kSettleMs);
    const auto processorBefore = processorSeconds(child.pid);
    const auto wakeupsBefore = ThreadWakeups::of(child.pid);
    const auto start = std::chrono::steady_clock::now();
    read(kMeasuredMs);
    const auto processorAfter = processorSeconds(child.pid);
    const auto wakeupsAfter = ThreadWakeups::of(child.pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!processorBefore || !processorAfter || !wakeupsBefore || !wakeupsAfter) {
        std::printf("%s: the program ended\n%s\n", what, output.c_str());
        return;
    }
    std::printf("%-34s %6.2f %% of a core   %6lld wake-ups in %.1f s\n", what,
                100 * (*processorAfter - *processorBefore) / wall, wakeupsAfter->since(*wakeupsBefore), wall);
    std::printf("%s", wakeupsAfter->describeSince(*wakeupsBefore).c_str());
}

// Starts `binary` until it writes `ready`, prints what it costs left alone
// and stops it.
void measure(const char* what, const std::string& binary,
             const std::map<std::string, std::optional<std::string>>& environment, const std::string& ready) {
    std::optional<ChildProgram> child;
    std::string output;
    tavrin::testing::launchUntil(child, output, binary,
                                 {.arguments = {}, .environment = environment, .ignoredSignals = {}}, ready,
                                 30000);
    print(what, *child, output);
    tavrin::testing::stopIfRunning(child, output);
}

TEST(IdleBench, WelcomeStep) {
    TAVRIN_REQUIRE_XVFB();
    const UserHome home;
    measure("welcome step of a first run", TAVRIN_BINARY, home.environment(),
            "Ventana de onboarding desplegada");
}

TEST(IdleBench, HubOnItsHomePage) {
    TAVRIN_REQUIRE_XVFB();
    const UserHome home;
    home.seedFinishedFirstRun();
    measure("hub on its home page", TAVRIN_BINARY, home.environment(), "Sección del centro mostrada (home)");
}

TEST(IdleBench, ClosedNotch) {
    TAVRIN_REQUIRE_XVFB();
    measure("closed notch (overlay harness)", TAVRIN_OVERLAY_HARNESS, tavrin::testing::harnessEnvironment(),
            "Arnés del notch listo");
}

} // namespace
