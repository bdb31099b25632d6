#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"

#include <optional>
#include <string>

class SettingsManagerProtocol;

namespace platform {
class RunLoop;
class Screens;
struct ScreenDescription;
} // namespace platform

// The system's picture of the connected screens and the notch geometry on them.
// Rebuilds itself when the windowing system reports a screen change and
// chooses the active screen again when the user picks another one.
// Main thread only; the screens, the settings store and the run loop must
// outlive it.
class DisplayManager final : public DisplayManagerProtocol, public SharedInstance<DisplayManager> {
public:
    // Room left around the notch for its shadow: on the left, the right and below.
    static constexpr double shadowMargin = 44;
    // Notch width assumed when a screen does not report its housing's sides.
    static constexpr double fallbackZodizWidth = 185;
    // The least notch height, also the closed notch's height on a plain screen.
    static constexpr double minimumZodizHeight = 32;
    // Notch height assumed without any active screen.
    static constexpr double fallbackZodizHeight = 34;

    DisplayManager(platform::Screens& screens, SettingsManagerProtocol& settings, platform::RunLoop& runLoop);
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    platform::Published<std::vector<ScreenZodizInfo>>& screens() override { return screens_; }
    platform::Published<bool>& hasHardwareZodiz() override { return hasHardwareZodiz_; }
    platform::Published<std::optional<ScreenZodizInfo>>& mainScreenInfo() override { return mainScreenInfo_; }
    platform::Published<std::optional<ScreenZodizInfo>>& activeScreenInfo() override {
        return activeScreenInfo_;
    }

    void refreshScreens() override;
    platform::Rect zodizFrame(const ScreenZodizInfo& screen, platform::Size zodizSize) const override;
    // The same frame on a screen of `screenFrame`: the notch's top edge on the
    // screen's, centred, with the shadow margin on the left, the right and
    // below. Not rounded. The one formula of the panel's frame, so that
    // stand-ins of the screen model place the panel exactly alike.
    static platform::Rect zodizFrame(const platform::Rect& screenFrame, platform::Size zodizSize);

    // The active screen's frame; else the current screen's; else the zero rectangle.
    platform::Rect activeScreenFrame() const;
    // The camera housing's rectangle at the top centre of the active screen
    // (185 x 34 without an active screen).
    platform::Rect activeZodizFrame() const;

private:
    static ScreenZodizInfo makeInfo(const platform::ScreenDescription& screen, std::size_t position);
    void updateActiveScreen();
    void logScreenConfiguration() const;

    platform::Screens& system_;
    SettingsManagerProtocol& settings_;
    platform::RunLoop& runLoop_;
    platform::Published<std::vector<ScreenZodizInfo>> screens_;
    platform::Published<bool> hasHardwareZodiz_{false};
    platform::Published<std::optional<ScreenZodizInfo>> mainScreenInfo_;
    platform::Published<std::optional<ScreenZodizInfo>> activeScreenInfo_;
    std::optional<std::string> lastSelection_;
    platform::SubscriptionSet subscriptions_;
};
