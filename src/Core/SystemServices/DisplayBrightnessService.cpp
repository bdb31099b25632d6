/*
 * Reads and sets display brightness, publishing a level only once a display has supplied or
 * accepted it. Both setters go through apply, which tries the active display's backlight first and
 * turns to gamma dimming when that is refused. The dimmingInForce_ flag and its defaults entry are
 * updated together by recordDimming: the flag tells this run to restore the ramps, the entry tells
 * the next start that they were left dimmed.
 */
#include "Core/SystemServices/DisplayBrightnessService.h"

#include "Shared/Utilities/UnitInterval.h"

#include "Core/Architecture/TavrinLog.h"

#include <algorithm>
#include <cmath>

DisplayBrightnessService::DisplayBrightnessService(platform::DisplayControl& control,
                                                   DisplayManagerProtocol& displays,
                                                   std::shared_ptr<platform::UserDefaults> defaults)
    : control_(control), displays_(displays), defaults_(std::move(defaults)) {
    if (defaults_) {
        const auto recorded = defaults_->object(kDimmingInForceKey);
        if (recorded && recorded->asBool() != nullptr && *recorded->asBool()) {
            // The last run ended with the picture still darkened.
            control_.resetGamma();
            recordDimming(false);
            TavrinLog::display().notice("Curvas gamma restauradas tras un cierre sin restaurar");
        }
    }
    fetchCurrentBrightness();
}

DisplayBrightnessService::~DisplayBrightnessService() {
    if (dimmingInForce_) {
        control_.restoreGamma();
        recordDimming(false);
    }
}

std::uint32_t DisplayBrightnessService::resolveActiveDisplayID() const {
    if (const auto& active = displays_.activeScreenInfo().get(); active && active->directDisplayID) {
        return *active->directDisplayID;
    }
    for (const auto& screen : displays_.screens().get()) {
        if (screen.directDisplayID && control_.isBuiltin(*screen.directDisplayID)) {
            return *screen.directDisplayID;
        }
    }
    return control_.mainDisplay();
}

std::optional<float> DisplayBrightnessService::readCounted(std::uint32_t display) const {
    const auto value = control_.readBrightness(display);
    // NaN needs its own test, since NaN < 0 is false. A reading of -0.1 counts as none, while 1.2
    // is cut to 1.0.
    if (!value || std::isnan(*value) || *value < 0.0F) {
        return std::nullopt;
    }
    return std::min(*value, 1.0F);
}

float DisplayBrightnessService::fetchCurrentBrightness() {
    auto value = readCounted(resolveActiveDisplayID());
    if (!value) {
        for (const auto& screen : displays_.screens().get()) {
            if (screen.directDisplayID && control_.isBuiltin(*screen.directDisplayID)) {
                // The assignment is intended: the first built-in panel with a usable reading ends
                // the search, and a failed one leaves value empty for the next.
                if ((value = readCounted(*screen.directDisplayID))) {
                    break;
                }
            }
        }
    }
    if (value) {
        isBrightnessSupported_.set(true);
        currentBrightness_.set(*value);
    }
    return currentBrightness_.get();
}

bool DisplayBrightnessService::apply(float value) {
    const auto display = resolveActiveDisplayID();
    bool applied = control_.setBrightness(display, value);
    if (!applied) {
        applied = setSoftwareDimming(display, value);
        // With an external display active its picture is dimmed, and the
        // built-in panel's backlight follows the same level.
        for (const auto& screen : displays_.screens().get()) {
            if (screen.directDisplayID && control_.isBuiltin(*screen.directDisplayID)) {
                // The call stands left of || so that it runs even when dimming has already
                // succeeded; the other way round, short-circuiting would skip the built-in panel.
                applied = control_.setBrightness(*screen.directDisplayID, value) || applied;
            }
        }
    }
    if (applied) {
        isBrightnessSupported_.set(true);
    }
    return applied;
}

bool DisplayBrightnessService::setBrightness(float value) {
    const float v = clampUnit(value);
    // A change no display took leaves the published level as it was, so
    // nobody is told of a brightness the screen does not have.
    if (!apply(v)) {
        return false;
    }
    currentBrightness_.set(v);
    return true;
}

float DisplayBrightnessService::adjustBrightness(float delta) {
    // Counts from the published level, not a fresh hardware reading: at 0.75, a delta of 0.5 gives
    // 1.25, clamped to 1.0.
    const float v = clampUnit(currentBrightness_.get() + delta);
    if (apply(v)) {
        currentBrightness_.set(v);
    }
    return currentBrightness_.get();
}

bool DisplayBrightnessService::setSoftwareDimming(std::uint32_t display, float value) {
    if (!control_.setGammaScale(display, value)) {
        return false;
    }
    recordDimming(true);
    return true;
}

void DisplayBrightnessService::restoreColorSyncSettings() {
    if (dimmingInForce_) {
        control_.restoreGamma();
        recordDimming(false);
    }
    TavrinLog::display().info("Curvas gamma y perfiles ColorSync restaurados");
}

void DisplayBrightnessService::recordDimming(bool inForce) {
    // Only a repeated true stops here, sparing a defaults write for each dimming step. A repeated
    // false must go on: the constructor passes it while the flag is still false, to remove the
    // previous run's entry.
    if (dimmingInForce_ == inForce && inForce) {
        return;
    }
    dimmingInForce_ = inForce;
    // Without a defaults store the flag alone still lets this run restore the ramps.
    if (!defaults_) {
        return;
    }
    if (inForce) {
        defaults_->set(kDimmingInForceKey, true);
    } else {
        defaults_->remove(kDimmingInForceKey);
    }
}
