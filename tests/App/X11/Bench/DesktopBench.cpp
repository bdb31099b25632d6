// What the real program costs on a desktop, in each state a user leaves it
// in, beside a program of another kind doing the like where one is
// installed (scripts/setup-deps bench installs them). Not a test: it prints
// one line per row, judges nothing, and no test runs it. By hand:
//
//   bin/tavrin_bench_desktop [--program <path>] [--rows 1,6,10] [--seconds 20]
//
// --program measures another build of the program (its adapter beside it),
// --rows runs only those rows (gtest's --gtest_filter works as well),
// --seconds sets each measured span. A reference program runs beside ours
// over the same span; one that is not installed is said so.
//
// Each row starts the program on a private X server under openbox, on a
// private session bus (and a private sound server where pulseaudio is
// installed), in a home of its own with a finished first run; puts it in the
// row's state as a user would (the pointer and keys through XTest, the window
// manager, a media player on the bus) or through what it stores; waits until
// it has settled (two spans of two seconds in a row alike); and measures it
// for the span: ticks (1/100 s of a core, utime + stime) and wake-ups
// (voluntary context switches) from /proc, of the program and the adapter it
// started, and its repaints from the counter it keeps when
// TAVRIN_REPAINT_COUNTER names a file (RepaintCounterTable).
#include "App/X11/Bench/DesktopBenchSession.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Platform/Linux/Qt/X11/SelectionOwner.h"
#include "Platform/Linux/Qt/X11/XTestClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace tavrin::bench;
using tavrin::testing::SelectionOwner;
using tavrin::testing::XTestClient;

// Under openbox unless the environment asks for another (or none: "").
[[maybe_unused]] const bool gUnderOpenbox = ::setenv("TAVRIN_X11_WINDOW_MANAGER", "openbox", 0) == 0;

// --rows becomes gtest's filter: the bench starts itself again with the
// filter in its environment, before gtest has read its flags.
[[maybe_unused]] const bool gRowsFiltered = [] {
    if (options().rows.empty() || std::getenv("GTEST_FILTER") != nullptr) {
        return false;
    }
    std::string filter;
    for (const int row : options().rows) {
        filter += (filter.empty() ? "" : ":") + format("DesktopBench.Row%02d_*", row);
    }
    ::setenv("GTEST_FILTER", filter.c_str(), 1);
    std::ifstream file("/proc/self/cmdline");
    std::vector<std::string> args;
    for (std::string arg; std::getline(file, arg, '\0');) {
        args.push_back(arg);
    }
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    return false; // not started again: the rows left out skip themselves
}();

std::optional<pid_t> pidOf(QuietProcess* process) {
    return process != nullptr ? std::optional<pid_t>(process->pid()) : std::nullopt;
}
std::optional<double> percentOf(const std::optional<UsageSpan>& span) {
    return span ? std::optional<double>(span->percent()) : std::nullopt;
}
std::optional<double> wakeupsOf(const std::optional<UsageSpan>& span) {
    return span ? std::optional<double>(span->wakeupsPerSecond()) : std::nullopt;
}
std::string usageText(const UsageSpan& span) {
    return format("%.2f %% %.2f wake-ups/s", span.percent(), span.wakeupsPerSecond());
}
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A hand moving the pointer over the lower desktop, away from the notch,
// sixty times a second, as device motion (XTest), on a connection of its
// own, until it goes.
class PointerSweep final {
public:
    PointerSweep()
        : thread_([this] {
              XTestClient hand;
              const auto start = Clock::now();
              auto next = start;
              for (int step = 0; !stop_; ++step) {
                  const double t = step / 60.0;
                  const int x = 100 + static_cast<int>(540 * (1 + std::sin(t * 0.9)));
                  const int y = 450 + static_cast<int>(165 * (1 + std::sin(t * 1.7)));
                  hand.moveTo(x, y);
                  ++moves_;
                  next += std::chrono::microseconds(16667);
                  std::this_thread::sleep_until(next);
              }
          }) {}
    ~PointerSweep() {
        stop_ = true;
        thread_.join();
    }
    PointerSweep(const PointerSweep&) = delete;
    PointerSweep& operator=(const PointerSweep&) = delete;

