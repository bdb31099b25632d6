/*
 * Keeps the module layout, the registered objects and the set of running ids in step. Setters hand
 * an edit to update(), which publishes and saves it; those that touch an active flag or the hold
 * then call syncRunningState(), which compares what should run with what does and starts or stops
 * the module. Queries that take a layout judge that one instead of the current one, but
 * registration is always read from the registry itself. The consent hold affects running and
 * participation, not what the visibility and connection queries answer.
 */
#include "Core/Modules/ModuleRegistry.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/SettingsModuleLayoutStore.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"

#include <algorithm>

namespace {

TavrinModuleLayout startingLayout(ModuleLayoutStore& store,
                                  const ModuleRegistry::InitialLayout& initialLayout) {
    auto stored = store.loadLayout();
    TavrinModuleLayout layout = stored ? std::move(*stored) : initialLayout();
    return ModuleLayoutMigration::upgrade(std::move(layout));
}

} // namespace

// store_ is declared before layout_, so it is already set when startingLayout() uses it; the store
// must not be null. The address kept in lifetime_ stays right because a registry can be neither
// copied nor moved.
ModuleRegistry::ModuleRegistry(std::shared_ptr<ModuleLayoutStore> store, const InitialLayout& initialLayout)
    : store_(std::move(store)), layout_(startingLayout(*store_, initialLayout)),
      lifetime_(std::make_shared<const ModuleRegistry*>(this)) {}

ModuleRegistry::~ModuleRegistry() = default;

std::unique_ptr<ModuleRegistry> ModuleRegistry::makeForSettings(SettingsManagerProtocol& settingsManager,
                                                                const TavrinEnvironment& environment) {
    // Read before the store is asked, whether or not it is needed.
    const bool completedOnboarding = environment.userDefaults()->boolForKey(kOnboardingCompletedKey);
    auto store = std::make_shared<SettingsModuleLayoutStore>(settingsManager);
    // The constructor uses this callback up and does not keep it. What needs settingsManager
    // afterwards is the store, which holds a reference to it.
    return std::make_unique<ModuleRegistry>(store, [&settingsManager, completedOnboarding] {
        // Someone who finished onboarding used a version before the layout
        // existed: their older switches say what they had on.
        return completedOnboarding ? ModuleLayoutMigration::layout(settingsManager.settings())
                                   : ModuleLayoutMigration::newUserLayout();
    });
}

std::vector<TavrinModuleManifest> ModuleRegistry::manifests() const {
    std::vector<TavrinModuleManifest> out;
    for (const auto id : TavrinModuleIDs::allCases) {
        if (const auto it = modules_.find(id); it != modules_.end()) {
            out.push_back(it->second->manifest());
        }
    }
    return out;
}

std::vector<TavrinModuleManifest> ModuleRegistry::activeManifests() const {
    auto out = manifests();
    std::erase_if(out, [this](const TavrinModuleManifest& manifest) { return !isActive(manifest.id); });
    return out;
}

bool ModuleRegistry::isActive(TavrinModuleID id, const TavrinModuleLayout& layout) const {
    return modules_.contains(id) && layout.record(id).active;
}

// Activity and the hold are read at each call, not captured here. The lock keeps only the
// pointer's holder alive, not the registry, so calls and the registry's destruction have to share
// the main thread.
std::function<bool(TavrinModuleID)> ModuleRegistry::participationCheck() const {
    std::weak_ptr<const ModuleRegistry*> weak = lifetime_;
    return [weak](TavrinModuleID id) {
        const auto alive = weak.lock();
        if (!alive) {
            return false;
        }
        const ModuleRegistry& registry = **alive;
        return registry.isActive(id) && !registry.isHolding();
    };
}

// Searches all manifests, registered or not, so a page of an unregistered module still has an
// owner and isPageVisible() reports it as not visible.
std::optional<TavrinModuleID> ModuleRegistry::owner(std::string_view pageKey) {
    for (const auto& manifest : TavrinModuleManifest::all()) {
        const auto& keys = manifest.zodizPageKeys;
        if (std::find(keys.begin(), keys.end(), pageKey) != keys.end()) {
            return manifest.id;
        }
    }
    return std::nullopt;
}

