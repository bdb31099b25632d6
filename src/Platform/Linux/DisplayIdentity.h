#pragma once

#include "Platform/Linux/Edid.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One connected display as the windowing system lists it.
struct ConnectedDisplay final {
    std::string connector;
    std::optional<Edid> edid;
    // The name the windowing system offers when the EDID gives none.
    std::string fallbackName;
};

// How a display is known to the user and to the settings.
struct DisplayIdentity final {
    std::string identity;
    std::string name;

    // One per display, in order. The identity comes from the EDID, so a
    // monitor keeps it on any port; displays whose EDIDs cannot tell them
    // apart (two units of a model without serial numbers) and displays
    // without one are told apart by connector. The name is the monitor's
    // model, else `fallbackName`, else the connector; displays that would
    // share a name get their connector after it.
    static std::vector<DisplayIdentity> forDisplays(const std::vector<ConnectedDisplay>& displays);

    friend bool operator==(const DisplayIdentity&, const DisplayIdentity&) = default;
};

} // namespace platform
