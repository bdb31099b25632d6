#pragma once

#include "App/LaunchOptions.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class QtDisplayFailureWatch;
}

// The display this start opens: asked before Qt connects, and followed while
// the program runs. A display that cannot be reached ends the start with a
// log line that names it and ExitStatus::noDisplay; one that goes away while
// the program runs gets the ordered shutdown, then ExitStatus::displayLost.
// Made on the main thread before the QApplication, and outlives it.
class StartupDisplay final {
public:
    // A local X server answers within milliseconds, one over a slow remote
    // link within a second or two.
    static constexpr std::chrono::seconds kAnswerLimit{5};

    explicit StartupDisplay(LaunchOptions options);
    ~StartupDisplay();
    StartupDisplay(const StartupDisplay&) = delete;
    StartupDisplay& operator=(const StartupDisplay&) = delete;

    // Whether the display Qt will open answers; when not, says why in the log.
    // Asks only an X server: another window system is left to Qt, and a
    // failure there is still told in our words.
    bool reachable() const;
    // Once the program has launched: what a lost display does before the
    // end. A display lost before that ends the program with only a log line.
    void onDisplayLost(std::function<void()> orderedShutdown);

private:
    std::string displayName() const;

    LaunchOptions options_;
    platform::EnvironmentLookup env_;
    std::shared_ptr<std::function<void()>> orderedShutdown_ = std::make_shared<std::function<void()>>();
    std::unique_ptr<platform::QtDisplayFailureWatch> watch_;
};
