#pragma once

#include "Platform/ProcessTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace platform::testing {

// A process table the test fills. Processes end only when the test says so
// (end(), or from `onTermination`); handles stay valid after the table goes.
class FakeProcessTable final : public ProcessTable {
public:
    // --- test controls ---
    void add(ProcessInfo process) { state_->running.push_back(std::move(process)); }
    // Ends the process: it leaves the listing and its handles read as exited.
    void end(std::int32_t pid) {
        auto& running = state_->running;
        running.erase(std::remove_if(running.begin(), running.end(),
                                     [pid](const ProcessInfo& p) { return p.pid == pid; }),
                      running.end());
        state_->ended.insert(pid);
    }
    bool isRunning(std::int32_t pid) const { return !state_->ended.contains(pid); }
    // Runs when a process is asked to end, with its pid (e.g. to end it).
    void setOnTermination(std::function<void(std::int32_t)> react) {
        state_->onTermination = std::move(react);
    }
    // The pids asked to end, in order.
    const std::vector<std::int32_t>& terminationRequests() const { return state_->requests; }
    // What origin() answers for the process with that pid while it runs.
    void setOrigin(std::int32_t pid, ProcessOrigin origin) { state_->origins[pid] = std::move(origin); }
    std::size_t listingCount() const { return listings_; }
    std::size_t openCount() const { return opens_; }

    // --- ProcessTable ---
    std::vector<ProcessInfo> processes() const override {
        ++listings_;
        auto listed = state_->running;
        std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
        return listed;
    }
    std::unique_ptr<ProcessHandle> open(const ProcessInfo& process) override {
        ++opens_;
        const auto& running = state_->running;
        const bool listed = std::any_of(running.begin(), running.end(), [&](const ProcessInfo& p) {
            return p.pid == process.pid && p.startTime == process.startTime;
        });
        if (!listed || state_->ended.contains(process.pid)) {
            return nullptr;
        }
        return std::make_unique<Handle>(state_, process.pid);
    }

    ProcessOrigin origin(const ProcessInfo& process) const override {
        const auto found = state_->origins.find(process.pid);
        if (found == state_->origins.end() || state_->ended.contains(process.pid)) {
            return {};
        }
        return found->second;
    }

private:
    struct State {
        std::vector<ProcessInfo> running;
        std::set<std::int32_t> ended;
        std::vector<std::int32_t> requests;
        std::map<std::int32_t, ProcessOrigin> origins;
        std::function<void(std::int32_t)> onTermination;
    };

    class Handle final : public ProcessHandle {
    public:
        Handle(std::shared_ptr<State> state, std::int32_t pid) : state_(std::move(state)), pid_(pid) {}
        bool requestTermination() override {
            if (hasExited()) {
                return false;
            }
            state_->requests.push_back(pid_);
            if (state_->onTermination) {
                state_->onTermination(pid_);
            }
            return true;
        }
        bool hasExited() override { return state_->ended.contains(pid_); }

    private:
        std::shared_ptr<State> state_;
        std::int32_t pid_;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    mutable std::size_t listings_ = 0;
    std::size_t opens_ = 0;
};

} // namespace platform::testing
