/*
 * Works out the texts, badges and height of one result row without drawing anything. `badges`
 * starts with the risk badge and appends the optional ones, whose functions answer none when they
 * do not apply. Name, path and date are formatted one by one, and `rowHeight` combines measured
 * text heights with the fixed sizes from the header.
 */
#include "Features/Cleaner/ViewModels/CleanerItemRowRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/Utilities/HomeRelativePath.h"

#include <algorithm>
#include <cmath>

namespace CleanerItemRowRules {

std::string displayName(const CleanerItem& item) {
    return item.name();
}

std::string displayPath(const CleanerItem& item, const std::filesystem::path& home) {
    return HomeRelativePath::abbreviate(item.path, home);
}

std::optional<std::string> dateText(std::optional<double> lastModifiedDate, const platform::Locale& locale) {
    // An infinite or NaN date is treated like a missing one, before it can reach the calendar.
    if (!lastModifiedDate || !std::isfinite(*lastModifiedDate)) {
        return std::nullopt;
    }
    std::string text = TavrinCalendarModel::Calendar(locale).format(*lastModifiedDate, "yMMMd");
    // An empty text also becomes none, so a caller has a single case for "no date".
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

Badge riskBadge(CleanupRisk risk) {
    switch (risk) {
    case CleanupRisk::safe:
        return {loc("cleaner.risk.safe"), TavrinBadgeKind::success, "checkmark",
                loc("cleaner.risk.safe.help")};
    case CleanupRisk::review:
        return {loc("cleaner.risk.review"), TavrinBadgeKind::warning, "exclamationmark",
                loc("cleaner.risk.review.help")};
    // Caution leaves the switch for the return below it, so a value outside the enumerators would
    // also get the strictest badge.
    case CleanupRisk::caution:
        break;
    }
    return {loc("cleaner.risk.caution"), TavrinBadgeKind::danger, "exclamationmark.triangle",
            loc("cleaner.risk.caution.help")};
}

std::optional<Badge> forgottenBadge(std::optional<std::int64_t> inactiveDays) {
    // The limit itself counts: 89 days gives no badge, 90 days gives one.
    if (!inactiveDays || *inactiveDays < kForgottenDays) {
        return std::nullopt;
    }
    return Badge{loc("cleaner.badge.forgotten", *inactiveDays), TavrinBadgeKind::neutral, "clock",
                 loc("cleaner.badge.forgotten.help")};
}

std::optional<Badge> appOpenBadge(bool appIsRunning) {
    if (!appIsRunning) {
        return std::nullopt;
    }
    return Badge{loc("cleaner.badge.appOpen"), TavrinBadgeKind::neutral, "app.badge",
                 loc("cleaner.badge.appOpen.help")};
}

std::vector<Badge> badges(const CleanerItem& item) {
    std::vector<Badge> result{riskBadge(item.risk)};
    if (auto forgotten = forgottenBadge(item.inactiveDays)) {
        result.push_back(std::move(*forgotten));
    }
    if (auto appOpen = appOpenBadge(item.appIsRunning)) {
        result.push_back(std::move(*appOpen));
    }
    return result;
}

double rowHeight(double nameTextHeight, double pathTextHeight) {
    const double nameLine = std::max(nameTextHeight, TavrinBadgeStyle::height);
    // With a name line of 20.4 and a path line of 14, the text column is 20.4 + 2 + 14 = 36.4,
    // more than the button's 26 and the icon's 24. Unless the checkbox is taller still, that
    // rounds up to 37 and the padding makes it 47.
    const double content = std::max(
        {nameLine + kTextColumnSpacing + pathTextHeight, kButtonSize, kIconSize, CheckboxLayout::kSize});
    // Rounding up, not to the nearest, keeps the tallest piece from being cut.
    return std::ceil(content) + 2 * kVerticalPadding;
}

} // namespace CleanerItemRowRules
