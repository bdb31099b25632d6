#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/ModuleLayoutStore.h"
#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModule.h"
#include "Platform/Published.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

class SettingsManagerProtocol;
class TavrinEnvironment;

// Which module objects exist, which the user has switched on, which run now,
// and the persisted module layout. A module runs exactly when an object is
// registered for it, its layout record is active and no consent hold is in
// force; every operation that can change one of those re-evaluates the
// modules it touches, synchronously. Every change of the layout is
// published, then handed to the store. Main thread only.
class ModuleRegistry final : public SharedInstance<ModuleRegistry> {
public:
    using InitialLayout = std::function<TavrinModuleLayout()>;
    using ModuleSet = std::set<TavrinModuleID>;

    // Asks the store once; `initialLayout` runs only when it holds none. The
    // starting layout is upgraded but not saved: it reaches the store with
    // the first change.
    ModuleRegistry(std::shared_ptr<ModuleLayoutStore> store, const InitialLayout& initialLayout);
    ~ModuleRegistry();
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    // The registry the application uses: its layout lives in the settings
    // record. A record without a layout starts from the older per-module
    // switches for a user who completed onboarding ("hasCompletedOnboarding"
    // in the environment's user defaults), else from the new-user layout.
    // Both must outlive the registry.
    static std::unique_ptr<ModuleRegistry> makeForSettings(SettingsManagerProtocol& settingsManager,
                                                           const TavrinEnvironment& environment);

    static constexpr const char* kOnboardingCompletedKey = "hasCompletedOnboarding";

    // Published state: a new subscriber gets the current value, then every change.
    const TavrinModuleLayout& layout() const { return layout_.get(); }
    platform::Published<TavrinModuleLayout>& layoutPublisher() { return layout_; }
    const ModuleSet& running() const { return running_.get(); }
    platform::Published<ModuleSet>& runningPublisher() { return running_; }

    bool isAwaitingConsent() const { return isAwaitingConsent_; }
    bool isHolding() const { return isAwaitingConsent_; }

    // The registered objects' manifests, in module order.
    std::vector<TavrinModuleManifest> manifests() const;
    std::vector<TavrinModuleManifest> activeManifests() const;

    // Registered and switched on in the layout; a layout record alone never
    // makes a module active.
    bool isActive(TavrinModuleID id) const { return isActive(id, layout()); }
    bool isActive(TavrinModuleID id, const TavrinModuleLayout& layout) const;
    // May this module take part in the core's traffic right now: the registry
    // still exists, the module is active and no consent hold is in force.
    // What the event bus and the action center ask; safe to outlive the
    // registry (then every module is out).
    std::function<bool(TavrinModuleID)> participationCheck() const;

    // The module whose manifest lists the page key, if any.
    static std::optional<TavrinModuleID> owner(std::string_view pageKey);
    bool isPageVisible(std::string_view pageKey) const { return isPageVisible(pageKey, layout()); }
    bool isPageVisible(std::string_view pageKey, const TavrinModuleLayout& layout) const;
    // Needs the notch itself running in the layout, the module active and at
    // least one of its pages shown.
    bool isVisibleInZodiz(TavrinModuleID id) const { return isVisibleInZodiz(id, layout()); }
    bool isVisibleInZodiz(TavrinModuleID id, const TavrinModuleLayout& layout) const;

    bool isConnectionAvailable(TavrinConnectionID id) const;
    bool isConnectionOn(TavrinConnectionID id) const { return layout().isConnectionOn(id); }
    bool isConnectionEnabled(TavrinConnectionID id) const { return isConnectionEnabled(id, layout()); }
    bool isConnectionEnabled(TavrinConnectionID id, const TavrinModuleLayout& layout) const;

    bool needsIntro(TavrinModuleID id) const;
    // The modules the onboarding preselects; registration plays no part.
    ModuleSet welcomeSelection(bool isNewUser) const;

    // Replaces any earlier object for the same id (stopping it first when it
    // runs), then starts the new one when it may run.
    void registerModule(std::shared_ptr<TavrinModule> module);
    void setActive(TavrinModuleID id, bool active);
    void setPageVisible(std::string_view pageKey, bool visible);
    void setVisibleInZodiz(TavrinModuleID id, bool visible);
    void setConnection(TavrinConnectionID id, bool on);
    void markIntroSeen(TavrinModuleID id);
    void resetIntro(TavrinModuleID id);
    // Stops every running module, in module order, until the welcome
    // selection is applied. The layout is left alone.
    void holdUntilConsent();
    // Ends the hold: every module's active flag becomes whether it is in
    // `selection` (a new user starts again from the new-user layout), the
    // layout is saved even when unchanged, and the modules start and stop.
    void applyWelcomeSelection(const ModuleSet& selection, bool isNewUser);

private:
    void syncRunningState(TavrinModuleID id);
    void update(bool alwaysSave, const std::function<void(TavrinModuleLayout&)>& change);
    void update(const std::function<void(TavrinModuleLayout&)>& change) { update(false, change); }

    std::shared_ptr<ModuleLayoutStore> store_;
    platform::Published<TavrinModuleLayout> layout_;
    std::map<TavrinModuleID, std::shared_ptr<TavrinModule>> modules_;
    platform::Published<ModuleSet> running_;
    bool isAwaitingConsent_ = false;
    // Lets callers that may outlive the registry find out that it is gone.
    std::shared_ptr<const ModuleRegistry*> lifetime_;
};
