#pragma once

#include "Core/Modules/TavrinModuleLayout.h"
#include "Platform/Expected.h"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PomodoroConfiguration;

// Every user setting of the application in one plain value. Components take a
// copy, change the fields they own and hand the whole copy to the settings
// store. A default-constructed record holds the defaults; build other records
// with designated initialisers in field order. The record clamps nothing
// itself: only the decoder does (width and clipboard retention).
struct TavrinSettings {
    static constexpr std::int64_t currentVisualStyleVersion = 5;
    static constexpr const char* defaultAccentHex = "#007AFF";

    struct WidthRange {
        double lowerBound;
        double upperBound;
        constexpr double clamp(double value) const {
            return value < lowerBound ? lowerBound : (value > upperBound ? upperBound : value);
        }
        // A width the notch can take: clamped, and the default for a value
        // that is no number at all (NaN or an infinity from a damaged record),
        // which clamping would pass through or pin to an edge.
        double usable(double value) const;
    };
    static constexpr WidthRange expandedWidthRange{460, 620};
    static constexpr double defaultExpandedWidth = 520;
    // The three named widths the settings page offers.
    static constexpr std::array<double, 3> expandedWidthPresets{460, 540, 620};

    // The focus timer's defaults, equal to the defaults of the record below.
    struct PomodoroDefaults {
        PomodoroDefaults() = delete;
        static constexpr std::int64_t workMinutes = 25;
        static constexpr std::int64_t shortBreakMinutes = 5;
        static constexpr std::int64_t longBreakMinutes = 15;
        static constexpr std::int64_t sessionsPerCycle = 4;
        static constexpr std::int64_t dailyGoal = 8;
        static constexpr bool autoStartBreaks = true;
        static constexpr bool autoStartWork = false;
        static constexpr bool stopAfterCycle = true;
    };

    // The JSON keys, one per field, in field order.
    static constexpr std::array<std::string_view, 50> codingKeys{
        "expandedWidth",
        "expandedHeight",
        "marqueeHoldDelay",
        "enableSystemHUD",
        "enableGlobalShortcut",
        "globalShortcutKeyCode",
        "globalShortcutModifiers",
        "globalShortcutPreset",
        "appLanguage",
        "enableMusicModule",
        "enableFileShelfModule",
        "enableTextModule",
        "enableSystemMonitorModule",
        "enableDiskCleanerModule",
        "enablePomodoroModule",
        "pomodoroWorkMinutes",
        "pomodoroBreakMinutes",
        "pomodoroLongBreakMinutes",
        "pomodoroSessionsPerCycle",
        "pomodoroDailyGoal",
        "pomodoroAutoStartBreaks",
        "pomodoroAutoStartWork",
        "pomodoroStopAfterCycle",
        "pomodoroPriorityMode",
        "autoRemoveOnDragOut",
        "selectedScreenUUID",
        "accentColorHex",
        "zodizTheme",
        "playerColorMode",
        "progressStyle",
        "artworkTintEnabled",
        "neonBorderEnabled",
        "neonIntensity",
        "dimDuringFocus",
        "zodizTextSize",
        "artworkParticlesEnabled",
        "zodizWingsChoice",
        "lightEffectStyle",
        "visualStyleVersion",
        "minLargeFileSizeMB",
        "excludedSearchPaths",
        "customScanPaths",
        "clipboardExcludedBundleIDs",
        "clipboardRetentionDays",
        "clipboardSaveImages",
        "cleanerDeveloperMode",
        "cleanerTrashHintCollapsed",
        "cleanerSimpleView",
        "pageOrder",
        "moduleLayout",
    };

