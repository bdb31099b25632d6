#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/ZodizHotZoneProviding.h"

class DisplayManager;
class ZodizPanelProviding;

// The hot-zone facts of the running application: the screen model's active
// screen, and the panel and view model of the notch panel's owner. Both must
// outlive it. Main thread only.
class DefaultZodizHotZoneProvider final : public ZodizHotZoneProviding,
                                          public SharedInstance<DefaultZodizHotZoneProvider> {
public:
    DefaultZodizHotZoneProvider(const DisplayManager& displays, const ZodizPanelProviding& panelOwner);

    platform::Rect activeScreenFrame() const override;
    // Closed while the owner has no view model yet.
    ZodizState currentZodizState() const override;
    std::optional<platform::Rect> currentPanelFrame() const override;
    // The view model's current size while closed; the fallback while open or
    // showing the HUD, when the current size is not the closed one.
    platform::Size closedZodizSize() const override;

private:
    const DisplayManager& displays_;
    const ZodizPanelProviding& panelOwner_;
};
