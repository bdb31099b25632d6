#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/Published.h"
#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string_view>

// The hub window's navigation: which section it shows and which tab a
// module page shows. Setting the section
// switches the page of an open hub window at once. Main thread only.
class TavrinWindowState final : public SharedInstance<TavrinWindowState> {
public:
    enum class Section {
        home,
        zodiz,
        tray,
        clipboard,
        monitor,
        cleaner,
        focus,
        connections,
        gallery,
        general,
        appearance,
        about,
    };

    static constexpr auto kSectionRawValues = platform::rawValues<Section>({
        {Section::home, "home"},
        {Section::zodiz, "zodiz"},
        {Section::tray, "tray"},
        {Section::clipboard, "clipboard"},
        {Section::monitor, "monitor"},
        {Section::cleaner, "cleaner"},
        {Section::focus, "focus"},
        {Section::connections, "connections"},
        {Section::gallery, "gallery"},
        {Section::general, "general"},
        {Section::appearance, "appearance"},
        {Section::about, "about"},
    });
    static constexpr std::array<Section, 12> allSections = kSectionRawValues.allCases();

    // The tabs of the notch's page.
    enum class ZodizTab { now, appearance, options };
    // The tabs of the clipboard's page; the options tab is its settings section.
    enum class ClipboardTab { texts, images, options };
    // The tabs of the tray's page: the shelf itself, then its settings.
    enum class TrayTab { files, options };

    // The case name ("home", "general").
    static std::string_view rawValue(Section section);
    // Exact, case-sensitive match of a case name.
    static std::optional<Section> fromRaw(std::string_view raw);

    platform::Published<Section>& section() { return section_; }
    // Not stored: every run starts on the first tab.
    platform::Published<ZodizTab>& zodizTab() { return zodizTab_; }
    // Not stored either: every run starts on the texts.
    platform::Published<ClipboardTab>& clipboardTab() { return clipboardTab_; }
    // Not stored: the tray's page opens on its files.
    platform::Published<TrayTab>& trayTab() { return trayTab_; }

private:
    platform::Published<Section> section_{Section::home};
    platform::Published<ZodizTab> zodizTab_{ZodizTab::now};
    platform::Published<ClipboardTab> clipboardTab_{ClipboardTab::texts};
    platform::Published<TrayTab> trayTab_{TrayTab::files};
};
