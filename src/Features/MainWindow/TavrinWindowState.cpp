/*
 * Ties the hub's sections to the app's modules and sets the tabs a page lands on. The tie is by
 * position: module sections stand together in allSections from kFirstModuleSection on, in the
 * order of TavrinModuleIDs::allCases, and both directions of the lookup rest on that. Titles and
 * icons come from the module's manifest when there is a module, else from a small table here.
 */
#include "Features/MainWindow/TavrinWindowState.h"

#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Settings/SettingsCategory.h"

#include <algorithm>

std::string_view TavrinWindowState::rawValue(Section section) {
    return kSectionRawValues.rawValue(section);
}

std::optional<TavrinWindowState::Section> TavrinWindowState::fromRaw(std::string_view raw) {
    return kSectionRawValues.fromRaw(raw);
}

namespace {

// The sections that belong to no module: their titles and symbols. A module
// section takes both from its module's manifest.
struct SectionLook {
    TavrinWindowState::Section section;
    std::string_view titleKey;
    std::string_view symbol;
};

// The entry count must match the list, since places left over would hold a zero section with empty
// texts.
constexpr std::array<SectionLook, 6> kOwnSections{{
    {TavrinWindowState::Section::home, locKey("hub.section.home"), "house"},
    {TavrinWindowState::Section::connections, locKey("hub.section.connections"), "link"},
    {TavrinWindowState::Section::gallery, locKey("hub.section.gallery"), "square.grid.2x2"},
    // The settings pages look as their own pages name themselves.
    {TavrinWindowState::Section::general, SettingsCategories::titleKey(SettingsCategory::general),
     SettingsCategories::iconName(SettingsCategory::general)},
    {TavrinWindowState::Section::appearance, SettingsCategories::titleKey(SettingsCategory::appearance),
     SettingsCategories::iconName(SettingsCategory::appearance)},
    {TavrinWindowState::Section::about, SettingsCategories::titleKey(SettingsCategory::about),
     SettingsCategories::iconName(SettingsCategory::about)},
}};

// Null for a section without an entry, which callers must test. The pointer leads into the
// constant table and stays valid.
const SectionLook* ownLook(TavrinWindowState::Section section) {
    const auto found = std::find_if(kOwnSections.begin(), kOwnSections.end(),
                                    [section](const SectionLook& look) { return look.section == section; });
    return found == kOwnSections.end() ? nullptr : &*found;
}

// Gives N, one past the last index, when the value is absent.
template <class T, std::size_t N> std::size_t indexOf(const std::array<T, N>& cases, T value) {
    return static_cast<std::size_t>(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

} // namespace

std::optional<TavrinModuleID> TavrinWindowState::module(Section section) {
    const std::size_t index = indexOf(allSections, section);
    const std::size_t first = TavrinHubSections::kFirstModuleSection;
    // The lower bound is tested before the subtraction below, because the unsigned result would
    // wrap. Were `first` 1, position 3 would give the module at index 2.
    if (index < first || index >= first + TavrinModuleIDs::allCases.size()) {
        return std::nullopt;
    }
    return TavrinModuleIDs::allCases[index - first];
}

TavrinWindowState::Section TavrinWindowState::section(TavrinModuleID module) {
    // Inverse of module(). The index is used unchecked, so it relies on the module being listed in
    // allCases.
    return allSections[TavrinHubSections::kFirstModuleSection + indexOf(TavrinModuleIDs::allCases, module)];
}

std::string TavrinWindowState::title(Section section) {
    if (auto id = module(section)) {
        return loc(TavrinModuleManifest::manifest(*id).nameKey);
    }
    // Reached for sections without a module; one missing from the table too gets an empty title.
    const auto* look = ownLook(section);
    return look ? loc(look->titleKey) : std::string();
}

std::string TavrinWindowState::icon(Section section) {
    if (auto id = module(section)) {
        return TavrinModuleManifest::manifest(*id).symbol;
    }
    const auto* look = ownLook(section);
    return look ? std::string(look->symbol) : std::string();
}

void TavrinWindowState::show(TavrinModuleID module) {
    show(module, [](Section section) { TavrinMenuBarCoordinator::shared().openMainWindow(section); });
}

void TavrinWindowState::show(TavrinModuleID module, const Opener& open) {
    // Tabs are reset before the window opens, so the page already stands on the right one when it
    // appears. Other modules keep the tab they had.
    if (module == TavrinModuleID::cleaner) {
        cleanerTab_.set(CleanerTab::clean);
    } else if (module == TavrinModuleID::focus) {
        focusShowsOptions_.set(false);
    }
    // An empty opener does the resets and opens nothing.
    if (open) {
        open(section(module));
    }
}

void TavrinWindowState::prepareToOpen(TavrinModuleID module) {
    // A module other than these two keeps its current tab.
    if (module == TavrinModuleID::tray) {
        trayTab_.set(TrayTab::files);
    } else if (module == TavrinModuleID::zodiz) {
        zodizTab_.set(ZodizTab::appearance);
    }
}
