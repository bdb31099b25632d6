#pragma once

#include "Features/Zodiz/Music/Services/AppleScriptExecuting.h"
#include "Platform/Background.h"
#include "Platform/ScriptRunner.h"
#include "Platform/UserDefaults.h"

#include <functional>
#include <memory>

// The executor of the application: asks its gate before every request (no
// request reaches a player before the user has finished onboarding) and
// carries the request out on a background worker through the platform's
// script runner, never on the main thread.
//
// The script runner and the background must outlive the executor's work.
class DefaultAppleScriptExecutor final : public AppleScriptExecuting {
public:
    static constexpr const char* kOnboardingCompletedKey = "hasCompletedOnboarding";

    using IsAllowed = std::function<bool()>;

    // `isAllowed` is asked on the main thread before every request; false
    // answers none without touching the player.
    DefaultAppleScriptExecutor(platform::ScriptRunner& scripts, platform::Background& background,
                               IsAllowed isAllowed);

    // The onboarding gate: "hasCompletedOnboarding" read afresh each time, so
    // requests run as soon as onboarding finishes. Absent defaults read false.
    static bool hasCompletedWelcome(const platform::UserDefaults* defaults);
    static IsAllowed onboardingGate(std::shared_ptr<platform::UserDefaults> defaults);

    void execute(const platform::ScriptRequest& request, double timeoutSeconds, Done done) override;
    platform::ScriptResult executeNow(const platform::ScriptRequest& request, double timeoutSeconds) override;

private:
    platform::ScriptRunner& scripts_;
    platform::Background& background_;
    IsAllowed isAllowed_;
};
