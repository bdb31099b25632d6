#pragma once

#include "Platform/Geometry.h"
#include "Platform/Screens.h"

#include <optional>
#include <string_view>

// The window system's screens with a camera housing on the primary one (the
// first, when none is primary): what a screen with a housing reports, a strip
// kept clear at the top and the usable widths left and right of it, so that
// the notch's hardware layouts can be run on a desktop that has none.
class HousingScreens final : public platform::Screens {
public:
    // `screens` must outlive this.
    HousingScreens(platform::Screens& screens, platform::Size housing)
        : screens_(screens), housing_(housing) {}

    // "WxH" in whole points, both above zero (as "185x32"); none otherwise.
    static std::optional<platform::Size> parse(std::string_view text);

    std::vector<platform::ScreenDescription> screens() const override;
    std::optional<platform::Rect> mainScreenFrame() const override { return screens_.mainScreenFrame(); }
    platform::Subscription observeChanges(std::function<void()> handler) override {
        return screens_.observeChanges(std::move(handler));
    }

private:
    platform::Screens& screens_;
    platform::Size housing_;
};