bool ModuleRegistry::isPageVisible(std::string_view pageKey, const TavrinModuleLayout& layout) const {
    // A key that no manifest lists skips the module test and depends on the layout's hidden pages
    // alone.
    if (const auto id = owner(pageKey); id && !isActive(*id, layout)) {
        return false;
    }
    return !layout.isPageHidden(pageKey);
}

bool ModuleRegistry::isVisibleInZodiz(TavrinModuleID id, const TavrinModuleLayout& layout) const {
    // The notch's own flag is read from the layout and its registration, so
    // a held registry still answers what the user chose.
    if (!isActive(TavrinModuleID::zodiz, layout) || !isActive(id, layout)) {
        return false;
    }
    const auto keys = TavrinModuleManifest::manifest(id).zodizPageKeys;
    // One shown page is enough: with two keys and one of them hidden the answer is still true. For
    // a module without pages any_of gets an empty range and gives false, even when the module is
    // active.
    return std::any_of(keys.begin(), keys.end(),
                       [&layout](const std::string& key) { return !layout.isPageHidden(key); });
}

bool ModuleRegistry::isConnectionAvailable(TavrinConnectionID id) const {
    return isActive(TavrinConnectionIDs::from(id)) && isActive(TavrinConnectionIDs::to(id));
}

// The switch and the two modules are tested separately, so a connection that is switched on still
// counts as disabled while either end is inactive.
bool ModuleRegistry::isConnectionEnabled(TavrinConnectionID id, const TavrinModuleLayout& layout) const {
    return isActive(TavrinConnectionIDs::from(id), layout) && isActive(TavrinConnectionIDs::to(id), layout) &&
           layout.isConnectionOn(id);
}

bool ModuleRegistry::needsIntro(TavrinModuleID id) const {
    // Active as everywhere here: registered and switched on. A flag left in
    // the layout for a module that has no object shows no intro.
    return isActive(id) && !layout().record(id).introSeen;
}

ModuleRegistry::ModuleSet ModuleRegistry::welcomeSelection(bool isNewUser) const {
    const TavrinModuleLayout base = isNewUser ? ModuleLayoutMigration::newUserLayout() : layout();
    ModuleSet out;
    for (const auto id : TavrinModuleIDs::allCases) {
        if (base.record(id).active) {
            out.insert(id);
        }
    }
    return out;
}

void ModuleRegistry::registerModule(std::shared_ptr<TavrinModule> module) {
    if (!module) {
        return;
    }
    const TavrinModuleID id = module->manifest().id;
    // Registering the same object again skips this branch, and syncRunningState() then finds it
    // already running, so it is not restarted.
    if (const auto it = modules_.find(id); it != modules_.end() && it->second != module) {
        // Keep the earlier object alive through its own deactivate().
        const auto earlier = it->second;
        if (running().contains(id)) {
            auto set = running();
            set.erase(id);
            // The id has to leave the running set here, or syncRunningState() below would take the
            // new object for a running one and never activate it.
            running_.set(std::move(set));
            earlier->deactivate();
        }
    }
    modules_.insert_or_assign(id, std::move(module));
    syncRunningState(id);
}

// During a consent hold the new flag is published and saved, but the module stays stopped until
// the hold ends.
void ModuleRegistry::setActive(TavrinModuleID id, bool active) {
    const auto record = layout().record(id);
    if (record.active == active) {
        return;
    }
    update([&](TavrinModuleLayout& layout) {
        // A record is written whole, so introSeen is carried over; otherwise switching a module
        // off and on would bring its intro back.
        layout.setRecord(ModuleStateRecord(active, record.introSeen), id);
    });
    syncRunningState(id);
}

void ModuleRegistry::setPageVisible(std::string_view pageKey, bool visible) {
    // Hidden and visible are opposites, so differing values mean the page is already as asked:
    // hidden false with visible true returns here.
    if (layout().isPageHidden(pageKey) != visible) {
        return;
    }
    update([&](TavrinModuleLayout& layout) { layout.setPage(pageKey, !visible); });
}

