#pragma once

#include <string_view>

// What the cleaner's notch page decides about its button row, apart from
// drawing it. Pure.
namespace ZodizCleanerPageRules {

inline constexpr double kRowHeight = 28;
inline constexpr double kButtonHeight = 26;
inline constexpr double kRowSpacing = 6;
// The least room kept before the buttons, which sit at the trailing edge.
inline constexpr double kLeadingSpace = 4;
// Between the row and the summary.
inline constexpr double kSpacing = 8;

// The button after the scan button: results to review once a scan has
// them, else the way into the hub window.
enum class Trailing { review, openWindow };
Trailing trailing(bool hasItems, bool isScanning);

// The scan button's title key, in the row that has room for titles.
std::string_view scanTitleKey(bool isScanning);
// A scan or a clean running: the page starts no scan over it.
bool scanEnabled(bool isScanning, bool isCleaning);

} // namespace ZodizCleanerPageRules
