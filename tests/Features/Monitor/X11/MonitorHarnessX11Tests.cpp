// The monitor's pages as a user meets them: the harness program (the real
// composition root, readers and services) on this program's private X
// server; the hub's page while every core of the machine spins, the notch's
// performance page in the application's own panel.
#include "App/ChildProgram.h"
#include "App/X11/ProgramRun.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using tavrin::testing::ChildProgram;
using Clock = std::chrono::steady_clock;

constexpr const char* kReady = "Arnés del monitor listo";
constexpr const char* kPillShown = "Monitor: se muestra la píldora de carga alta";
constexpr const char* kNotchShowsProcessor = "Monitor: el notch muestra la tarjeta del procesador";

// One spinning thread per core while it lives.
class BusyCores final {
public:
    BusyCores() {
        const unsigned count = std::max(1U, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) {
                    spin = spin + 1;
                }
            });
        }
    }
    ~BusyCores() {
        stop_ = true;
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The snapshots among the harness's output lines, in order.
std::vector<nlohmann::json> snapshotsIn(const std::string& output) {
    std::vector<nlohmann::json> snapshots;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) {
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_discarded()) {
                snapshots.push_back(std::move(json));
            }
        }
    }
    return snapshots;
}

class MonitorHarnessTest : public ::testing::Test {
protected:
    void SetUp() override { TAVRIN_REQUIRE_XVFB(); }

    void TearDown() override { tavrin::testing::stopIfRunning(harness_, output_); }

    void launch(const std::string& page) {
        tavrin::testing::launchUntil(harness_, output_, TAVRIN_MONITOR_HARNESS,
                                     {.arguments = {"--page", page},
                                      .environment = tavrin::testing::harnessEnvironment(),
                                      .ignoredSignals = {}},
                                     kReady, 20000);
    }

    // Reads on until `done` holds for the output so far or `timeoutMs` passes.
    template <class Done> bool readUntil(Done done, int timeoutMs) {
        return tavrin::testing::readUntil(*harness_, output_, done, timeoutMs);
    }

    std::optional<ChildProgram> harness_;
    std::string output_;
};

TEST_F(MonitorHarnessTest, EverySecondASnapshotAndBusyCoresReadAsHighLoad) {
    launch("monitor");
    // The live page samples every second; the first snapshots come while idle.
    ASSERT_TRUE(readUntil([](const std::string& out) { return snapshotsIn(out).size() >= 2; }, 5000))
        << output_;
    const auto first = snapshotsIn(output_).front();
    for (const char* key : {"cpuUsagePercentage", "ramTotalGB", "ramUsedGB", "diskTotalGB", "hasBattery"}) {
        EXPECT_TRUE(first.contains(key)) << key << " in " << first.dump();
    }
    EXPECT_GT(first.value("ramTotalGB", 0.0), 0);

    const std::size_t before = snapshotsIn(output_).size();
    const auto started = Clock::now();
    {
        BusyCores busy;
        const bool high = readUntil(
            [before](const std::string& out) {
                const auto all = snapshotsIn(out);
                return std::any_of(
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end(),
                    [](const nlohmann::json& s) { return s.value("cpuUsagePercentage", 0.0) >= 90; });
            },
            3000);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        EXPECT_TRUE(high) << "no reading of 90 % within 3 s (" << waited << " ms)\n" << output_;
        EXPECT_TRUE(
            readUntil([](const std::string& out) { return out.find(kPillShown) != std::string::npos; }, 2000))
            << output_;
    }
}

TEST_F(MonitorHarnessTest, TheOpenNotchShowsTheProcessorCardOnItsPerformancePage) {
    launch("performance");
    EXPECT_TRUE(readUntil(
        [](const std::string& out) { return out.find(kNotchShowsProcessor) != std::string::npos; }, 10000))
        << output_;
    // The page is a plain viewer: a snapshot at once and every 3 s after.
    ASSERT_TRUE(readUntil([](const std::string& out) { return !snapshotsIn(out).empty(); }, 5000)) << output_;
    EXPECT_TRUE(snapshotsIn(output_).front().contains("cpuUsagePercentage"));
}

} // namespace
