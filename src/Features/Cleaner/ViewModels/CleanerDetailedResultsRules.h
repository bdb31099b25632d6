#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Models/CleanupRisk.h"
#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the detailed results show of the found items, apart from drawing
// them: the three fixed groups, which categories are listed, which one is
// open, and each category's mark, total and highest risk. Pure.
namespace CleanerDetailedResultsRules {

// The sections of the category list, in this order.
enum class Group { safe, review, developer };
inline constexpr std::array<Group, 3> allGroups = {Group::safe, Group::review, Group::developer};

// Fixed by the category alone, whatever its items' risk or the settings.
Group group(CleanerCategory category);

// What one category holds, gathered in one pass over the found items.
struct CategorySummary final {
    CleanerCategory category = CleanerCategory::userCaches;
    std::size_t count = 0;
    std::size_t selected = 0;
    // Selected or not; stops at the int64 bounds.
    std::int64_t totalBytes = 0;
    // `safe` for a category without items.
    CleanupRisk highestRisk = CleanupRisk::safe;

    friend bool operator==(const CategorySummary&, const CategorySummary&) = default;
};

// One summary per category in category order, empty ones included.
std::array<CategorySummary, 14> summaries(const std::vector<CleanerItem>& items);
CategorySummary summary(const std::array<CategorySummary, 14>& summaries, CleanerCategory category);

// The categories with at least one item, in category order.
std::vector<CleanerCategory> visible(const std::array<CategorySummary, 14>& summaries);
// The visible categories of one group, order kept.
std::vector<CleanerCategory> categories(Group group, const std::vector<CleanerCategory>& visible);
// The developer group is always listed (its header holds the switch); the
// others only with a category to show.
bool showsSection(Group group, const std::vector<CleanerCategory>& visible);

// The opened category while it has items, else the first visible one. The
// opened category is remembered apart, so it comes back once it has items.
std::optional<CleanerCategory> current(std::optional<CleanerCategory> opened,
                                       const std::vector<CleanerCategory>& visible);

// Off with none selected, on with all, mixed in between (off when empty).
TavrinCheckboxMark mark(const CategorySummary& summary);
// What a click on a category's check box asks of the service: select every
// item unless all are selected already.
bool selectionAfterClick(TavrinCheckboxMark mark);
// At least one item and every one selected.
bool allSelected(const CategorySummary& summary);

// The Trash is emptied as a whole, so its detail offers no select-all.
bool hasSelectButton(CleanerCategory category);
std::string_view selectButtonKey(bool allSelected);
bool showsBrowserScope(CleanerCategory category);

std::string_view titleKey(Group group);
std::string_view noteKey(Group group, bool developerMode);
// Above the section's header.
double topPadding(Group group);

// The badge of a category's highest risk in its detail.
struct RiskBadge final {
    std::string_view key;
    TavrinBadgeKind kind = TavrinBadgeKind::success;

    friend bool operator==(const RiskBadge&, const RiskBadge&) = default;
};
RiskBadge riskBadge(CleanupRisk risk);

// Whether flipping the developer switch to `wanted` writes the setting.
inline bool writesDeveloperMode(bool current, bool wanted) {
    return current != wanted;
}

inline constexpr double kCategoryListWidth = 340;
inline constexpr double kCardSpacing = 16;
inline constexpr double kCategoryRowHeight = 34;

} // namespace CleanerDetailedResultsRules
