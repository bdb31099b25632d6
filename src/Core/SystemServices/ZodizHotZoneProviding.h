#pragma once

#include "Platform/Geometry.h"
#include "Shared/Models/ZodizState.h"

#include <optional>

// The live facts the hover zones are derived from. Read afresh on every
// call; whoever uses them caches what it derives. They change without a
// word from here: the composition root tells the hover detector
// (HoverDetectorService::zoneFactsChanged) as the notch and the screens
// publish theirs. Main thread only.
class ZodizHotZoneProviding {
public:
    // The closed notch size assumed by providers that do not know better.
    static constexpr platform::Size fallbackClosedSize{185, 32};

    virtual ~ZodizHotZoneProviding() = default;

    // The frame of the screen carrying the notch; the zero rectangle without one.
    virtual platform::Rect activeScreenFrame() const = 0;
    virtual ZodizState currentZodizState() const = 0;
    // The notch panel's frame; none while there is no panel.
    virtual std::optional<platform::Rect> currentPanelFrame() const = 0;
    // The closed notch's size, side wings included.
    virtual platform::Size closedZodizSize() const { return fallbackClosedSize; }
};
