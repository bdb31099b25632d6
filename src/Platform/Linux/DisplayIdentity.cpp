/*
 * Gives each connected display an identity and a name in two passes. The first picks both and
 * counts how often each occurs; the second adds the connector where a count shows a clash.
 * Counting must be complete before anything is changed, or the first of two twins would look
 * unique.
 */
#include "Platform/Linux/DisplayIdentity.h"

#include <map>

namespace platform {

std::vector<DisplayIdentity> DisplayIdentity::forDisplays(const std::vector<ConnectedDisplay>& displays) {
    std::vector<DisplayIdentity> result;
    result.reserve(displays.size());
    std::map<std::string, int> identities;
    std::map<std::string, int> names;
    for (const auto& display : displays) {
        DisplayIdentity d;
        d.identity = display.edid ? display.edid->identity() : Edid::connectorIdentity(display.connector);
        if (display.edid && !display.edid->monitorName.empty()) {
            d.name = display.edid->monitorName;
        } else if (!display.fallbackName.empty()) {
            d.name = display.fallbackName;
        } else {
            d.name = display.connector;
        }
        ++identities[d.identity];
        ++names[d.name];
        result.push_back(std::move(d));
    }
    for (std::size_t i = 0; i < displays.size(); ++i) {
        auto& d = result[i];
        const auto& display = displays[i];
        // Only the port tells these apart; without the twin each keeps the
        // identity it has on any port.
        if (display.edid && identities[d.identity] > 1) {
            d.identity = display.edid->identityOn(display.connector);
        }
        // Two "U2720Q" on DP-1 and DP-2 become "U2720Q (DP-1)" and "U2720Q (DP-2)". A name that
        // already is the connector gains nothing from repeating it.
        if (names[d.name] > 1 && d.name != display.connector && !display.connector.empty()) {
            d.name += " (" + display.connector + ")";
        }
    }
    return result;
}

} // namespace platform
