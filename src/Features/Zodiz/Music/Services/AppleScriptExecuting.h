#pragma once

#include "Platform/ScriptRunner.h"

#include <functional>

// What actually carries a player request out, behind the runner. The runner
// hands it one request at a time, on the main thread, inside that request's
// turn; the executor does the work elsewhere and reports once through `done`
// (from any thread). A request the executor declines is reported as none.
class AppleScriptExecuting {
public:
    using Done = std::function<void(platform::ScriptResult)>;

    virtual ~AppleScriptExecuting() = default;

    virtual void execute(const platform::ScriptRequest& request, double timeoutSeconds, Done done) = 0;

    // Carries the request out on the calling thread within `timeoutSeconds`,
    // outside the queue and the onboarding gate: only for the volume restore
    // at quit. An executor that cannot answers none.
    virtual platform::ScriptResult executeNow(const platform::ScriptRequest& request, double timeoutSeconds) {
        (void)request;
        (void)timeoutSeconds;
        return std::nullopt;
    }
};
