/*
 * Replays scripted tools: launch() finds the script by the exact executable string, logs the call
 * and returns a tool that answers from its own copy. The tools share one signal tally with the
 * launcher, so the test reads a total across them, and a tool can still count after the launcher
 * is gone.
 */
#pragma once

#include "Platform/ToolLauncher.h"

#include <map>

namespace platform::testing {

// Tools under the test's control: nothing is started. A tool given no
// script cannot be launched; one scripted without a status runs past every
// wait until it is signalled.
class FakeToolLauncher final : public ToolLauncher {
public:
    struct Script {
        std::optional<int> status;
        std::string output;
        // Whether the end of the output comes (false: something still holds the pipe).
        bool outputEnds = true;
    };
    struct Launch {
        std::string executable;
        std::vector<std::string> arguments;
        bool captureOutput = false;
    };
    struct Signals {
        int terminates = 0;
        int kills = 0;
    };

    void script(const std::string& executable, Script script) { scripts_[executable] = std::move(script); }
    const std::vector<Launch>& launches() const { return launches_; }
    const Signals& signalsSent() const { return *signals_; }

    std::unique_ptr<LaunchedTool> launch(const std::string& executable,
                                         const std::vector<std::string>& arguments,
                                         bool captureOutput) override {
        const auto found = scripts_.find(executable);
        if (found == scripts_.end()) {
            // Returns before the log is written, so launches() leaves out tools without a script.
            return nullptr;
        }
        launches_.push_back({executable, arguments, captureOutput});
        // The script is copied, so scripting the same executable again affects later launches
        // only.
        return std::make_unique<Tool>(found->second, captureOutput, signals_);
    }

private:
    class Tool final : public LaunchedTool {
    public:
        Tool(Script script, bool capture, std::shared_ptr<Signals> sent)
            : script_(std::move(script)), capture_(capture), sent_(std::move(sent)) {}
        // Answers at once whatever the timeout, and the same on each call: terminate() and kill()
        // only count.
        std::optional<int> waitForExit(double) override { return script_.status; }
        std::optional<std::vector<std::uint8_t>> takeOutput(double) override {
            // Output is given once: for "ab" the first call returns two bytes and the second no
            // value. A captured tool with empty output first returns an empty vector, which is not
            // the same as no value.
            if (!capture_ || !script_.outputEnds || taken_) {
                return std::nullopt;
            }
            taken_ = true;
            return std::vector<std::uint8_t>(script_.output.begin(), script_.output.end());
        }
        void terminate() override { ++sent_->terminates; }
        void kill() override { ++sent_->kills; }

    private:
        Script script_;
        bool capture_;
        bool taken_ = false;
        std::shared_ptr<Signals> sent_;
    };

    std::map<std::string, Script> scripts_;
    std::vector<Launch> launches_;
    std::shared_ptr<Signals> signals_ = std::make_shared<Signals>();
};

} // namespace platform::testing
