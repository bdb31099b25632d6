#pragma once

#include "App/ChildProgram.h"
#include "App/RepaintCounterFile.h"
#include "App/X11/Bench/BenchDesk.h"
#include "App/X11/Bench/QuietProcess.h"
#include "App/X11/Bench/UsageReading.h"
#include "App/X11/ProgramRun.h"
#include "App/X11/UserHome.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Mpris/ChildProcess.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/Models/TavrinSettings.h"

#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The desktop benchmark's session: the private servers, the program in a
// home of its own, the reference programs beside it, and the spans they are
// measured over (DesktopBench.cpp has the rows).
namespace tavrin::bench {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::Frame;
using tavrin::testing::RepaintCounterFile;
using tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;

inline constexpr const char* kStarted = "Tavrin inicializado";
inline constexpr const char* kPanel = "zodizPanel";
inline constexpr const char* kHub = "TavrinPreferencesWindow";

struct Options {
    std::string program = TAVRIN_BINARY;
    std::set<int> rows;
    double seconds = 20;
};

// Read from the command line as the kernel holds it: the shared test main
// hands gtest the arguments and keeps none for the program.
inline const Options& options() {
    static const Options parsed = [] {
        Options out;
        std::ifstream file("/proc/self/cmdline");
        std::vector<std::string> args;
        for (std::string arg; std::getline(file, arg, '\0');) {
            args.push_back(arg);
        }
        for (std::size_t i = 1; i + 1 < args.size(); ++i) {
            if (args[i] == "--program") {
                out.program = fs::absolute(args[i + 1]).string();
            } else if (args[i] == "--seconds") {
                out.seconds = std::max(2.0, std::atof(args[i + 1].c_str()));
            } else if (args[i] == "--rows") {
                std::istringstream list(args[i + 1]);
                for (std::string row; std::getline(list, row, ',');) {
                    out.rows.insert(std::atoi(row.c_str()));
                }
            }
        }
        return out;
    }();
    return parsed;
}

inline double secondsSince2001() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - platform::kSecondsFrom1970To2001;
}

inline std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five;
    file >> one >> five;
    return one + " " + five;
}

