/*
 * Launching makes a child that shares the session's run loop, and its output and its end are
 * posted to that loop. Handlers therefore run when the test runs the loop, in the order posted,
 * not inside print() or exit(). The list of children keeps exited ones too, so lookups by verb can
 * find them.
 */
#include "Platform/Testing/FakeMediaSession.h"

namespace platform::testing {

void FakeChildProcess::print(const std::string& text) {
    printBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

void FakeChildProcess::printBytes(std::vector<std::uint8_t> bytes) {
    // Empty output is dropped because an empty buffer is how exit() signals the end of output.
    if (exited_ || bytes.empty()) {
        return;
    }
    // The task carries its own copy of the handler, so it doesn't need the child to outlive it.
    queue_.post([handler = onOutput_, bytes = std::move(bytes)]() mutable { handler(std::move(bytes)); });
}

void FakeChildProcess::exit(int status) {
    if (exited_) {
        return;
    }
    // Set before the handlers run, so hasExited() is already true while both posts still wait.
    exited_ = true;
    queue_.post([handler = onOutput_] { handler({}); });
    queue_.post([handler = onExit_, status] { handler(status); });
}

void FakeChildProcess::terminate() {
    if (exited_) {
        return;
    }
    ++terminateRequests;
    if (endsWhenTerminated) {
        exit(15);
    }
}

Expected<std::shared_ptr<ChildProcess>> FakeMediaSession::launch(const Command& command,
                                                                 OutputHandler onOutput, ExitHandler onExit) {
    // A failed launch uses up one message and records no child.
    if (!launchFailures.empty()) {
        std::string message = launchFailures.front();
        launchFailures.erase(launchFailures.begin());
        return Error::withMessage(std::move(message));
    }
    auto child = std::make_shared<FakeChildProcess>(queue_, command, std::move(onOutput), std::move(onExit));
    children.push_back(child);
    return std::shared_ptr<ChildProcess>(child);
}

std::vector<std::shared_ptr<FakeChildProcess>>
FakeMediaSession::childrenWithVerb(const std::string& verb) const {
    std::vector<std::shared_ptr<FakeChildProcess>> out;
    for (const auto& child : children) {
        if (child->verb() == verb) {
            out.push_back(child);
        }
    }
    return out;
}

std::vector<std::shared_ptr<FakeChildProcess>>
FakeMediaSession::runningWithVerb(const std::string& verb) const {
    std::vector<std::shared_ptr<FakeChildProcess>> out;
    for (const auto& child : childrenWithVerb(verb)) {
        if (!child->hasExited()) {
            out.push_back(child);
        }
    }
    return out;
}

} // namespace platform::testing
