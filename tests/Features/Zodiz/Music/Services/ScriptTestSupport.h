#pragma once

#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeScriptRunner.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <memory>
#include <optional>
#include <string>

namespace tavrin::testing {

// The runner as the application builds it, on fakes: a manual main loop, a
// background that runs work at once (or holds it, when asked) and a script
// runner answering as the test says; the gate is open unless closed.
struct ScriptHarness {
    explicit ScriptHarness(bool holdBackground = false)
        : background(!holdBackground), runner(std::make_unique<DefaultAppleScriptExecutor>(
                                                  scripts, background, [this] { return allowed; }),
                                              loop) {}

    platform::testing::ManualRunLoop loop;
    platform::testing::FakeBackground background;
    platform::testing::FakeScriptRunner scripts;
    bool allowed = true;
    AppleScriptRunner runner;
};

inline platform::PlayerReading playerReading(std::optional<std::string> status) {
    platform::PlayerReading reading;
    reading.playbackStatus = std::move(status);
    return reading;
}

} // namespace tavrin::testing