    int moves() const { return moves_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> moves_{0};
    std::thread thread_;
};

// The span's wake-ups and ticks thread by thread, under its row.
void printThreads(const UsageSpan& span) {
    std::printf("    %s, by thread:\n", span.after.processNames().c_str());
    for (const auto& line : span.threadLines()) {
        std::printf("      %s\n", line.c_str());
    }
    std::fflush(stdout);
}

TEST_F(DesktopBench, Row01_AtRest) {
    const std::string what = "1 at rest (4 modules, no window)";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    auto* copyq = startReference({"copyq"});
    settle(pidOf(copyq));
    const auto m = measure(pidOf(copyq));
    if (!m) {
        return printLost(what, "ended");
    }
    const auto perMinute = [](const UsageSpan& s) {
        return format("%.0f ticks/min %.2f wake-ups/s", s.ticksPer(60), s.wakeupsPerSecond());
    };
    printRow(what,
             perMinute(m->ours) + ", " + repaintText("%.1f repaints/s", m->allPaintsPerSecond()) +
                 m->busiestClasses(),
             referenceText("copyq", m->reference, perMinute),
             ratioOf(m->ours.wakeupsPerSecond(), wakeupsOf(m->reference)), "≤ 1 wake-up/s whole process");
    printThreads(m->ours);
}

TEST_F(DesktopBench, Row02_PointerMovingWithTheNotchClosed) {
    const std::string what = "2 pointer moving, notch closed";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    auto* copyq = startReference({"copyq"});
    settle(pidOf(copyq));
    std::optional<PointerSweep> sweep(std::in_place);
    // Past the entering of the lower desktop, which may wake the program once.
    pass(2000);
    const int movesBefore = sweep->moves();
    const auto m = measure(pidOf(copyq));
    const double moves = (sweep->moves() - movesBefore) / (m ? m->ours.seconds() : 1);
    sweep.reset();
    if (!m) {
        return printLost(what, "ended");
    }
    const std::string ours = usageText(m->ours) +
                             format(", main thread %.2f wake-ups/s (%.0f moves/s), ",
                                    m->ours.wakeupsPerSecondOf(app_->pid), moves) +
                             repaintText("%.1f repaints/s", m->allPaintsPerSecond());
    printRow(what, ours + m->busiestClasses(), referenceText("copyq", m->reference, usageText),
             ratioOf(m->ours.percent(), percentOf(m->reference)),
             "≤ 0.3 %, main thread woken only entering/leaving the zone");
}

// A player on the session bus before the program starts, so that its track
// is there from the start.
void startPlayer(std::unique_ptr<tavrin::testing::ChildProcess>& player, const std::string& busAddress,
                 const std::string& status, const std::string& title) {
    player = tavrin::testing::ChildProcess::start({TAVRIN_FAKE_MPRIS_PLAYER, "--name", "banco", "--identity",
                                                   "Reproductor", "--desktop-entry", "org.example.player",
                                                   "--title", title, "--artist", "Artista", "--length",
                                                   "200000000", "--position", "10000000", "--status", status},
                                                  {{"DBUS_SESSION_BUS_ADDRESS", busAddress}});
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->readLine(10s), std::optional<std::string>("ready"));
}

TEST_F(DesktopBench, Row03_ClosedNotchWithAPausedLongTitle) {
    const std::string what = "3 closed notch, paused long title";
    ASSERT_NO_FATAL_FAILURE(
        startPlayer(player_, bus_->line(), "Paused",
                    "Una canción con un título larguísimo que no cabe de ninguna manera en "
                    "la fila del notch cerrado ni tampoco en la del notch abierto"));
    ASSERT_NO_FATAL_FAILURE(seed(false, true));
    ASSERT_NO_FATAL_FAILURE(launch(true));
    // The wings widen the closed notch once the track has come.
    const bool shown = waitFor([&] { return notch() && notch()->frame.width > 288; }, 10000);
    settle();
    const auto m = measure();
    if (!m) {
        return printLost(what, "ended");
    }
    const auto panel = m->window(kPanel);
    const auto size = notch() ? notch()->frame : Frame{};
    const std::string ours = usageText(m->ours) + ", " +
                             repaintText("%.1f repaints/s", panel.paintsPerSecond) +
                             format(" (%.1f frames/s, notch %dx%d%s)", panel.framesPerSecond, size.width,
                                    size.height, shown ? "" : ", the track did not show");
    printRow(what, ours + m->busiestClasses(), "no reference", "-", "0 repaints/s while paused");
}

