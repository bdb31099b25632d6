/*
 * Derives the texts, symbols and menu entries of the quick actions from plain flags, so a view
 * only has to copy them into its widgets. Each call builds its result anew and keeps nothing;
 * opening the settings is the one step that changes state outside.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"

#include "Core/Localization/Loc.h"

namespace {

// Between a control's name and its state in one label.
constexpr const char* kSeparator = " · ";

} // namespace

ZodizQuickActionRules::AwakeFace ZodizQuickActionRules::awakeFace(bool isOn, const std::string& status) {
    AwakeFace face;
    face.symbol = isOn ? "cup.and.saucer.fill" : "cup.and.saucer";
    face.label = loc("widgets.caffeine.title");
    // While off, the label is the title alone; the status is still handed over in its own field
    // below.
    if (isOn) {
        face.label += kSeparator + status;
    }
    face.status = status;
    face.isActive = isOn;
    return face;
}

std::vector<ZodizQuickActionRules::AwakeMenuEntry> ZodizQuickActionRules::awakeMenu(bool isOn) {
    using Kind = AwakeMenuEntry::Kind;
    std::vector<AwakeMenuEntry> entries{
        {Kind::timed, loc("widgets.caffeine.forOneHour"), oneHour},
        {Kind::timed, loc("widgets.caffeine.forTwoHours"), twoHours},
        {Kind::untilOff, loc("widgets.caffeine.untilOff"), std::nullopt},
    };
    // Three entries while off, five while on. Callers must tell them apart by kind, since a
    // missing duration occurs in several kinds.
    if (isOn) {
        entries.push_back({Kind::separator, {}, std::nullopt});
        entries.push_back({Kind::turnOff, loc("widgets.caffeine.turnOff"), std::nullopt});
    }
    return entries;
}

std::string ZodizQuickActionRules::lockLabel(bool isAccessibilityGranted) {
    std::string label = loc("widgets.lock.title");
    if (!isAccessibilityGranted) {
        label += kSeparator + loc("widgets.lock.needsAccessibility");
    }
    return label;
}

void ZodizQuickActionRules::openZodizSettings(
    TavrinWindowState& windowState, const std::function<void(TavrinWindowState::Section)>& openMainWindow) {
    // The tab first, so the page opens on it rather than switching after.
    windowState.zodizTab().set(TavrinWindowState::ZodizTab::now);
    // The callback may be empty; the tab is then still selected, but no window is asked for.
    if (openMainWindow) {
        openMainWindow(TavrinWindowState::Section::zodiz);
    }
}
