#pragma once

#include "Platform/ScriptRunner.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::testing {

// A script runner that records every request and answers through a handler
// the test sets (none without one). Safe from any thread.
class FakeScriptRunner final : public ScriptRunner {
public:
    using Handler = std::function<ScriptResult(const ScriptRequest&, double timeoutSeconds)>;

    void setHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // Answers every request with `result`.
    void answerAll(ScriptResult result) {
        setHandler([result = std::move(result)](const ScriptRequest&, double) { return result; });
    }

    ScriptResult perform(const ScriptRequest& request, double timeoutSeconds) override {
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            timeouts_.push_back(timeoutSeconds);
            handler = handler_;
        }
        return handler ? handler(request, timeoutSeconds) : std::nullopt;
    }

    std::vector<ScriptRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<double> timeouts() const {
        std::lock_guard lock(mutex_);
        return timeouts_;
    }

private:
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<ScriptRequest> requests_;
    std::vector<double> timeouts_;
};

} // namespace platform::testing