TEST_F(DesktopBench, Row04_ClosedNotchPlaying) {
    const std::string what = "4 closed notch, playing";
    ASSERT_NO_FATAL_FAILURE(startPlayer(player_, bus_->line(), "Playing", "Tono"));
    ASSERT_NO_FATAL_FAILURE(seed(false, true));
    ASSERT_NO_FATAL_FAILURE(launch(true));
    const bool shown = waitFor([&] { return notch() && notch()->frame.width > 288; }, 10000);
    auto* mpv = startReference(
        {"mpv", "--no-config", "--no-video", "--ao=null", "--really-quiet", "av://lavfi:sine"});
    settle(pidOf(mpv));
    const auto m = measure(pidOf(mpv));
    if (!m) {
        return printLost(what, "ended");
    }
    const auto panel = m->window(kPanel);
    const std::string ours =
        usageText(m->ours) + ", " + repaintText("%.1f frames/s", panel.framesPerSecond) +
        format(" (%.1f repaints/s%s)", panel.paintsPerSecond, shown ? "" : ", the track did not show");
    printRow(what, ours + m->busiestClasses(), referenceText("mpv", m->reference, usageText),
             ratioOf(m->ours.percent(), percentOf(m->reference)), "≤ 1 %, ≤ 30 frames/s");
}

std::string ticksText(const UsageSpan& span) {
    return format("%.1f ticks/30 s %.2f wake-ups/s", span.ticksPer(30), span.wakeupsPerSecond());
}

TEST_F(DesktopBench, Row05_ClosedNotchWithTheFocusRingCounting) {
    const std::string what = "5 closed notch, focus ring counting";
    ASSERT_NO_FATAL_FAILURE(seed(true, true, true));
    ASSERT_NO_FATAL_FAILURE(launch(true));
    const bool restored = waitFor([&] { return count("Sesión de Pomodoro recuperada (work)") > 0; }, 10000);
    auto* xclock = startReference({"xclock", "-update", "1"});
    settle(pidOf(xclock));
    const auto m = measure(pidOf(xclock));
    if (!m) {
        return printLost(what, "ended");
    }
    const auto panel = m->window(kPanel);
    const std::string ours = ticksText(m->ours) + ", " + repaintText("%.1f frames/s", panel.framesPerSecond) +
                             (restored ? "" : " (no block restored)");
    printRow(what, ours + m->busiestClasses(), referenceText("xclock", m->reference, ticksText),
             ratioOf(m->ours.ticksPer(30),
                     m->reference ? std::optional<double>(m->reference->ticksPer(30)) : std::nullopt),
             "≤ 5 ticks/30 s, ≤ 2 wake-ups/s");
    // What each thread wakes for is what the wake-ups goal weighs.
    printThreads(m->ours);
}