inline std::string format(const char* pattern, auto... values) {
    char text[400];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// One row: what it is, ours, the reference's, the ratio of the two main
// figures, and the goal.
inline void printRow(const std::string& what, const std::string& ours, const std::string& reference,
                     const std::string& ratioText, const std::string& goal) {
    std::printf("%-40s tavrin %s | %s | ratio %s | goal %s\n", what.c_str(), ours.c_str(), reference.c_str(),
                ratioText.c_str(), goal.c_str());
    std::fflush(stdout);
}

// Ours over the reference's: "-" without a reference (or both at 0), "inf"
// over a reference at 0.
inline std::string ratioOf(double ours, std::optional<double> reference) {
    if (!reference || (*reference <= 0 && ours <= 0)) {
        return "-";
    }
    return *reference <= 0 ? std::string("inf") : format("%.2f", ours / *reference);
}

// Paints and frames of one window over a span.
struct WindowFigures {
    double paintsPerSecond = 0;
    double framesPerSecond = 0;
    std::uint64_t frames = 0;
    double longestFrameMs = 0;
};

class DesktopBench : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        row_ = std::atoi(name.c_str() + 3); // "Row06_…"
        if (!options().rows.empty() && options().rows.count(row_) == 0) {
            GTEST_SKIP() << "not among --rows";
        }
        TAVRIN_REQUIRE_XVFB();
        printHeaderOnce();
        desk_.emplace();
        park();
        fs::create_directories(home_.folder() / "bus");
        bus_ = tavrin::testing::PrivateServer::startSessionBus(home_.folder() / "bus");
        ASSERT_NE(bus_, nullptr) << "the private session bus did not start";
        startSoundServer();
    }

    void TearDown() override {
        references_.clear();
        tavrin::testing::stopIfRunning(app_, output_);
        player_.reset();
        sound_.reset();
        bus_.reset();
    }

    void printHeaderOnce() {
        static bool printed = false;
        if (printed) {
            return;
        }
        printed = true;
        std::printf(
            "tavrin_bench_desktop: %s\n  on Xvfb %dx%d under %s; each row measured over %.0f s once settled; "
            "%ld cores; load %s\n",
            options().program.c_str(), XvfbServer::kWidth, XvfbServer::kHeight,
            XvfbServer::windowManager().empty() ? "no window manager" : XvfbServer::windowManager().c_str(),
            options().seconds, ::sysconf(_SC_NPROCESSORS_ONLN), loadAverage().c_str());
        std::printf("  ticks: 1/100 s of a core (utime + stime); wake-ups: voluntary context switches; "
                    "ours include the adapter the program starts\n");
        std::fflush(stdout);
    }

    // The pointer where it wakes nothing: the bottom right corner, below
    // and beside every window the program opens.
    void park() { desk_->moveTo(XvfbServer::kWidth - 4, XvfbServer::kHeight - 4); }

    // A private sound server with one silent output, as a desktop has one;
    // none where pulseaudio is not installed.
    void startSoundServer() {
        if (!QuietProcess::installed("pulseaudio")) {
            return;
        }
        const auto socket = (home_.folder() / "pulse.sock").string();
        auto sound = QuietProcess::start(
            {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm",
             "--use-pid-file=no", "-L", "module-null-sink", "-L",
             "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
            {{"HOME", home_.folder().string()}, {"XDG_RUNTIME_DIR", (home_.folder() / "runtime").string()}});
        if (!sound) {
            return;
        }
        sound_.emplace(std::move(*sound));
        const auto until = Clock::now() + 10s;
        while (!fs::exists(socket) && Clock::now() < until) {
            std::this_thread::sleep_for(50ms);
        }
        if (fs::exists(socket)) {
            soundServer_ = "unix:" + socket;
        } else {
            sound_.reset();
        }
    }

    // What a user who went through the welcome has stored: the four modules
    // that start on (and the focus module with `focus`), their introductions
    // seen; the notch's wings shown with `wings` (a screen without a notch
    // hides them by default); and a running work block of 25 minutes with
    // `block`, as the program stores one.
    void seed(bool focus = false, bool wings = false, bool block = false) {
        platform::FileUserDefaultsProvider provider(home_.home() / ".config/tavrin", "com.tavrin.zodiz");
        auto defaults = provider.standard();
        const double now = secondsSince2001();
        defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
        LegalAcceptance::record(*defaults, now);
        TavrinSettings settings;
        TavrinModuleLayout layout({}, {}, {});
        for (const auto id : TavrinModuleIDs::allCases) {
            const bool on = id == TavrinModuleID::zodiz || id == TavrinModuleID::tray ||
                            id == TavrinModuleID::clipboard || id == TavrinModuleID::monitor ||
                            (focus && id == TavrinModuleID::focus);
            layout.setRecord(ModuleStateRecord(on, true), id);
        }
        settings.moduleLayout = layout;
        if (wings) {
            settings.zodizWingsChoice = true;
        }
        const auto encoded = settings.encode();
        ASSERT_TRUE(encoded);
        defaults->set(SettingsManager::kUserDefaultsKey,
                      platform::DefaultsData{std::vector<std::uint8_t>(encoded->begin(), encoded->end())});
        if (block) {
            const PomodoroSessionSnapshot snapshot{PomodoroPhase::work, false, now + 1500, 1500, 1500, 0, 0};
            const auto json = snapshot.encode();
            ASSERT_TRUE(json);
            defaults->set(PomodoroTimerService::kSessionKey,
                          platform::DefaultsData{std::vector<std::uint8_t>(json->begin(), json->end())});
        }
    }

    std::map<std::string, std::optional<std::string>> programEnvironment() const {
        auto environment = home_.environment();
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus_->line();
        environment["DBUS_SYSTEM_BUS_ADDRESS"] = std::string("unix:path=/nonexistent/tavrin-bench-bus");
        if (!soundServer_.empty()) {
            environment["PULSE_SERVER"] = soundServer_;
        }
        environment["TAVRIN_REPAINT_COUNTER"] = repaintsPath().string();
        return environment;
    }
    fs::path repaintsPath() const { return home_.folder() / "repaints"; }

    // Starts the program, as the login item does with `atLogin` (no window
    // opens) or as a user does (the hub opens on its home page), and waits
    // for its closed notch.
    void launch(bool atLogin) {
        tavrin::testing::launchUntil(
            app_, output_, options().program,
            {.arguments = atLogin ? std::vector<std::string>{"--login-item"} : std::vector<std::string>{},
             .environment = programEnvironment(),
             .ignoredSignals = {}},
            kStarted, 30000);
        ASSERT_TRUE(app_);
        repaints_.emplace(repaintsPath().string());
        ASSERT_TRUE(waitFor([&] { return notch().has_value(); }, 15000)) << output_;
    }

    // Lets `ms` pass, reading what the program writes meanwhile so that it
    // never blocks on a full pipe.
    void pass(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0 || !tavrin::testing::waitForOutput(*app_, std::string(1, '\x01'), output_,
                                                             static_cast<int>(left))) {
                // The output ended with the program: the time still passes.
                if (Clock::now() < until) {
                    std::this_thread::sleep_for(
                        std::min<std::chrono::nanoseconds>(until - Clock::now(), 20ms));
                }
            }
        }
    }
    bool waitFor(const std::function<bool()>& done, int timeoutMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Clock::now() > until) {
                return false;
            }
            pass(20);
        }
        return true;
    }
    // Until window `name` has drawn no frame for 300 ms (its motion is
    // over), three seconds at most; a program that counts no repaints gets
    // a second.
    void framesRest(const std::string& name) {
        if (!countsRepaints()) {
            pass(1000);
            return;
        }
        auto last = repaints_->window(name).frames;
        auto since = Clock::now();
        waitFor(
            [&] {
                const auto now = repaints_->window(name).frames;
                if (now != last) {
                    last = now;
                    since = Clock::now();
                }
                return Clock::now() - since >= 300ms;
            },
            3000);
    }
    int count(const std::string& line) const {
        int found = 0;
        for (std::size_t at = 0; (at = output_.find(line, at)) != std::string::npos; at += line.size()) {
            ++found;
        }
        return found;
    }

    std::optional<Desk::Window> notch() { return notchOf(*desk_, app_->pid); }
    std::optional<Desk::Window> hub() { return hubOf(*desk_, app_->pid); }

    // A reference program beside ours, in a home of its own on the same
    // server; none when it is not installed.
    QuietProcess* startReference(const std::vector<std::string>& argv,
                                 std::map<std::string, std::optional<std::string>> extra = {}) {
        auto environment = referenceHome_.environment();
        for (auto& [name, value] : extra) {
            environment[name] = value;
        }
        auto process = QuietProcess::start(argv, environment);
        if (!process) {
            return nullptr;
        }
        references_.push_back(std::make_unique<QuietProcess>(std::move(*process)));
        return references_.back().get();
    }
    std::map<std::string, std::optional<std::string>> referenceEnvironment() const {
        return referenceHome_.environment();
    }

    // Waits until the program (and `reference`) have settled: two spans of
    // two seconds in a row, each woken about as often as the one before,
    // or half a minute at most.
    void settle(std::optional<pid_t> reference = std::nullopt) {
        const auto alike = [](long long a, long long b) {
            return std::llabs(a - b) <= std::max(6LL, std::max(a, b) / 4);
        };
        auto ours = UsageReading::of(app_->pid);
        auto theirs = reference ? UsageReading::of(*reference) : std::nullopt;
        std::optional<long long> lastOurs, lastTheirs;
        for (int span = 0, alikeInARow = 0; span < 15 && alikeInARow < 2 && ours; ++span) {
            pass(2000);
            auto oursNow = UsageReading::of(app_->pid);
            auto theirsNow = reference ? UsageReading::of(*reference) : std::nullopt;
            if (!oursNow) {
                return;
            }
            const long long wokeOurs = UsageSpan{*ours, *oursNow}.wakeups();
            const long long wokeTheirs = theirs && theirsNow ? UsageSpan{*theirs, *theirsNow}.wakeups() : 0;
            const bool steady =
                lastOurs && alike(*lastOurs, wokeOurs) && (!lastTheirs || alike(*lastTheirs, wokeTheirs));
            alikeInARow = steady ? alikeInARow + 1 : 0;
            lastOurs = wokeOurs;
            if (theirs && theirsNow) {
                lastTheirs = wokeTheirs;
            }
            ours = std::move(oursNow);
            theirs = std::move(theirsNow);
        }
    }

    struct Measured {
        UsageSpan ours;
        std::optional<UsageSpan> reference;
        std::map<std::string, RepaintCounterFile::Figures> windowsBefore;
        std::map<std::string, RepaintCounterFile::Figures> windowsAfter;
        std::map<std::string, RepaintCounterFile::Figures> classesBefore;
        std::map<std::string, RepaintCounterFile::Figures> classesAfter;

        WindowFigures window(const std::string& name) const {
            WindowFigures out;
            const auto after = windowsAfter.find(name);
            if (after == windowsAfter.end()) {
                return out;
            }
            const auto before = windowsBefore.find(name);
            const auto earlier =
                before != windowsBefore.end() ? before->second : RepaintCounterFile::Figures{};
            const double seconds = ours.seconds();
            out.paintsPerSecond = static_cast<double>(after->second.paints - earlier.paints) / seconds;
            out.frames = after->second.frames - earlier.frames;
            out.framesPerSecond = static_cast<double>(out.frames) / seconds;
            out.longestFrameMs = static_cast<double>(after->second.frameNanosMax) / 1e6;
            return out;
        }
        // The widget classes that painted most, as "; most: A 12/s, B 3/s";
        // empty when none painted.
        std::string busiestClasses() const {
            std::vector<std::pair<double, std::string>> classes;
            for (const auto& [name, figures] : classesAfter) {
                const auto before = classesBefore.find(name);
                const auto paints =
                    figures.paints - (before != classesBefore.end() ? before->second.paints : 0);
                if (paints > 0) {
                    classes.emplace_back(static_cast<double>(paints) / ours.seconds(), name);
                }
            }
            std::sort(classes.rbegin(), classes.rend());
            std::string out;
            for (std::size_t i = 0; i < classes.size() && i < 3; ++i) {
                out += (i == 0 ? "; most: " : ", ") + classes[i].second + format(" %.1f/s", classes[i].first);
            }
            return out;
        }
        // Of every window of the program.
        double allPaintsPerSecond() const {
            std::uint64_t paints = 0;
            for (const auto& [name, figures] : windowsAfter) {
                const auto before = windowsBefore.find(name);
                paints += figures.paints - (before != windowsBefore.end() ? before->second.paints : 0);
            }
            return static_cast<double>(paints) / ours.seconds();
        }
    };

    // The program (and `reference`) over one span of the bench's length;
    // none once the program is gone.
    std::optional<Measured> measure(std::optional<pid_t> reference = std::nullopt,
                                    const std::function<void()>& during = {}) {
        const auto oursBefore = UsageReading::of(app_->pid);
        const auto theirsBefore = reference ? UsageReading::of(*reference) : std::nullopt;
        const auto windowsBefore = repaints_->rows(RepaintCounterFile::Kind::window);
        const auto classesBefore = repaints_->rows(RepaintCounterFile::Kind::widgetClass);
        if (during) {
            during();
        } else {
            pass(static_cast<int>(options().seconds * 1000));
        }
        const auto oursAfter = UsageReading::of(app_->pid);
        const auto theirsAfter = reference ? UsageReading::of(*reference) : std::nullopt;
        if (!oursBefore || !oursAfter) {
            return std::nullopt;
        }
        Measured out{UsageSpan{*oursBefore, *oursAfter},
                     std::nullopt,
                     windowsBefore,
                     repaints_->rows(RepaintCounterFile::Kind::window),
                     classesBefore,
                     repaints_->rows(RepaintCounterFile::Kind::widgetClass)};
        if (theirsBefore && theirsAfter) {
            out.reference = UsageSpan{*theirsBefore, *theirsAfter};
        }
        return out;
    }

    // Our figures gone: the row says why, with the end of what the program wrote.
    void printLost(const std::string& what, const std::string& why) {
        const std::string tail = output_.size() > 1500 ? output_.substr(output_.size() - 1500) : output_;
        printRow(what, why, "-", "-", "-");
        std::printf("  the program's last output:\n%s\n", tail.c_str());
        std::fflush(stdout);
    }
    bool countsRepaints() const { return repaints_ && repaints_->valid(); }
    std::string repaintText(const char* pattern, double value) const {
        return countsRepaints() ? format(pattern, value) : std::string("repaints n/a");
    }

    // Presses Down in the hub's sidebar until it shows `section`, at most
    // `presses` times, each waited for; whether it got there.
    bool walkSidebarTo(const std::string& section, int presses) {
        const std::string shownLine = "Sección del centro mostrada (";
        std::optional<Desk::Window> window;
        if (!waitFor([&] { return (window = hub()).has_value() && desk_->typesInto(window->id); }, 15000)) {
            return false;
        }
        pass(500);
        for (int i = 0; i < presses && output_.rfind(shownLine + section + ")") == std::string::npos; ++i) {
            const int before = count(shownLine);
            desk_->chord({XK_Down});
            if (!waitFor([&] { return count(shownLine) > before; }, 5000)) {
                return false;
            }
        }
        const auto last = output_.rfind(shownLine);
        return last != std::string::npos &&
               output_.compare(last, shownLine.size() + section.size() + 1, shownLine + section + ")") == 0;
    }

    int row_ = 0;
    UserHome home_;
    UserHome referenceHome_;
    std::optional<Desk> desk_;
    std::unique_ptr<tavrin::testing::PrivateServer> bus_;
    std::optional<QuietProcess> sound_;
    std::string soundServer_;
    std::optional<ChildProgram> app_;
    std::string output_;
    std::optional<RepaintCounterFile> repaints_;
    std::unique_ptr<tavrin::testing::ChildProcess> player_;
    std::vector<std::unique_ptr<QuietProcess>> references_;
};

// The reference's usual figures as text, or why there are none.
inline std::string referenceText(const char* name, const std::optional<UsageSpan>& span,
                                 const std::function<std::string(const UsageSpan&)>& figures) {
    if (!QuietProcess::installed(name)) {
        return std::string(name) + " not installed";
    }
    if (!span) {
        return std::string(name) + " did not run";
    }
    return std::string(name) + " " + figures(*span);
}

} // namespace tavrin::bench