    double expandedWidth = defaultExpandedWidth;
    // The store forces this to its locked height on every update.
    double expandedHeight = 220;
    double marqueeHoldDelay = 2.5;
    bool enableSystemHUD = true;
    bool enableGlobalShortcut = true;
    std::uint32_t globalShortcutKeyCode = 49;     // Space
    std::uint32_t globalShortcutModifiers = 2048; // Option
    std::string globalShortcutPreset = "opt_space";
    std::string appLanguage = "system";
    // The older per-module switches, kept in step with the module layout.
    bool enableMusicModule = true;
    bool enableFileShelfModule = true;
    bool enableTextModule = true;
    bool enableSystemMonitorModule = true;
    bool enableDiskCleanerModule = true;
    bool enablePomodoroModule = true;
    std::int64_t pomodoroWorkMinutes = PomodoroDefaults::workMinutes;
    std::int64_t pomodoroBreakMinutes = PomodoroDefaults::shortBreakMinutes;
    std::int64_t pomodoroLongBreakMinutes = PomodoroDefaults::longBreakMinutes;
    std::int64_t pomodoroSessionsPerCycle = PomodoroDefaults::sessionsPerCycle;
    std::int64_t pomodoroDailyGoal = PomodoroDefaults::dailyGoal;
    bool pomodoroAutoStartBreaks = PomodoroDefaults::autoStartBreaks;
    bool pomodoroAutoStartWork = PomodoroDefaults::autoStartWork;
    bool pomodoroStopAfterCycle = PomodoroDefaults::stopAfterCycle;
    std::string pomodoroPriorityMode = "focus";
    bool autoRemoveOnDragOut = false;
    // Empty means the main screen.
    std::string selectedScreenUUID;
    std::string accentColorHex = defaultAccentHex;
    std::string zodizTheme = "dark";
    std::string playerColorMode = "artwork";
    std::string progressStyle = "gradient";
    bool artworkTintEnabled = true;
    bool neonBorderEnabled = false;
    double neonIntensity = 0.45;
    bool dimDuringFocus = true;
    std::string zodizTextSize = "normal";
    bool artworkParticlesEnabled = false;
    // Not set: the wings follow whether the screen has a camera housing.
    std::optional<bool> zodizWingsChoice;
    std::string lightEffectStyle = "particles";
    // A stored record without this key is version 0 (see the decoder).
    std::int64_t visualStyleVersion = currentVisualStyleVersion;
    std::int64_t minLargeFileSizeMB = 100;
    std::vector<std::string> excludedSearchPaths;
    std::vector<std::string> customScanPaths;
    std::vector<std::string> clipboardExcludedBundleIDs;
    std::int64_t clipboardRetentionDays = 0;
    bool clipboardSaveImages = false;
    bool cleanerDeveloperMode = false;
    bool cleanerTrashHintCollapsed = true;
    bool cleanerSimpleView = true;
    // Page keys; the default has no "cleaner".
    std::vector<std::string> pageOrder{"music", "fileShelf", "text", "systemMonitor", "pomodoro"};
    // Not set until the layout store first saves one.
    std::optional<TavrinModuleLayout> moduleLayout;

    friend bool operator==(const TavrinSettings&, const TavrinSettings&) = default;

    // The defaults, built once per process.
    static const TavrinSettings& defaultSettings();

    // The focus timer's configuration from the pomodoro fields, clamped on
    // every read; assigning writes its eight values back unchanged.
    PomodoroConfiguration pomodoroConfiguration() const;
    void setPomodoroConfiguration(const PomodoroConfiguration& configuration);

    bool wingsEnabled(bool hasHardwareZodiz) const { return zodizWingsChoice.value_or(hasHardwareZodiz); }

    // Brings a record of an older visual style to the current one; true when
    // anything changed.
    bool migrateVisualStyleIfNeeded();

    // Tolerant per field: a missing or null key takes its default, a value of
    // the wrong JSON type fails the whole record, a damaged module layout
    // alone is dropped.
    static platform::Expected<TavrinSettings> fromJSON(const nlohmann::json& value);
    static platform::Expected<TavrinSettings> decode(std::string_view jsonText);
    // Fails on a non-finite number, which JSON cannot carry.
    platform::Expected<nlohmann::json> toJSON() const;
    // Compact JSON text.
    platform::Expected<std::string> encode() const;
};
