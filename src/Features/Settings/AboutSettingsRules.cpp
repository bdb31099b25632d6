/*
 * Works out the about page's widths, texts, facts arrangement and open document from plain
 * arguments; nothing is kept between calls, so they may come in any order. The copied text is
 * built on the version text, so the two cannot drift apart.
 */
#include "Features/Settings/AboutSettingsRules.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Localization/Loc.h"

#include <algorithm>

namespace AboutSettingsRules {

double identityWidth(double innerWidth) {
    // The floor holds below an inner width of about 694 and the ceiling above about 944; 800 gives
    // 288.
    return std::min(std::max(0.36 * innerWidth, 250.0), 340.0);
}

std::string versionText(const TavrinBranding& branding) {
    return loc("settings.about.version_build", branding.appVersion(), branding.appBuild());
}

std::string copiedText(const TavrinBranding& branding) {
    return branding.appName() + " " + versionText(branding);
}

std::string createdByText(const TavrinBranding& branding) {
    // A space, a middle dot, a space, the copyright sign, a space.
    return loc("settings.about.created_by", branding.authorName()) + " \u00B7 \u00A9 " +
           branding.copyrightYear();
}

std::string networkText(bool updates, bool reports) {
    std::string text = loc("settings.about.privacy.network.text");
    if (updates) {
        text += " " + loc("settings.about.privacy.network.updates");
    }
    if (reports) {
        text += " " + loc("settings.about.privacy.network.reports");
    }
    return text;
}

FactsArrangement factsArrangement(const std::array<double, 3>& idealWidths, double available) {
    // Three facts leave two gaps, so 24 is counted first. Ideal widths of 100, 160 and 200 need 24
    // + 150 + 160 + 200 = 534, and exactly 534 available still gives the row.
    double needed = 2 * kFactRowSpacing;
    for (const double width : idealWidths) {
        needed += std::max(width, kFactMinWidth);
    }
    return needed <= available ? FactsArrangement::row : FactsArrangement::column;
}

std::optional<LegalDocument> shownAfterClick(std::optional<LegalDocument> shown, LegalDocument clicked) {
    if (shown == clicked) {
        return std::nullopt;
    }
    return clicked;
}

} // namespace AboutSettingsRules
