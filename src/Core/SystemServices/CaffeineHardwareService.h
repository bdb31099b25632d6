#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Platform/PowerAssertions.h"
#include "Platform/RunLoop.h"

#include <optional>

namespace platform {
class Clock;
class Permissions;
class ScreenLock;
} // namespace platform

// Keeps the display awake on request, until switched off or for a chosen
// time, and locks the session. Nothing is persisted: keep-awake ends with the
// process. Main thread only; every collaborator must outlive the service.
class CaffeineHardwareService final : public CaffeineHardwareServiceProtocol,
                                      public SharedInstance<CaffeineHardwareService> {
public:
    // The name the desktop shows for the inhibition while keep-awake is on.
    static constexpr const char* kAssertionName = "Tavrin Modo Despierto";
    // The longest limit kept as given (about eleven and a half days); a
    // longer one is cut to it, well inside what a run-loop timer can hold.
    static constexpr double kMaximumDuration = 1'000'000.0;

    CaffeineHardwareService(platform::PowerAssertions& assertions, platform::ScreenLock& screenLock,
                            platform::Permissions& permissions, platform::RunLoop& runLoop,
                            const platform::Clock& clock);
    // Releases a held assertion.
    ~CaffeineHardwareService() override;
    CaffeineHardwareService(const CaffeineHardwareService&) = delete;
    CaffeineHardwareService& operator=(const CaffeineHardwareService&) = delete;

    platform::Published<bool>& isKeepAwakeActive() override { return isKeepAwakeActive_; }
    platform::Published<std::optional<double>>& activeUntil() override { return activeUntil_; }

    void toggleKeepAwake() override;
    void activateKeepAwake() override;
    void activateKeepAwake(std::optional<double> duration) override;
    void deactivateKeepAwake() override;
    bool lockScreen() override;

    // Quit: the inhibition goes with the process anyway, but is handed back
    // explicitly so that the desktop's idle handling resumes at once.
    void applicationWillTerminate();

private:
    platform::Published<bool> isKeepAwakeActive_{false};
    platform::Published<std::optional<double>> activeUntil_{std::nullopt};
    platform::PowerAssertions::AssertionID assertionID_ = 0;
    // The end of a timed keep-awake; cancelled whenever the limit is replaced.
    platform::Timer expiryTask_;
    platform::PowerAssertions& assertions_;
    platform::ScreenLock& screenLock_;
    platform::Permissions& permissions_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
};
