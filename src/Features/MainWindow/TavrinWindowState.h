#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/TavrinHubSection.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Platform/RawValues.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The hub window's navigation: which section it shows and which tab a
// module page shows. Setting the section
// switches the page of an open hub window at once. Main thread only.
class TavrinWindowState final : public SharedInstance<TavrinWindowState> {
public:
    // The menu bar opens the window on a section too, so the list itself is
    // the shell's.
    using Section = TavrinHubSection;
    static constexpr auto kSectionRawValues = TavrinHubSections::kRawValues;
    static constexpr std::array<Section, 12> allSections = TavrinHubSections::allCases;

    // The tabs of the notch's page.
    enum class ZodizTab { now, appearance, options };
    // The tabs of the clipboard's page; the options tab is its settings section.
    enum class ClipboardTab { texts, images, options };
    // The tabs of the tray's page: the shelf itself, then its settings.
    enum class TrayTab { files, options };
    // The tabs of the monitor's page: the live figures, then its settings.
    enum class MonitorTab { live, options };
    // The tabs of the cleaner's page.
    enum class CleanerTab { clean, map, uninstall, options };

    // What opens the hub window on a section; the application's is the
    // menu-bar coordinator's openMainWindow.
    using Opener = std::function<void(Section)>;

    // The case name ("home", "general").
    static std::string_view rawValue(Section section);
    // Exact, case-sensitive match of a case name.
    static std::optional<Section> fromRaw(std::string_view raw);
    // The section's title in the current language, looked up at every call.
    static std::string title(Section section);
    // The section's symbol name.
    static std::string icon(Section section);
    // The module a module section belongs to; none for the others.
    static std::optional<TavrinModuleID> module(Section section);
    // The section of a module's page.
    static Section section(TavrinModuleID module);

    // Opens the hub window on a module's page, after resetting what belongs
    // to landing there (the cleaner's clean tab, the focus page's main view).
    void show(TavrinModuleID module);
    void show(TavrinModuleID module, const Opener& open);
    // Chooses the tab on which opening a module from the home page lands;
    // neither changes the section nor opens the window.
    void prepareToOpen(TavrinModuleID module);

    platform::Published<Section>& section() { return section_; }
    // Not stored: every run starts on the first tab.
    platform::Published<ZodizTab>& zodizTab() { return zodizTab_; }
    // Not stored either: every run starts on the texts.
    platform::Published<ClipboardTab>& clipboardTab() { return clipboardTab_; }
    // Not stored: the tray's page opens on its files.
    platform::Published<TrayTab>& trayTab() { return trayTab_; }
    // Not stored: the monitor's page opens on its live figures.
    platform::Published<MonitorTab>& monitorTab() { return monitorTab_; }
    // Not stored: the focus page opens on its main view.
    platform::Published<bool>& focusShowsOptions() { return focusShowsOptions_; }
    // Not stored: the cleaner's page opens on its clean tab.
    platform::Published<CleanerTab>& cleanerTab() { return cleanerTab_; }

private:
    platform::Published<Section> section_{Section::home};
    platform::Published<ZodizTab> zodizTab_{ZodizTab::now};
    platform::Published<ClipboardTab> clipboardTab_{ClipboardTab::texts};
    platform::Published<TrayTab> trayTab_{TrayTab::files};
    platform::Published<MonitorTab> monitorTab_{MonitorTab::live};
    platform::Published<bool> focusShowsOptions_{false};
    platform::Published<CleanerTab> cleanerTab_{CleanerTab::clean};
};
