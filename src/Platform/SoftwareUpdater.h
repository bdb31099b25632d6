#pragma once

#include "Platform/Expected.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The update framework's own result dialogs. Each calls `acknowledgement`
// once the user dismissed it. Main thread only.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;
    virtual void showUpdateNotFound(const std::string& reason, std::function<void()> acknowledgement) = 0;
    virtual void showUpdaterError(const std::string& error, std::function<void()> acknowledgement) = 0;
    virtual void showUpdateInstalledAndRelaunched(bool relaunched, std::function<void()> acknowledgement) = 0;
};

// One updater of the framework. Main thread only.
class SoftwareUpdater {
public:
    virtual ~SoftwareUpdater() = default;
    virtual Expected<void> start() = 0;
    // Whether a check can start now, kept up to date by the framework.
    virtual Published<bool>& canCheckForUpdates() = 0;
    // A user-initiated check with the framework's own progress and dialogs.
    virtual void checkForUpdates() = 0;
};

// A software-update framework outside the program, when the system has one.
class SoftwareUpdateFramework {
public:
    virtual ~SoftwareUpdateFramework() = default;
    virtual bool isAvailable() const = 0;
    virtual std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() = 0;
    // The updater shows its dialogs through `driver`, which outlives it.
    virtual std::unique_ptr<SoftwareUpdater> makeUpdater(UpdateUserDriver& driver) = 0;
};

// Systems whose programs are updated by their package manager.
class NoSoftwareUpdateFramework final : public SoftwareUpdateFramework {
public:
    bool isAvailable() const override { return false; }
    std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() override { return nullptr; }
    std::unique_ptr<SoftwareUpdater> makeUpdater(UpdateUserDriver&) override { return nullptr; }
};

} // namespace platform
