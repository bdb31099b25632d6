#include "Features/MainWindow/TavrinWindowState.h"

#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"

std::string_view TavrinWindowState::rawValue(Section section) {
    return kSectionRawValues.rawValue(section);
}

std::optional<TavrinWindowState::Section> TavrinWindowState::fromRaw(std::string_view raw) {
    return kSectionRawValues.fromRaw(raw);
}

std::optional<TavrinModuleID> TavrinWindowState::module(Section section) {
    switch (section) {
    case Section::zodiz:
        return TavrinModuleID::zodiz;
    case Section::tray:
        return TavrinModuleID::tray;
    case Section::clipboard:
        return TavrinModuleID::clipboard;
    case Section::monitor:
        return TavrinModuleID::monitor;
    case Section::cleaner:
        return TavrinModuleID::cleaner;
    case Section::focus:
        return TavrinModuleID::focus;
    case Section::home:
    case Section::connections:
    case Section::gallery:
    case Section::general:
    case Section::appearance:
    case Section::about:
        break;
    }
    return std::nullopt;
}

TavrinWindowState::Section TavrinWindowState::section(TavrinModuleID module) {
    switch (module) {
    case TavrinModuleID::zodiz:
        return Section::zodiz;
    case TavrinModuleID::tray:
        return Section::tray;
    case TavrinModuleID::clipboard:
        return Section::clipboard;
    case TavrinModuleID::monitor:
        return Section::monitor;
    case TavrinModuleID::cleaner:
        return Section::cleaner;
    case TavrinModuleID::focus:
        return Section::focus;
    }
    return Section::home;
}

std::string TavrinWindowState::title(Section section) {
    if (auto id = module(section)) {
        return loc(TavrinModuleManifest::manifest(*id).nameKey);
    }
    switch (section) {
    case Section::home:
        return loc("hub.section.home");
    case Section::connections:
        return loc("hub.section.connections");
    case Section::gallery:
        return loc("hub.section.gallery");
    case Section::general:
        return loc("settings.category.general");
    case Section::appearance:
        return loc("settings.category.appearance");
    case Section::about:
        return loc("settings.category.about");
    default:
        return {};
    }
}

std::string TavrinWindowState::icon(Section section) {
    if (auto id = module(section)) {
        return TavrinModuleManifest::manifest(*id).symbol;
    }
    switch (section) {
    case Section::home:
        return "house";
    case Section::connections:
        return "link";
    case Section::gallery:
        return "square.grid.2x2";
    case Section::general:
        return "gearshape";
    case Section::appearance:
        return "paintpalette";
    case Section::about:
        return "info.circle";
    default:
        return {};
    }
}

void TavrinWindowState::show(TavrinModuleID module) {
    show(module, [](Section section) { TavrinMenuBarCoordinator::shared().openMainWindow(section); });
}

void TavrinWindowState::show(TavrinModuleID module, const Opener& open) {
    if (module == TavrinModuleID::cleaner) {
        cleanerTab_.set(CleanerTab::clean);
    } else if (module == TavrinModuleID::focus) {
        focusShowsOptions_.set(false);
    }
    if (open) {
        open(section(module));
    }
}

void TavrinWindowState::prepareToOpen(TavrinModuleID module) {
    if (module == TavrinModuleID::tray) {
        trayTab_.set(TrayTab::files);
    } else if (module == TavrinModuleID::zodiz) {
        zodizTab_.set(ZodizTab::appearance);
    }
}
