/*
 * Turns one set of counts into what the toolbar's parts show, each function reading only the
 * Inputs it is given. A selected count of zero is the common switch: it turns the text to "select
 * all", hides the quick actions and makes the trailing button clear the shelf instead of the
 * selection.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfToolbarRules.h"

#include "Core/Localization/Loc.h"

namespace ShelfToolbarRules {

TavrinCheckboxMark checkboxMark(const Inputs& inputs) {
    // Tested first, because a full selection also has a non-zero count and would otherwise show as
    // mixed.
    if (inputs.areAllSelected) {
        return TavrinCheckboxMark::on;
    }
    return inputs.selectedCount != 0 ? TavrinCheckboxMark::mixed : TavrinCheckboxMark::off;
}

std::string selectionText(const Inputs& inputs) {
    // One format for every count: the toolbar has no ".one" texts.
    if (inputs.selectedCount != 0) {
        return loc("shelf.selectedCount", inputs.selectedCount, inputs.totalCount);
    }
    return loc("shelf.selectAll");
}

bool showsQuickActions(const Inputs& inputs) {
    return inputs.selectedCount >= 1;
}

Badge capacityBadge(const Inputs& inputs) {
    Badge badge;
    badge.text = std::to_string(inputs.totalCount) + "/" + std::to_string(capacity);
    // At 29 entries the badge reads "29/30" and stays neutral without a symbol; from 30 on it
    // warns.
    if (inputs.totalCount >= capacity) {
        badge.kind = TavrinBadgeKind::warning;
        badge.symbol = "exclamationmark.triangle.fill";
    }
    badge.toolTip = loc("shelf.capacity", capacity);
    return badge;
}

TrailingButton trailingButton(const Inputs& inputs) {
    if (inputs.selectedCount < 1) {
        return {loc("shelf.clearAll"), true, Action::clearAll};
    }
    return {loc("shelf.deselect"), false, Action::deselectAll};
}

std::vector<QuickAction> quickActions(const Inputs& inputs) {
    std::vector<QuickAction> actions;
    // Needed before the preview test: ShelfPageRules::toolbarInputs() counts every previewable
    // entry when nothing is selected, so hasPreviewableSelection can be true without a selection.
    if (!showsQuickActions(inputs)) {
        return actions;
    }
    if (inputs.hasPreviewableSelection) {
        // The number is that of previewable entries, not selected ones: three selected with two
        // previewable gives the text for 2.
        std::string title = inputs.previewableCount < 2 ? loc("shelf.preview")
                                                        : loc("shelf.previewCount", inputs.previewableCount);
        actions.push_back({Action::quickLook, title, "eye", title, false, false});
    }
    const std::string copy = loc("shelf.copy");
    actions.push_back({Action::copySelected, copy, "doc.on.doc", copy, false, false});
    actions.push_back({Action::airDropSelected, loc("shelf.airdrop"), "dot.radiowaves.up.forward",
                       loc("shelf.airdrop.help"), false, false});
    actions.push_back({Action::removeSelected, loc("shelf.delete"), "trash", std::nullopt, true, true});
    return actions;
}

} // namespace ShelfToolbarRules
