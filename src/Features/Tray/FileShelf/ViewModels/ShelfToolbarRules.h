#pragma once

#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"

#include <optional>
#include <string>
#include <vector>

// What the shelf page's one-line toolbar shows for the counts it is given:
// the select-all mark and text, the selection's actions, the capacity badge
// and the trailing text button. Pure; every text is looked up when asked.
namespace ShelfToolbarRules {

inline constexpr double height = 26;
inline constexpr double itemSpacing = 8;
inline constexpr double labelSpacing = 6;
inline constexpr double quickActionSpacing = 6;
inline constexpr double minimumFlexibleSpace = 4;
inline constexpr double buttonSize = 24;
// The shelf's limit, the badge's denominator and its warning threshold.
inline constexpr int capacity = 30;

// The counts the page hands the toolbar.
struct Inputs final {
    bool areAllSelected = false;
    int selectedCount = 0;
    int totalCount = 0;
    bool hasPreviewableSelection = false;
    int previewableCount = 0;
};

TavrinCheckboxMark checkboxMark(const Inputs& inputs);
// The text next to the check box.
std::string selectionText(const Inputs& inputs);
bool showsQuickActions(const Inputs& inputs);

struct Badge final {
    std::string text;
    TavrinBadgeKind kind = TavrinBadgeKind::neutral;
    std::optional<std::string> symbol;
    std::string toolTip;
};
Badge capacityBadge(const Inputs& inputs);

enum class Action {
    toggleSelectAll,
    quickLook,
    copySelected,
    airDropSelected,
    removeSelected,
    deselectAll,
    clearAll
};

struct TrailingButton final {
    std::string title;
    bool isDestructive = false;
    Action action = Action::clearAll;
};
TrailingButton trailingButton(const Inputs& inputs);

// One of the selection's buttons. `alwaysIconOnly` keeps it an icon button
// even on a line with titles.
struct QuickAction final {
    Action action = Action::copySelected;
    std::string title;
    std::string symbol;
    std::optional<std::string> toolTip;
    bool isDestructive = false;
    bool alwaysIconOnly = false;
};
// In the order they stand on the line; none without a selection.
std::vector<QuickAction> quickActions(const Inputs& inputs);

} // namespace ShelfToolbarRules
