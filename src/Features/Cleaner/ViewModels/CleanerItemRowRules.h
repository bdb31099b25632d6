#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Models/CleanupRisk.h"
#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one row of the detailed results shows of a found item, apart from
// drawing it: its name, its path with the home folder written "~", its date,
// the badges after its name and their texts. Texts in the application's
// language.
namespace CleanerItemRowRules {

// The key's text formatted with the item's arguments, else the name on disk
// as it is (also when it looks like a key).
std::string displayName(const CleanerItem& item);
// Reads the home folder's links.
std::string displayPath(const CleanerItem& item, const std::filesystem::path& home);
// Day, abbreviated month and year in the locale's order; none without a date.
std::optional<std::string> dateText(std::optional<double> lastModifiedDate, const platform::Locale& locale);

// An item unused this long is called forgotten.
inline constexpr std::int64_t kForgottenDays = 90;

// A badge after the name, in the order they are shown.
struct Badge final {
    std::string text;
    TavrinBadgeKind kind = TavrinBadgeKind::neutral;
    std::string_view systemImage;
    std::string help;

    friend bool operator==(const Badge&, const Badge&) = default;
};
// The risk badge is always first; then the forgotten and the app-open badge
// where they apply.
std::vector<Badge> badges(const CleanerItem& item);
Badge riskBadge(CleanupRisk risk);
std::optional<Badge> forgottenBadge(std::optional<std::int64_t> inactiveDays);
std::optional<Badge> appOpenBadge(bool appIsRunning);

// The row's measures.
inline constexpr double kVerticalPadding = 5;
inline constexpr double kSpacing = 10;
inline constexpr double kNameLineSpacing = 6;
inline constexpr double kTextColumnSpacing = 2;
inline constexpr double kIconSize = 24;
inline constexpr double kButtonSize = 26;
inline constexpr double kSizeColumnMinimumWidth = 70;
inline constexpr double kFlexibleSpaceMinimum = 8;
inline constexpr TavrinTextStyle kSizeStyle{12.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                            true};
inline constexpr TavrinTextStyle kPathStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, true};

// The row's height from its two text lines' heights: the tallest of its
// pieces (the name line is at least a badge high) and the padding.
double rowHeight(double nameTextHeight, double pathTextHeight);

} // namespace CleanerItemRowRules
