#pragma once

#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavrin::testing {

// A screen list set by the test. The panel's frame comes from the real
// formula, so whatever places the panel through the stub sees real frames.
class StubDisplayManager final : public DisplayManagerProtocol {
public:
    static ScreenZodizInfo screen(std::optional<std::uint32_t> display, std::string name = "Pantalla") {
        return ScreenZodizInfo(name, std::nullopt, display, name, platform::Rect{}, 0, false, 0, 0, false);
    }

    platform::Published<std::vector<ScreenZodizInfo>>& screens() override { return screens_; }
    platform::Published<bool>& hasHardwareZodiz() override { return hasHardwareZodiz_; }
    platform::Published<std::optional<ScreenZodizInfo>>& mainScreenInfo() override { return main_; }
    platform::Published<std::optional<ScreenZodizInfo>>& activeScreenInfo() override { return active_; }
    void refreshScreens() override {}
    platform::Rect zodizFrame(const ScreenZodizInfo& screen, platform::Size zodizSize) const override {
        return DisplayManager::zodizFrame(screen.frame, zodizSize);
    }

private:
    platform::Published<std::vector<ScreenZodizInfo>> screens_;
    platform::Published<bool> hasHardwareZodiz_{false};
    platform::Published<std::optional<ScreenZodizInfo>> main_;
    platform::Published<std::optional<ScreenZodizInfo>> active_;
};

} // namespace tavrin::testing
