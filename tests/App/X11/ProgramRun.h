#pragma once

#include "App/ChildProgram.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>

// Starting, reading and stopping a program a test runs on the private X
// server, with everything it has written so far kept in one string.
namespace tavrin::testing {

// A harness's environment: the private X server, and no session bus to reach.
inline std::map<std::string, std::optional<std::string>> harnessEnvironment() {
    return {{"QT_QPA_PLATFORM", std::string("xcb")},
            {"DISPLAY", XvfbServer::display()},
            {"DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/nonexistent/tavrin-test-bus")}};
}

// Starts `binary` into `child`, with `output` (cleared first) gathering what
// it writes, and waits up to `timeoutMs` until it has written `ready`.
inline void launchUntil(std::optional<ChildProgram>& child, std::string& output, const std::string& binary,
                        const ChildOptions& options, const std::string& ready, int timeoutMs) {
    child.emplace(startChild(binary, options));
    output.clear();
    ASSERT_GT(child->pid, 0);
    ASSERT_TRUE(waitForOutput(*child, ready, output, timeoutMs)) << output;
}

// Reads on into `output` until `done` holds for it or `timeoutMs` passes.
template <class Done> bool readUntil(ChildProgram& child, std::string& output, Done done, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done(output)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        // A needle that never comes: read whatever arrives for a moment.
        waitForOutput(child, "\x01", output, static_cast<int>(std::min<long long>(left, 200)));
    }
    return true;
}

// Stops the program as a logout does and expects its ordered shutdown.
inline void quitLikeALogout(ChildProgram& child, std::string& output) {
    output = stopLikeALogout(child, output);
    expectOrderedShutdown(output);
}

// A test's teardown: stops the program as a logout does if it still runs.
inline void stopIfRunning(std::optional<ChildProgram>& child, std::string& output) {
    if (child && child->pid > 0) {
        output = stopLikeALogout(*child, output);
    }
}

} // namespace tavrin::testing
