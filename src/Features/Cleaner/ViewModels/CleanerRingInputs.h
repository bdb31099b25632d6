#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <optional>
#include <string>

// What the cleaner's disk ring draws: the three arcs, or the scan's progress
// in their place, the centre value and caption, an optional share of the
// selection on a thin inner ring, and what screen readers read. The pages
// work it out from their state; the ring only draws it.
struct CleanerRingInputs {
    CleanerDiskSpace::Arcs arcs;
    // Present: the scan's fraction 0…1, drawn instead of the arcs.
    std::optional<double> scanProgress;
    std::string value;
    std::string caption;
    bool valueIsAccent = false;
    std::optional<double> selectionShare;
    std::string accessibilityText;
    double lineWidth = 18;

    friend bool operator==(const CleanerRingInputs&, const CleanerRingInputs&) = default;
};
