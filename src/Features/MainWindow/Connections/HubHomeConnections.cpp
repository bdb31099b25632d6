/*
 * Picks and words what the connections strip displays. The registry is read only to collect the
 * connections that are on; the other functions work from the values passed in, so the caller
 * supplies the count, the load, the focus state and the measured widths.
 */
#include "Features/MainWindow/Connections/HubHomeConnections.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"

namespace HubHomeConnections {

std::vector<TavrinConnectionID> on(const ModuleRegistry& registry) {
    std::vector<TavrinConnectionID> out;
    for (const auto connection : TavrinConnectionIDs::allCases) {
        if (registry.isConnectionEnabled(connection)) {
            out.push_back(connection);
        }
    }
    return out;
}

// Zero and one have texts of their own; any other count takes the general one.
std::string countText(int count) {
    if (count == 0) {
        return loc("hub.home.connections.none");
    }
    if (count == 1) {
        return loc("hub.home.connections.count.one", 1);
    }
    return loc("hub.home.connections.count", count);
}

std::string shortText(TavrinConnectionID connection) {
    std::string key = "hub.home.connections.";
    key += rawValue(connection);
    return loc(key);
}

bool isActing(TavrinConnectionID connection, double cpuUsagePercentage, bool isFocusSessionRunning) {
    switch (connection) {
    case TavrinConnectionID::resourceAlert:
        // The limit itself counts: 90.0 is acting, 89.9 is not.
        return cpuUsagePercentage >= actingLoad;
    case TavrinConnectionID::focusQuiet:
        return isFocusSessionRunning;
    case TavrinConnectionID::cleanupSummary:
    case TavrinConnectionID::diskLowSuggestion:
    case TavrinConnectionID::celebration:
    case TavrinConnectionID::breakMusic:
        return false;
    }
    return false;
}

int fittingPills(const std::vector<double>& pillWidths, const std::vector<double>& moreWidths, double spacing,
                 double available) {
    const int count = static_cast<int>(pillWidths.size());
    // Prefix sums so that each candidate costs one addition.
    std::vector<double> prefix(pillWidths.size() + 1, 0.0);
    for (int i = 0; i < count; ++i) {
        prefix[static_cast<std::size_t>(i) + 1] =
            prefix[static_cast<std::size_t>(i)] + pillWidths[static_cast<std::size_t>(i)];
    }
    // Going down from all pills makes the first fit the largest. With three pills of 50, spacing
    // 10, more pills of 20 (one hidden) and 25 (two hidden) and 150 available, three need 170, two
    // need 100 + 10 + 10 + 20 = 140, so the answer is 2.
    for (int k = count; k > 0; --k) {
        const int hidden = count - k;
        double width = prefix[static_cast<std::size_t>(k)] + spacing * (k - 1);
        if (hidden > 0) {
            const auto h = static_cast<std::size_t>(hidden);
            // A width missing from the list counts as 0, which keeps the index in range; the gap
            // before the more pill is still added.
            width += spacing + (h < moreWidths.size() ? moreWidths[h] : 0.0);
        }
        if (width <= available) {
            return k;
        }
    }
    return 0;
}

} // namespace HubHomeConnections
