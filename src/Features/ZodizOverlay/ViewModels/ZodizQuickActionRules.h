#pragma once

#include "Features/MainWindow/TavrinWindowState.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CaffeineHardwareServiceProtocol;
class PermissionManagerProtocol;
class TavrinAction;

// What the header's quick actions act on; all of it must outlive the views.
struct ZodizQuickActionServices {
    CaffeineHardwareServiceProtocol& caffeine;
    PermissionManagerProtocol& permissions;
    // The core's action centre: true when a handler ran.
    std::function<bool(const TavrinAction&)> perform;
    // Opens the notch's page of the hub window (see openZodizSettings).
    std::function<void()> openSettings;
};

// What the header's quick actions show and do, apart from their drawing:
// the keep-awake button's face and menu, the lock button's label and what a
// click on it falls back to. Texts are localized; main thread only.
class ZodizQuickActionRules final {
public:
    ZodizQuickActionRules() = delete;

    // Durations of the keep-awake menu, in seconds.
    static constexpr double oneHour = 3600;
    static constexpr double twoHours = 7200;

    struct AwakeFace final {
        std::string symbol;
        // Tool tip and accessible name.
        std::string label;
        // Accessible value.
        std::string status;
        bool isActive = false;
    };
    // `status` is the text ZodizAwakeText gives for the same state.
    static AwakeFace awakeFace(bool isOn, const std::string& status);

    struct AwakeMenuEntry final {
        enum class Kind { timed, untilOff, separator, turnOff };
        Kind kind = Kind::timed;
        // Empty for the separator.
        std::string title;
        // Seconds, for the timed entries.
        std::optional<double> duration;
    };
    // Three durations always; a separator and the turn-off entry while on.
    static std::vector<AwakeMenuEntry> awakeMenu(bool isOn);

    // The lock button's tool tip and accessible name; a missing permission is told in it.
    static std::string lockLabel(bool isAccessibilityGranted);
    // Whether the click should open the permission prompt after the lock
    // action: whenever nothing locked or the permission is missing.
    static bool lockFallsBackToPermission(bool didLock, bool isAccessibilityGranted) {
        return !(didLock && isAccessibilityGranted);
    }

    // The notch's settings: the hub window on the notch's page, at its first tab.
    static void openZodizSettings(TavrinWindowState& windowState,
                                  const std::function<void(TavrinWindowState::Section)>& openMainWindow);
};
