/*
 * Decides whether a display is the built-in panel, then hands each request on: brightness reads to
 * the sysfs backlight, brightness writes to the session, dimming to the gamma ramps. Both
 * brightness calls pass through isBuiltin, which needs an available gamma part, so without one
 * neither works even where a backlight exists. The gamma calls skip that check. A refused write
 * sets refused_, which nothing here clears, so later writes return false at once.
 */
#include "Platform/Linux/LinuxDisplayControl.h"

#include <array>

namespace platform {

LinuxDisplayControl::LinuxDisplayControl(SysfsBacklight backlight, std::unique_ptr<SessionBacklight> logind,
                                         std::unique_ptr<XRandrGamma> gamma, Logger log)
    : backlight_(std::move(backlight)), logind_(std::move(logind)), gamma_(std::move(gamma)),
      log_(std::move(log)) {}

bool LinuxDisplayControl::isPanelConnector(std::string_view outputName) {
    constexpr std::array<std::string_view, 3> prefixes{"eDP", "LVDS", "DSI"};
    for (const auto prefix : prefixes) {
        if (outputName.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

bool LinuxDisplayControl::isBuiltin(DisplayId display) const {
    if (display == 0 || !gamma_ || !gamma_->isAvailable()) {
        return false;
    }
    if (const auto name = gamma_->outputName(display); name && isPanelConnector(*name)) {
        return true;
    }
    // Some servers (XWayland among them) give outputs names that say nothing
    // of the connector; with a backlight present, the primary one is taken to
    // be the panel it belongs to.
    const auto outputs = gamma_->activeOutputs();
    // A panel name on any active output shows that names mean something here, so the asked
    // display, which failed the test above, is not the panel. With eDP-1 and HDMI-1 active, HDMI-1
    // gets false even as primary.
    for (const auto output : outputs) {
        if (const auto name = gamma_->outputName(output); name && isPanelConnector(*name)) {
            return false;
        }
    }
    return display == gamma_->primaryOutput() && backlight_.preferredDevice().has_value();
}

DisplayControl::DisplayId LinuxDisplayControl::mainDisplay() const {
    return gamma_ ? gamma_->primaryOutput() : 0;
}

std::optional<float> LinuxDisplayControl::readBrightness(DisplayId display) const {
    if (!isBuiltin(display)) {
        return std::nullopt;
    }
    const auto device = backlight_.preferredDevice();
    if (!device) {
        // The flag is mutable because reading is const; it keeps repeated reads from logging the
        // same line again.
        if (!loggedNoBacklight_) {
            loggedNoBacklight_ = true;
            log_.notice("Sin retroiluminación regulable: el brillo se atenúa por software");
        }
        return std::nullopt;
    }
    return device->fraction();
}

// The answer may arrive after this returns, so true does not yet mean accepted. The callback
// writes through `this` and must not run once this object is gone.
bool LinuxDisplayControl::setBrightness(DisplayId display, float value) {
    if (refused_ || !logind_ || !isBuiltin(display)) {
        return false;
    }
    const auto device = backlight_.preferredDevice();
    if (!device) {
        return false;
    }
    // Once logind has said no, it will keep saying no: later changes fall
    // back to dimming instead of being announced and silently dropped.
    return logind_->setBrightness(device->name, SysfsBacklight::rawLevel(value, device->maxBrightness),
                                  [this](bool accepted) {
                                      if (!accepted) {
                                          refused_ = true;
                                      }
                                  });
}

bool LinuxDisplayControl::setGammaScale(DisplayId display, float factor) {
    return gamma_ && gamma_->setScale(display, factor);
}

void LinuxDisplayControl::restoreGamma() {
    if (gamma_) {
        gamma_->restore();
    }
}

void LinuxDisplayControl::resetGamma() {
    if (gamma_) {
        gamma_->reset();
    }
}

} // namespace platform