TEST_F(DesktopBench, Row06_HubMonitorPageShownCoveredAndMinimised) {
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(false));
    if (!walkSidebarTo("monitor", 6)) {
        return printLost("6 hub monitor page", "the monitor page did not show");
    }
    // htop in a terminal of its own, redrawing every second.
    auto* script = startReference(
        {"script", "-qfc", "htop -d 10", "/dev/null"},
        {{"TERM", std::string("xterm")}, {"COLUMNS", std::string("120")}, {"LINES", std::string("40")}});
    std::optional<pid_t> htop;
    if (script != nullptr && QuietProcess::installed("htop")) {
        waitFor([&] { return (htop = UsageReading::childNamed(script->pid(), "htop")).has_value(); }, 5000);
    }
    const auto hubText = [&](const Measured& m) {
        const auto window = m.window(kHub);
        return usageText(m.ours) + ", " + repaintText("%.1f repaints/s", window.paintsPerSecond) +
               format(" (%.1f frames/s)", window.framesPerSecond) + m.busiestClasses();
    };
    const auto printState = [&](const std::string& what, const std::string& goal) {
        settle(htop);
        const auto m = measure(htop);
        if (!m) {
            printLost(what, "ended");
            return false;
        }
        printRow(what, hubText(*m), referenceText("htop", m->reference, usageText),
                 ratioOf(m->ours.percent(), percentOf(m->reference)), goal);
        return true;
    };
    if (!printState("6 hub monitor page shown", "≤ 1 %")) {
        return;
    }
    {
        CoveringWindow cover(*desk_);
        if (!waitFor([&] { return cover.coversTheScreen(); }, 5000)) {
            printLost("6b hub monitor page covered", "the covering window did not cover the screen");
        } else if (!printState("6b hub monitor page covered", "≤ 1 %, ~0 repaints/s")) {
            return;
        }
    }
    pass(1000);
    const auto window = hub();
    if (!window) {
        return printLost("6c hub monitor page minimised", "the hub did not show again");
    }
    minimise(*desk_, window->id);
    if (!waitFor([&] { return !hub().has_value(); }, 5000)) {
        return printLost("6c hub monitor page minimised", "the window manager did not minimise the hub");
    }
    printState("6c hub monitor page minimised", "≤ 1 %, ~0 repaints/s");
}

TEST_F(DesktopBench, Row07_OpenNotchOnItsMonitorPage) {
    const std::string what = "7 open notch, monitor page";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    settle();
    desk_->moveTo(XvfbServer::kWidth / 2, 300);
    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    if (!waitFor([&] { return notch() && notch()->frame.height >= 200; }, 5000)) {
        return printLost(what, "the notch did not open");
    }
    framesRest(kPanel);
    const Frame open = notch()->frame;
    // The header's fourth tab (music, tray, clipboard, monitor): the
    // selected first one carries its title, each other is 30 wide, and the
    // second stands 152 in from the panel's edge.
    const auto pagePaints = [&] { return repaints_->widgetClass("ZodizPerformanceView").paints; };
    bool onPage = false;
    for (const int offset : {212, 206, 218, 200, 224}) {
        const auto before = pagePaints();
        desk_->moveTo(open.x + offset, 31);
        pass(100);
        desk_->click(open.x + offset, 31);
        if ((onPage = waitFor([&] { return pagePaints() > before; }, 2000))) {
            break;
        }
    }
    // At rest inside the open notch, below its header.
    desk_->moveTo(open.x + 70, 150);
    settle();
    const auto m = measure();
    if (!m) {
        return printLost(what, "ended");
    }
    const auto panel = m->window(kPanel);
    const std::string ours = usageText(m->ours) + ", " + repaintText("%.1f frames/s", panel.framesPerSecond) +
                             (onPage || !countsRepaints() ? "" : " (the monitor page did not show)");
    printRow(what, ours + m->busiestClasses(), "no reference", "-", "≤ 0.5 %");
}

TEST_F(DesktopBench, Row08_HubFocusPageWithABlockRunning) {
    const std::string what = "8 hub focus page, block running";
    ASSERT_NO_FATAL_FAILURE(seed(true, false, true));
    ASSERT_NO_FATAL_FAILURE(launch(false));
    waitFor([&] { return count("Sesión de Pomodoro recuperada (work)") > 0; }, 10000);
    if (!walkSidebarTo("focus", 7)) {
        return printLost(what, "the focus page did not show");
    }
    settle();
    const auto m = measure();
    if (!m) {
        return printLost(what, "ended");
    }
    const auto window = m->window(kHub);
    const std::string ours =
        ticksText(m->ours) + ", " + repaintText("%.1f hub frames/s", window.framesPerSecond);
    printRow(what, ours + m->busiestClasses(), "no reference", "-", "≤ 5 ticks/30 s");
}

