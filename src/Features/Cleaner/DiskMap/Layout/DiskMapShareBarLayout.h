#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <algorithm>
#include <cstdint>

// The widths of the disk map's share bar: from the leading edge the home
// folder (solid), the rest of the volume's used space (faded) and the free
// space (the bare track). Pure.
namespace DiskMapShareBarLayout {

struct Widths {
    // The faded capsule, never narrower than the home one, so a home folder
    // counted larger than the used space still reads as one solid bar.
    double used = 0;
    double home = 0;

    friend bool operator==(const Widths&, const Widths&) = default;
};

inline constexpr double kUsedOpacity = 0.4;

// A volume whose total is 1 or less divides by 1; each share is at most the
// whole width.
inline Widths widths(std::int64_t home, const CleanerDiskSpace& disk, double width) {
    const double divisor = disk.total > 1 ? static_cast<double>(disk.total) : 1.0;
    const std::int64_t used = std::max<std::int64_t>(disk.total - disk.available, 0);
    const double usedFraction = std::min(static_cast<double>(used) / divisor, 1.0);
    const double homeFraction = std::clamp(static_cast<double>(home) / divisor, 0.0, 1.0);
    const double homeWidth = width * homeFraction;
    return {std::max(width * usedFraction, homeWidth), homeWidth};
}

} // namespace DiskMapShareBarLayout
