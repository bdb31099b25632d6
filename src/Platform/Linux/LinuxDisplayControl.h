#pragma once

#include "Platform/DisplayControl.h"
#include "Platform/Linux/SessionBacklight.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/XRandrGamma.h"
#include "Platform/Logger.h"

#include <memory>
#include <string_view>

namespace platform {

// Displays on a Linux desktop: the built-in panel's backlight read from
// sysfs and set through logind, software dimming through XRandR ramps.
// Either part may be missing (no backlight, no X server); what it would do
// then answers none or false, with one log line.
class LinuxDisplayControl final : public DisplayControl {
public:
    LinuxDisplayControl(SysfsBacklight backlight, std::unique_ptr<SessionBacklight> logind,
                        std::unique_ptr<XRandrGamma> gamma, Logger log);

    // Whether an output name is a laptop panel's connector.
    static bool isPanelConnector(std::string_view outputName);

    bool isBuiltin(DisplayId display) const override;
    DisplayId mainDisplay() const override;
    std::optional<float> readBrightness(DisplayId display) const override;
    bool setBrightness(DisplayId display, float value) override;
    bool setGammaScale(DisplayId display, float factor) override;
    void restoreGamma() override;
    void resetGamma() override;

private:
    SysfsBacklight backlight_;
    std::unique_ptr<SessionBacklight> logind_;
    std::unique_ptr<XRandrGamma> gamma_;
    Logger log_;
    bool refused_ = false;
    mutable bool loggedNoBacklight_ = false;
};

} // namespace platform