TEST_F(DesktopBench, Row09_HubHomeWithTheMonitorOn) {
    const std::string what = "9 hub home, monitor on";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(false));
    if (!waitFor([&] { return hub().has_value() && count("Sección del centro mostrada (home)") > 0; },
                 15000)) {
        return printLost(what, "the hub did not show its home page");
    }
    settle();
    const auto m = measure();
    if (!m) {
        return printLost(what, "ended");
    }
    const auto window = m->window(kHub);
    // The home page's figures follow the monitor's ordinary sampling.
    const double samples = m->ours.seconds() / SystemMonitorService::interval;
    const std::string ours =
        ticksText(m->ours) + ", " +
        repaintText("%.2f frames per sample", static_cast<double>(window.frames) / samples) +
        format(" (one each %.0f s; %.1f repaints/s)", SystemMonitorService::interval, window.paintsPerSecond);
    printRow(what, ours + m->busiestClasses(), "no reference", "-", "1 redraw per sample");
}

TEST_F(DesktopBench, Row10_OneOpenAndCloseOfTheNotch) {
    const std::string what = "10 notch open + close";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    settle();
    const Frame closed = notch()->frame;
    const int x = XvfbServer::kWidth / 2;
    std::vector<double> cpuMs;
    std::vector<double> longestMs;
    std::vector<double> frames;
    std::vector<double> cycleSeconds;
    for (int round = 0; round < 5; ++round) {
        desk_->moveTo(x, 400);
        pass(500);
        repaints_->resetLongestFrame(kPanel);
        const auto framesBefore = repaints_->window(kPanel).frames;
        const auto before = UsageReading::of(app_->pid);
        // A hand going up to the notch in ten steps.
        for (int step = 1; step <= 10; ++step) {
            desk_->moveTo(x, 400 - step * 40);
            pass(16);
        }
        const bool opened = waitFor([&] { return notch() && notch()->frame.height >= 200; }, 5000);
        framesRest(kPanel);
        desk_->moveTo(x, 400);
        const bool closedAgain = waitFor([&] { return notch() && notch()->frame == closed; }, 5000);
        framesRest(kPanel);
        const auto after = UsageReading::of(app_->pid);
        if (!opened || !closedAgain || !before || !after) {
            return printLost(what, opened ? "the notch did not close" : "the notch did not open");
        }
        cpuMs.push_back(std::max(0.0, static_cast<double>(after->runNanos() - before->runNanos()) / 1e6));
        cycleSeconds.push_back(std::chrono::duration<double>(after->at() - before->at()).count());
        const auto panel = repaints_->window(kPanel);
        longestMs.push_back(static_cast<double>(panel.frameNanosMax) / 1e6);
        frames.push_back(static_cast<double>(panel.frames - framesBefore));
    }
    park();
    const std::string ours = format("CPU median %.1f ms max %.1f ms per open+close (5, each %.1f s), ",
                                    median(cpuMs), maximum(cpuMs), median(cycleSeconds)) +
                             (countsRepaints() ? format("longest frame %.1f ms, %.0f frames each",
                                                        maximum(longestMs), median(frames))
                                               : std::string("frames n/a"));
    printRow(what, ours, "no reference", "-", "≤ 50 ms CPU, every frame ≤ 8 ms");
}

// The texts of the clipboard history file, newest first.
std::vector<std::string> historyTexts(const UserHome& home) {
    std::vector<std::string> texts;
    std::ifstream in(home.dataFile("clipboard_history.json"));
    if (!in) {
        return texts;
    }
    const auto file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_array()) {
        for (const auto& entry : file) {
            if (entry.is_object() && entry.contains("content") && entry["content"].is_string()) {
                texts.push_back(entry["content"].get<std::string>());
            }
        }
    }
    return texts;
}

std::unique_ptr<SelectionOwner> copy(const std::string& text) {
    return std::make_unique<SelectionOwner>(std::vector<SelectionOwner::Offer>{
        {"UTF8_STRING", text}, {"text/plain;charset=utf-8", text}, {"STRING", text}});
}

