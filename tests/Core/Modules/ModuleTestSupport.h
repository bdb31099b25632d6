#pragma once

#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::testing {

// Every start and stop of the recording modules, as "+zodiz" / "-zodiz",
// in the order they happened.
using Journal = std::vector<std::string>;

// A module object that writes its starts and stops into a journal and can
// run extra work inside them (what a real module does on activation).
class RecordingModule final : public TavrinModule {
public:
    RecordingModule(TavrinModuleID id, Journal& journal)
        : manifest_(TavrinModuleManifest::manifest(id)), journal_(journal) {}

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override {
        journal_.push_back("+" + std::string(rawValue(manifest_.id)));
        if (onActivate) {
            onActivate();
        }
    }
    void deactivate() override {
        journal_.push_back("-" + std::string(rawValue(manifest_.id)));
        if (onDeactivate) {
            onDeactivate();
        }
    }

    std::function<void()> onActivate;
    std::function<void()> onDeactivate;

private:
    TavrinModuleManifest manifest_;
    Journal& journal_;
};

inline TavrinModuleLayout layoutWithActive(std::initializer_list<TavrinModuleID> active) {
    TavrinModuleLayout layout({}, {}, {});
    for (const auto id : TavrinModuleIDs::allCases) {
        layout.setRecord(ModuleStateRecord(false, false), id);
    }
    for (const auto id : active) {
        layout.setRecord(ModuleStateRecord(true, false), id);
    }
    return layout;
}

// A keep-awake service that only keeps its flag and counts locks.
class FakeKeepAwake final : public CaffeineHardwareServiceProtocol {
public:
    platform::Published<bool>& isKeepAwakeActive() override { return active_; }
    platform::Published<std::optional<double>>& activeUntil() override { return until_; }
    void toggleKeepAwake() override { active_.set(!active_.get()); }
    void activateKeepAwake() override { active_.setIfChanged(true); }
    // Records the limit asked for; keep-awake then runs until switched off.
    void activateKeepAwake(std::optional<double> duration) override {
        ++timedActivations;
        lastDuration = duration;
        active_.setIfChanged(true);
    }
    void deactivateKeepAwake() override {
        until_.setIfChanged(std::nullopt);
        active_.setIfChanged(false);
    }
    bool lockScreen() override {
        ++locks;
        return true;
    }
    int locks = 0;
    int timedActivations = 0;
    std::optional<double> lastDuration;

private:
    platform::Published<bool> active_{false};
    platform::Published<std::optional<double>> until_;
};

} // namespace tavrin::testing
