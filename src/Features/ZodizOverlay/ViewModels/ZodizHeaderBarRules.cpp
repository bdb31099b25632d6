/*
 * Turns pages, battery state and the pin flag into the symbols, colours and labels the header
 * draws. Colours come from the theme passed in and worded labels from the localization lookup,
 * while battery takes its symbol name from batterySymbol. No state is kept, so the values have to
 * be asked for again when the theme, the pages or the level change.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizHeaderBarRules.h"

#include "Core/Localization/Loc.h"

std::vector<ZodizHeaderBarRules::Tab> ZodizHeaderBarRules::tabs(const std::vector<ZodizPage>& pages,
                                                                ZodizPage active, const TavrinTheme& theme,
                                                                TavrinAccentRole accentRole) {
    const auto& neutrals = theme.neutrals;
    // Three pages all show titles; with four, only the selected one does, and none if the active
    // page is not in the list.
    const bool titlesForAll = pages.size() < titleLimit;
    std::vector<Tab> tabs;
    tabs.reserve(pages.size());
    for (const auto page : pages) {
        Tab tab;
        tab.page = page;
        tab.isSelected = page == active;
        tab.showsTitle = tab.isSelected || titlesForAll;
        if (!tab.isSelected) {
            tab.symbolColor = theme.increaseContrast ? neutrals.textSecondary : neutrals.textTertiary;
        } else if (page == ZodizPage::music && accentRole == TavrinAccentRole::artwork) {
            // The music tab wears the cover's colour while the cover leads.
            tab.symbolColor = theme.player.text;
        } else {
            tab.symbolColor = theme.brandColors.accentText;
        }
        tab.titleColor = tab.isSelected ? neutrals.textPrimary : neutrals.textSecondary;
        tab.titleIsStrong = tab.isSelected;
        tab.horizontalPadding = tab.showsTitle ? 10 : 8;
        tabs.push_back(tab);
    }
    return tabs;
}

TavrinRGB ZodizHeaderBarRules::lineColor(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.neutrals.strongLine : theme.neutrals.hairline;
}

std::string ZodizHeaderBarRules::batterySymbol(int percentage, bool isCharging) {
    // Charging has a single symbol, so the level is then told by the percent and the labels alone.
    if (isCharging) {
        return "battery.100.bolt";
    }
    const char* level = "100";
    // The limits round to the nearest quarter: 12 gives 0, 13 gives 25, 87 gives 75 and 88 gives
    // 100.
    if (percentage < 13) {
        level = "0";
    } else if (percentage < 38) {
        level = "25";
    } else if (percentage < 63) {
        level = "50";
    } else if (percentage < 88) {
        level = "75";
    }
    return std::string("battery.") + level;
}

std::optional<ZodizHeaderBarRules::Battery>
ZodizHeaderBarRules::battery(const BatteryInfo& info, double expandedWidth, const TavrinTheme& theme) {
    if (!info.hasBattery) {
        return std::nullopt;
    }
    const int p = info.percentage;
    Battery battery;
    battery.symbol = batterySymbol(p, info.isCharging);
    // Charging is tested first, so a low level on the charger is not coloured as a warning. Off
    // it, 19 warns and 20 does not.
    if (info.isCharging) {
        battery.color = theme.neutrals.textPrimary;
    } else {
        battery.color =
            p > batteryWarningLevel ? theme.neutrals.textSecondary : theme.brandColors.warningText;
    }
    battery.showsPercent = expandedWidth >= batteryPercentMinimumWidth;
    // A whole division would turn every level below 100 into 0 %.
    battery.fraction = static_cast<double>(p) / 100.0;
    battery.toolTip = loc("zodiz.battery", p);
    battery.accessibilityLabel = info.isCharging ? loc("zodiz.batteryCharging", p) : battery.toolTip;
    return battery;
}

// The symbol shows the present state but the label names what a click does: a pinned notch pairs
// pin.fill with the unpin text.
ZodizHeaderBarRules::Pin ZodizHeaderBarRules::pin(bool isPinned) {
    return {isPinned ? "pin.fill" : "pin.slash", isPinned ? loc("zodiz.unpin") : loc("zodiz.pin"), isPinned};
}