TEST_F(DesktopBench, Row11_ACopyUntilItIsStored) {
    const std::string what = "11 copy → stored";
    ASSERT_NO_FATAL_FAILURE(seed());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    settle();
    const fs::path folder = home_.dataFile("clipboard_history.json").parent_path();
    fs::create_directories(folder);
    // Each save of the history ends with a rename into the folder.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    const auto stored = [&](const std::string& text) {
        const auto texts = historyTexts(home_);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Waits for a save that holds `text`, reading the program's output meanwhile.
    const auto untilStored = [&](const std::string& text, Clock::time_point since) -> std::optional<double> {
        const auto until = Clock::now() + 5s;
        while (Clock::now() < until) {
            pollfd fds[2] = {{watch, POLLIN, 0}, {app_->outputFd, POLLIN, 0}};
            ::poll(fds, app_->outputFd >= 0 ? 2 : 1, 50);
            if ((fds[0].revents & POLLIN) != 0) {
                char events[4096];
                while (::read(watch, events, sizeof events) > 0) {
                }
                if (stored(text)) {
                    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
                }
            }
            if (app_->outputFd >= 0 && (fds[1].revents & POLLIN) != 0) {
                pass(1);
            }
        }
        return std::nullopt;
    };
    const std::string tag = std::to_string(::getpid());
    std::vector<double> latencies;
    int lost = 0;
    std::unique_ptr<SelectionOwner> owner;
    for (int i = 0; i < 20; ++i) {
        const std::string text = "copia-" + tag + "-" + std::to_string(i);
        owner = copy(text);
        const auto took = untilStored(text, Clock::now());
        if (took) {
            latencies.push_back(*took);
        } else {
            ++lost;
        }
        pass(300);
    }
    int quickStored = 0;
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 10; ++i) {
            texts.push_back("seguida-" + tag + "-" + std::to_string(i));
            owner = copy(texts.back());
            pass(350);
        }
        pass(3000);
        for (const auto& text : texts) {
            quickStored += stored(text) ? 1 : 0;
        }
    }
    owner.reset();
    ::close(watch);
    const std::string ours = format("median %.0f ms max %.0f ms (%d of 20 stored), 0.35 s apart %d/10 stored",
                                    median(latencies), maximum(latencies), 20 - lost, quickStored);

    // The reference, after ours: copyq's own latency, asked of it through its
    // client (each answer takes some 20 ms, which bounds what it can tell).
    std::string reference = "copyq not installed";
    std::optional<double> referenceMedian;
    if (auto* copyq = startReference({"copyq"})) {
        pass(3000);
        // env takes its removals before its settings.
        std::string removals;
        std::string settings;
        for (const auto& [name, value] : referenceEnvironment()) {
            if (value) {
                settings += " " + name + "='" + *value + "'";
            } else {
                removals += " -u " + name;
            }
        }
        const std::string prefix = "env" + removals + settings;
        const auto read = [&](const std::string& rows) {
            std::string text;
            if (FILE* pipe = ::popen((prefix + " copyq read " + rows + " 2>/dev/null").c_str(), "r")) {
                char buffer[4096];
                for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                    text.append(buffer, n);
                }
                ::pclose(pipe);
            }
            return text;
        };
        std::vector<double> theirs;
        for (int i = 0; i < 20; ++i) {
            const std::string text = "copyq-" + tag + "-" + std::to_string(i);
            owner = copy(text);
            const auto since = Clock::now();
            while (Clock::now() - since < 5s && read("0") != text) {
                pass(1);
            }
            if (read("0") == text) {
                theirs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - since).count());
            }
            pass(300);
        }
        std::vector<std::string> texts;
        for (int i = 0; i < 10; ++i) {
            texts.push_back("copyq-seguida-" + tag + "-" + std::to_string(i));
            owner = copy(texts.back());
            pass(350);
        }
        pass(3000);
        const std::string recent = read("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14");
        int theirsQuick = 0;
        for (const auto& text : texts) {
            theirsQuick += recent.find(text) != std::string::npos ? 1 : 0;
        }
        owner.reset();
        const std::string latency =
            theirs.empty() ? std::string("no copy seen")
                           : format("median %.0f ms max %.0f ms", median(theirs), maximum(theirs));
        reference = copyq->running() ? format("copyq %s (%zu of 20; asked through its client), 0.35 s apart "
                                              "%d/10 stored",
                                              latency.c_str(), theirs.size(), theirsQuick)
                                     : std::string("copyq did not run");
        if (!theirs.empty()) {
            referenceMedian = median(theirs);
        }
    }
    printRow(what, ours, reference, ratioOf(median(latencies), referenceMedian), "≤ 50 ms, all stored");
}

} // namespace