// Changes all the module's pages in a single update, so subscribers and the store get one change
// instead of one per key. The active flag is not touched: showing the pages of an inactive module
// does not make it visible.
void ModuleRegistry::setVisibleInZodiz(TavrinModuleID id, bool visible) {
    const auto keys = TavrinModuleManifest::manifest(id).zodizPageKeys;
    update([&](TavrinModuleLayout& layout) {
        // Each setPage leaves the list sorted and without duplicates.
        for (const auto& key : keys) {
            layout.setPage(key, !visible);
        }
    });
}

void ModuleRegistry::setConnection(TavrinConnectionID id, bool on) {
    if (isConnectionOn(id) == on) {
        return;
    }
    update([&](TavrinModuleLayout& layout) { layout.setConnection(id, on); });
}

void ModuleRegistry::markIntroSeen(TavrinModuleID id) {
    const auto record = layout().record(id);
    if (record.introSeen) {
        return;
    }
    update([&](TavrinModuleLayout& layout) { layout.setRecord(ModuleStateRecord(record.active, true), id); });
}

void ModuleRegistry::resetIntro(TavrinModuleID id) {
    const auto record = layout().record(id);
    if (!record.introSeen) {
        return;
    }
    update(
        [&](TavrinModuleLayout& layout) { layout.setRecord(ModuleStateRecord(record.active, false), id); });
}

void ModuleRegistry::holdUntilConsent() {
    if (isAwaitingConsent_) {
        return;
    }
    // Set before the loop because syncRunningState() reads it to decide that nothing may run.
    isAwaitingConsent_ = true;
    for (const auto id : TavrinModuleIDs::allCases) {
        syncRunningState(id);
    }
}

void ModuleRegistry::applyWelcomeSelection(const ModuleSet& selection, bool isNewUser) {
    // The layout is published and saved while the hold still stands. Ending the hold first would
    // let participationCheck() judge modules by the earlier flags.
    update(true, [&](TavrinModuleLayout& layout) {
        if (isNewUser) {
            layout = ModuleLayoutMigration::newUserLayout();
        }
        for (const auto id : TavrinModuleIDs::allCases) {
            // The intro flag comes from the fresh layout for a new user and from the current one
            // otherwise. Modules without an object get a record too, which takes effect once they
            // are registered.
            layout.setRecord(ModuleStateRecord(selection.contains(id), layout.record(id).introSeen), id);
        }
    });
    isAwaitingConsent_ = false;
    for (const auto id : TavrinModuleIDs::allCases) {
        syncRunningState(id);
    }
}

// The running set changes before activate() or deactivate() is called, so a nested call for the
// same id that wants the same state finds nothing left to do. Subscribers therefore hear of a
// start or stop just before the module itself does.
void ModuleRegistry::syncRunningState(TavrinModuleID id) {
    const auto it = modules_.find(id);
    if (it == modules_.end()) {
        return;
    }
    // Held here so that a module replaced from inside its own start or stop
    // lives until that call returns.
    const auto module = it->second;
    const bool shouldRun = !isAwaitingConsent_ && isActive(id);
    const bool runs = running().contains(id);
    if (shouldRun && !runs) {
        auto set = running();
        set.insert(id);
        running_.set(std::move(set));
        module->activate();
    } else if (!shouldRun && runs) {
        auto set = running();
        set.erase(id);
        running_.set(std::move(set));
        module->deactivate();
    }
}

void ModuleRegistry::update(bool alwaysSave, const std::function<void(TavrinModuleLayout&)>& change) {
    TavrinModuleLayout copy = layout();
    change(copy);
    const bool changed = !(copy == layout());
    // The starting layout is not saved when it is built, so a welcome selection that happens to
    // match it would never reach the store without alwaysSave. In that case it is saved but not
    // published.
    if (!changed && !alwaysSave) {
        return;
    }
    if (changed) {
        layout_.set(copy);
    }
    store_->saveLayout(copy);
}
