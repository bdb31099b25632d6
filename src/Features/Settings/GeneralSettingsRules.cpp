/*
 * Supplies the options of the pickers and works out the record a shortcut choice leads to. Nothing
 * is saved here: settings come in by value, and the caller has to store the changed copy it gets
 * back. One preset table feeds both the options and the combination a choice writes, so the two
 * stay in step.
 */
#include "Features/Settings/GeneralSettingsRules.h"

#include "Core/Localization/Loc.h"

namespace GeneralSettingsRules {

const std::vector<ShortcutPreset>& shortcutPresets() {
    // The table holds title keys rather than texts, so it can be built once and its options still
    // follow a language change.
    static const std::vector<ShortcutPreset> presets{
        {"opt_space", "settings.shortcut.optSpace", 49, 0x800},
        {"cmd_shift_n", "settings.shortcut.cmdShiftN", 45, 0x300},
        {"opt_n", "settings.shortcut.optN", 45, 0x800},
        {"ctrl_opt_space", "settings.shortcut.ctrlOptSpace", 49, 0x1800},
        {"custom", "settings.shortcut.custom", std::nullopt, std::nullopt},
    };
    return presets;
}

std::vector<Option> shortcutPresetOptions() {
    std::vector<Option> options;
    for (const auto& preset : shortcutPresets()) {
        options.push_back({loc(preset.titleKey), preset.rawValue});
    }
    return options;
}

std::vector<Option> languageOptions() {
    return {
        {loc("settings.general.language.system"), "system"},
        {loc("settings.general.language.es"), "es"},
        {loc("settings.general.language.en"), "en"},
    };
}

std::vector<Option> screenOptions(const std::vector<ScreenZodizInfo>& screens) {
    std::vector<Option> options{{loc("settings.general.screen.main"), ""}};
    for (const auto& screen : screens) {
        // The marks bring their own separator.
        std::string title = screen.localizedName;
        if (screen.hasHardwareZodiz) {
            title += loc("settings.general.screen.hardwareZodiz");
        }
        // Not an alternative to the mark above: a main screen with a notch carries both, the
        // notch's first.
        if (screen.isMain) {
            title += loc("settings.general.screen.isMain");
        }
        options.push_back({std::move(title), screen.persistentID()});
    }
    return options;
}

PresetChoice choosingShortcutPreset(TavrinSettings settings, const std::string& preset) {
    settings.globalShortcutPreset = preset;
    bool startsRecording = false;
    for (const auto& known : shortcutPresets()) {
        if (preset != known.rawValue) {
            continue;
        }
        // The two values are written only as a pair. "opt_n" writes 45 and 0x800; "custom" has
        // neither, so the stored combination stays and recording is asked for.
        if (known.keyCode && known.modifiers) {
            settings.globalShortcutKeyCode = *known.keyCode;
            settings.globalShortcutModifiers = *known.modifiers;
        } else {
            startsRecording = true;
        }
        break;
    }
    return {std::move(settings), startsRecording};
}

TavrinSettings recordingShortcut(TavrinSettings settings, std::uint32_t keyCode, std::uint32_t modifiers) {
    settings.globalShortcutKeyCode = keyCode;
    settings.globalShortcutModifiers = modifiers;
    // Holds even when the combination equals a fixed preset's: recording 49 with 0x800 stores
    // "custom", not "opt_space".
    settings.globalShortcutPreset = "custom";
    return settings;
}

bool showsConflictLine(const TavrinSettings& settings, bool isRegistered) {
    // With the switch off, a missing registration is no conflict, so the line stays hidden.
    return settings.enableGlobalShortcut && !isRegistered;
}

} // namespace GeneralSettingsRules
