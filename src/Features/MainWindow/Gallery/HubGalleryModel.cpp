/*
 * Holds the gallery's selection, search and pending confirmation, and turns its switches into
 * registry changes. Lists and counts are computed from the registry at each call, so they need no
 * refreshing here. Switching on acts at once, while switching off passes through confirmingOff_
 * and reaches the registry only in confirmOff.
 */
#include "Features/MainWindow/Gallery/HubGalleryModel.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/MainWindow/HubIntroPresenter.h"

#include <algorithm>

HubGalleryModel::HubGalleryModel(ModuleRegistry& registry, HubIntroPresenter* presenter)
    : registry_(registry), presenter_(presenter) {}

std::vector<TavrinModuleManifest> HubGalleryModel::manifests() const {
    return registry_.manifests();
}

// The query goes on untrimmed; HubModuleSections strips it before matching.
std::vector<HubModuleSections::Section> HubGalleryModel::sections() const {
    return HubModuleSections::make(manifests(), query_, category_);
}

int HubGalleryModel::activeCount() const {
    const auto all = manifests();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [this](const auto& m) { return registry_.isActive(m.id); }));
}

int HubGalleryModel::moduleCount() const {
    return static_cast<int>(manifests().size());
}

int HubGalleryModel::moduleCount(TavrinModuleCategory category) const {
    const auto all = manifests();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [category](const auto& m) { return m.category() == category; }));
}

void HubGalleryModel::setSwitch(TavrinModuleID module, bool on) {
    selected_ = module;
    if (on) {
        activate(module);
    } else {
        // Only noted here, the registry is untouched. A second request replaces the module that
        // was waiting.
        confirmingOff_ = module;
    }
}

// Without a presenter the module is still switched on, just with no introduction.
void HubGalleryModel::activate(TavrinModuleID module) {
    if (presenter_ == nullptr) {
        registry_.setActive(module, true);
        return;
    }
    switchOnAndIntroduce(module, registry_, presenter_->module());
}

std::string HubGalleryModel::confirmTitle() const {
    // An empty optional must not be dereferenced below.
    if (!confirmingOff_) {
        return {};
    }
    return loc("hub.gallery.deactivate.title",
               TavrinModuleManifest::manifest(*confirmingOff_).localizedName());
}

// With no module waiting this changes nothing in the registry.
void HubGalleryModel::confirmOff() {
    if (const auto module = confirmingOff_) {
        registry_.setActive(*module, false);
    }
    confirmingOff_.reset();
}

// For example 800 gives 352, 600 would give 264 and is raised to 300, and 1200 would give 528 and
// is cut to 440.
double HubGalleryModel::listWidth(double width) {
    return std::clamp(width * 0.44, 300.0, 440.0);
}

TavrinRGB HubGalleryModel::selectedRowFill(const TavrinTheme& theme) {
    return theme.isLight() ? theme.track() : theme.controlOn();
}

// Being off wins over having a status view.
HubGalleryModel::StatusLine HubGalleryModel::statusLine(bool isActive, bool hasStatusView) {
    if (!isActive) {
        return StatusLine::off;
    }
    return hasStatusView ? StatusLine::statusView : StatusLine::description;
}
