#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"
#include "Shared/Models/ScreenZodizInfo.h"

#include <optional>
#include <vector>

// What components may read of the screen model: the connected screens, the
// main and the active screen (the one carrying the notch) and the panel
// geometry. Every property publishes each assignment, equal values included,
// and hands its current value to a new subscriber at once. Main thread only.
class DisplayManagerProtocol {
public:
    virtual ~DisplayManagerProtocol() = default;

    // All connected screens, in the order the system lists them.
    virtual platform::Published<std::vector<ScreenZodizInfo>>& screens() = 0;
    // Whether the active screen has a camera housing at its top.
    virtual platform::Published<bool>& hasHardwareZodiz() = 0;
    virtual platform::Published<std::optional<ScreenZodizInfo>>& mainScreenInfo() = 0;
    // The screen that carries the notch: the one chosen in the settings, else the main screen.
    virtual platform::Published<std::optional<ScreenZodizInfo>>& activeScreenInfo() = 0;

    // Rebuilds the screen list from the system and chooses the active screen again.
    virtual void refreshScreens() = 0;
    // The notch panel's frame for a notch of `zodizSize` at the top centre of `screen`:
    // the notch grown by the shadow margin on the left, the right and below.
    virtual platform::Rect zodizFrame(const ScreenZodizInfo& screen, platform::Size zodizSize) const = 0;
};
