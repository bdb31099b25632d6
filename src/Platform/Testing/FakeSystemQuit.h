/*
 * Answers quit queries from a stored request and logs launches instead of running them. Reading
 * the request does not clear it, so it comes back until the test sets another.
 */
#pragma once

#include "Platform/SystemQuit.h"

#include <optional>
#include <vector>

namespace platform::testing {

// A quit request and a process launcher under the test's control: nothing is started.
class FakeSystemQuit final : public SystemQuit {
public:
    struct Launch {
        std::filesystem::path executable;
        std::vector<std::string> arguments;
    };

    void setRequest(QuitRequest request) { request_ = request; }
    void failLaunchesWith(std::optional<Error> error) { failure_ = std::move(error); }
    const std::vector<Launch>& launches() const { return launches_; }

    QuitRequest currentQuitRequest() override { return request_; }
    Expected<void> launchDetached(const std::filesystem::path& executable,
                                  const std::vector<std::string>& arguments) override {
        // Returns before the log is written, so launches() lists only accepted ones. The failure
        // holds until failLaunchesWith(std::nullopt).
        if (failure_) {
            return *failure_;
        }
        launches_.push_back({executable, arguments});
        return {};
    }

private:
    QuitRequest request_;
    std::optional<Error> failure_;
    std::vector<Launch> launches_;
};

} // namespace platform::testing
