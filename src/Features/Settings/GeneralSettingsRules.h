#pragma once

#include "Shared/Models/ScreenZodizInfo.h"
#include "Shared/Models/TavrinSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the general settings page decides, apart from its widgets: the options
// of its pickers, what a preset or a recorded shortcut writes into the record
// and when the conflict line shows. Texts are looked up when asked for, in the
// current language. Main thread (for the texts).
namespace GeneralSettingsRules {

struct Option final {
    std::string title;
    std::string value;
    friend bool operator==(const Option&, const Option&) = default;
};

struct ShortcutPreset final {
    const char* rawValue;
    const char* titleKey;
    // None for "custom", which keeps the stored combination.
    std::optional<std::uint32_t> keyCode;
    std::optional<std::uint32_t> modifiers;
};

// In the order of the segments: "opt_space", "cmd_shift_n", "opt_n",
// "ctrl_opt_space", "custom".
const std::vector<ShortcutPreset>& shortcutPresets();
std::vector<Option> shortcutPresetOptions();
// "system", "es", "en".
std::vector<Option> languageOptions();

// The main screen first (empty value, whichever screen is main at the time),
// then every screen under its name, marked when it has a notch or is the
// main one, valued by its persistent id.
std::vector<Option> screenOptions(const std::vector<ScreenZodizInfo>& screens);

struct PresetChoice final {
    TavrinSettings settings;
    // "custom" asks the recorder to listen for the user's own combination.
    bool startsRecording = false;
};
// The record with `preset` stored and, for a fixed preset, its combination.
// Any other text is stored as it is and leaves the combination alone.
PresetChoice choosingShortcutPreset(TavrinSettings settings, const std::string& preset);

// The record with a recorded combination stored as the custom preset.
TavrinSettings recordingShortcut(TavrinSettings settings, std::uint32_t keyCode, std::uint32_t modifiers);

// The switch is on and the desktop refused the combination.
bool showsConflictLine(const TavrinSettings& settings, bool isRegistered);

} // namespace GeneralSettingsRules
