/*
 * Plays an update framework that finds and installs nothing. Drivers it makes write each dialog as
 * a short line into the framework's own list, so the framework must outlive them. Updaters it
 * makes count the checks asked for and start or fail as configured.
 */
#pragma once

#include "Platform/SoftwareUpdater.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

// Records which standard dialogs were shown; acknowledges when told.
class FakeUpdateUserDriver final : public UpdateUserDriver {
public:
    explicit FakeUpdateUserDriver(std::vector<std::string>& shown) : shown_(shown) {}
    void showUpdateNotFound(const std::string& reason, std::function<void()> ack) override {
        record("notFound:" + reason, ack);
    }
    void showUpdaterError(const std::string& error, std::function<void()> ack) override {
        record("error:" + error, ack);
    }
    void showUpdateInstalledAndRelaunched(bool relaunched, std::function<void()> ack) override {
        record(relaunched ? "installed:relaunched" : "installed", ack);
    }

private:
    // Stores the line before acknowledging, so a callback that reads the list finds its own dialog
    // there. An empty callback is skipped, since calling an empty std::function throws.
    void record(std::string what, const std::function<void()>& ack) {
        shown_.push_back(std::move(what));
        if (ack) {
            ack(); // the user dismisses at once
        }
    }
    std::vector<std::string>& shown_;
};

class FakeSoftwareUpdater final : public SoftwareUpdater {
public:
    std::optional<Error> startFailure;
    int checks = 0;
    // Starts false, and start() leaves it so; checkForUpdates() counts without looking at it.
    Published<bool> canCheck{false};

    Expected<void> start() override {
        if (startFailure) {
            return *startFailure;
        }
        return {};
    }
    Published<bool>& canCheckForUpdates() override { return canCheck; }
    void checkForUpdates() override { ++checks; }
};

// A framework that hands out fakes and keeps a view of the last updater.
class FakeSoftwareUpdateFramework final : public SoftwareUpdateFramework {
public:
    std::optional<Error> startFailure;
    std::vector<std::string> shownDialogs;
    // Not owned: the caller of makeUpdater() holds the updater, and this pointer dangles once that
    // is destroyed.
    FakeSoftwareUpdater* lastUpdater = nullptr;
    UpdateUserDriver* lastDriver = nullptr;

    bool isAvailable() const override { return true; }
    std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() override {
        return std::make_unique<FakeUpdateUserDriver>(shownDialogs);
    }
    std::unique_ptr<SoftwareUpdater> makeUpdater(UpdateUserDriver& driver) override {
        auto updater = std::make_unique<FakeSoftwareUpdater>();
        // Copied now, so a failure set on the framework later reaches only updaters made after it.
        updater->startFailure = startFailure;
        lastUpdater = updater.get();
        lastDriver = &driver;
        return updater;
    }
};

} // namespace platform::testing
