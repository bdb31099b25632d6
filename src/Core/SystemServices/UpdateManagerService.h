#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/Published.h"
#include "Platform/SoftwareUpdater.h"
#include "Platform/UserDefaults.h"

#include <memory>
#include <optional>

namespace platform {
class RunLoop;
}

// The update framework's standard dialogs, shown from the main loop instead
// of from inside the framework's callbacks. Nothing else changes: texts and
// acknowledgements stay the framework's.
class TavrinUserDriver final : public platform::UpdateUserDriver {
public:
    TavrinUserDriver(std::unique_ptr<platform::UpdateUserDriver> base, platform::RunLoop& main);
    void showUpdateNotFound(const std::string& reason, std::function<void()> acknowledgement) override;
    void showUpdaterError(const std::string& error, std::function<void()> acknowledgement) override;
    void showUpdateInstalledAndRelaunched(bool relaunched, std::function<void()> acknowledgement) override;

private:
    std::shared_ptr<platform::UpdateUserDriver> base_;
    platform::RunLoop& main_;
};

// Decides once whether the update framework may be started, starts it,
// mirrors whether a check is possible and starts user-initiated checks.
// Main thread only.
class UpdateManagerService final : public SharedInstance<UpdateManagerService> {
public:
    static constexpr const char* kFeedURLKey = "TavrinUpdateFeedURL";
    static constexpr const char* kPublicKeyKey = "TavrinUpdatePublicKey";

    struct Dependencies {
        platform::SoftwareUpdateFramework& framework;
        platform::RunLoop& main;
        // The program's identifier; none for a plain executable.
        bool hasBundleIdentifier;
        // The program's configuration entries, when it has any.
        std::optional<platform::DefaultsDictionary> properties;
    };

    explicit UpdateManagerService(Dependencies dependencies);
    ~UpdateManagerService();
    UpdateManagerService(const UpdateManagerService&) = delete;
    UpdateManagerService& operator=(const UpdateManagerService&) = delete;

    bool isAvailable() const { return updater_ != nullptr; }
    platform::Published<bool>& canCheckForUpdates() { return canCheckForUpdates_; }
    void checkForUpdates();

    // An https feed address with a host, and a signing key of exactly 32
    // bytes of Base64 (spaces and tabs around it allowed).
    static bool hasSecureFeed(const std::optional<platform::DefaultsDictionary>& properties);

private:
    // Declared before the updater, which shows its dialogs through it.
    std::unique_ptr<TavrinUserDriver> userDriver_;
    std::unique_ptr<platform::SoftwareUpdater> updater_;
    platform::Published<bool> canCheckForUpdates_{false};
    platform::Subscription canCheckBinding_;
};
