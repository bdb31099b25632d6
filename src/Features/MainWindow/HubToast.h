#pragma once

#include <string>

// A short notice at the bottom of a hub page. Each notice gets a fresh id, so
// the page's timer removes it only while it is still the one on display.
struct HubToast {
    std::string id;
    std::string text;

    // A notice with a fresh random id.
    static HubToast make(std::string text);

    friend bool operator==(const HubToast&, const HubToast&) = default;
};
