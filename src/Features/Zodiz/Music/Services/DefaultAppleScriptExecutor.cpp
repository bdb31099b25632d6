/*
 * Passes script requests to the platform's runner in two ways: execute asks the gate and then
 * works on the background, reporting through a callback, while executeNow performs the request on
 * the calling thread and returns the result.
 */
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"

#include <utility>

DefaultAppleScriptExecutor::DefaultAppleScriptExecutor(platform::ScriptRunner& scripts,
                                                       platform::Background& background, IsAllowed isAllowed)
    : scripts_(scripts), background_(background), isAllowed_(std::move(isAllowed)) {}

bool DefaultAppleScriptExecutor::hasCompletedWelcome(const platform::UserDefaults* defaults) {
    return defaults != nullptr && defaults->boolForKey(kOnboardingCompletedKey);
}

DefaultAppleScriptExecutor::IsAllowed
DefaultAppleScriptExecutor::onboardingGate(std::shared_ptr<platform::UserDefaults> defaults) {
    return [defaults = std::move(defaults)] { return hasCompletedWelcome(defaults.get()); };
}

void DefaultAppleScriptExecutor::execute(const platform::ScriptRequest& request, double timeoutSeconds,
                                         Done done) {
    // An empty gate counts as a refusal. The refusal is answered inside this call, before execute
    // returns, while an allowed request answers from the background worker.
    if (!isAllowed_ || !isAllowed_()) {
        done(std::nullopt);
        return;
    }
    // The task captures the runner, not this executor.
    platform::ScriptRunner* scripts = &scripts_;
    background_.run([scripts, request, timeoutSeconds, done = std::move(done)] {
        done(scripts->perform(request, timeoutSeconds));
    });
}

platform::ScriptResult DefaultAppleScriptExecutor::executeNow(const platform::ScriptRequest& request,
                                                              double timeoutSeconds) {
    return scripts_.perform(request, timeoutSeconds);
}
