#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <cstdint>
#include <optional>
#include <string>

// What the clean tab's disk bar shows of a volume reading and the selected
// bytes: its texts, the shares of the total its two parts take and where
// they lie in the bar. Pure.
namespace CleanerDiskBarRules {

inline constexpr double kSpacing = 12;
inline constexpr double kMaximumBarWidth = 360;
inline constexpr double kBarHeight = 8;
// The used part is drawn in the tertiary text colour at this opacity.
inline constexpr double kUsedOpacity = 0.55;

// Fractions of the total, each within 0 to 1; `selected` never exceeds
// `used`.
struct Shares {
    double used = 0;
    double selected = 0;

    friend bool operator==(const Shares&, const Shares&) = default;
};

// Where one capsule lies along the bar, in points from its leading edge.
struct Span {
    double x = 0;
    double width = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

struct Bar {
    Span track;
    Span used;
    // Ends where the used part ends, so the selection reads as what a clean
    // would take off the used space.
    Span selected;

    friend bool operator==(const Bar&, const Bar&) = default;
};

// None without a reading or with a total below 1: only the name shows.
// Negative selected bytes count as none.
std::optional<Shares> shares(const std::optional<CleanerDiskSpace>& disk, std::int64_t selectedBytes);

// The three capsules in a bar `width` points wide. A share of 0 takes no
// width: nothing of that part is drawn.
Bar bar(const Shares& shares, double width);

// The volume's name, or the generic disk title when it has none.
std::string name(const std::optional<CleanerDiskSpace>& disk);

// "<available> <free of total>", shown only beside the bar.
std::optional<std::string> freeText(const std::optional<CleanerDiskSpace>& disk);

} // namespace CleanerDiskBarRules
