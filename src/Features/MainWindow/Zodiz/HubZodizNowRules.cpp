/*
 * Turns a page width into a column decision and raw settings values into localized labels; the
 * functions share no state and can be called in any order.
 */
#include "Features/MainWindow/Zodiz/HubZodizNowRules.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <cmath>

namespace HubZodizNowRules {

std::optional<double> sideColumnWidth(double pageWidth) {
    // A page 788 wide leaves exactly 740, which is just enough for two columns; at 787 they stack.
    const double content = pageWidth - 2 * sidePadding;
    // A width that is not a number never takes two columns.
    if (!(content >= twoColumnMinimum)) {
        return std::nullopt;
    }
    return std::clamp(std::round(content * 0.46), 300.0, 330.0);
}

std::string pageCountText(std::size_t visiblePages) {
    // No visible pages reads as a phrase rather than as "0".
    if (visiblePages == 0) {
        return loc("hub.zodiz.preview.noPages");
    }
    return std::to_string(visiblePages);
}

std::string textSizeName(std::string_view zodizTextSize) {
    if (zodizTextSize == "compact") {
        return loc("settings.appearance.textSize.compact");
    }
    if (zodizTextSize == "large") {
        return loc("settings.appearance.textSize.large");
    }
    // The comparison is exact, so an empty name or one in other letter case ends here too.
    return loc("settings.appearance.textSize.normal");
}

std::string colorModeName(std::string_view playerColorMode) {
    if (playerColorMode == "accent") {
        return loc("settings.appearance.player.accent");
    }
    if (playerColorMode == "mono") {
        return loc("settings.appearance.player.mono");
    }
    return loc("settings.appearance.player.artwork");
}

} // namespace HubZodizNowRules
