/*
 * Reads a housing size from text and lays that housing over one entry of a fresh copy of the
 * wrapped screen list at each call.
 */
#include "HousingScreens.h"

#include <algorithm>
#include <charconv>

std::optional<platform::Size> HousingScreens::parse(std::string_view text) {
    const auto separator = text.find('x');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto* end = part.data() + part.size();
        const auto [at, error] = std::from_chars(part.data(), end, value);
        // from_chars stops at the first character it can't use, so the end check rejects
        // "185x32x1", whose second part stops after 32.
        if (part.empty() || error != std::errc() || at != end || value <= 0) {
            return std::nullopt;
        }
        return value;
    };
    const auto width = number(text.substr(0, separator));
    const auto height = number(text.substr(separator + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return platform::Size{static_cast<double>(*width), static_cast<double>(*height)};
}

std::vector<platform::ScreenDescription> HousingScreens::screens() const {
    auto list = screens_.screens();
    auto primary = std::find_if(list.begin(), list.end(), [](const auto& s) { return s.isPrimary; });
    if (primary == list.end()) {
        primary = list.begin();
    }
    if (primary != list.end()) {
        // A 1920 wide screen with a 185 wide housing gets 867.5 on each side; a housing wider than
        // the screen gets 0.
        const double side = std::max(0.0, (primary->frame.width - housing_.width) / 2);
        primary->safeAreaTop = housing_.height;
        primary->auxiliaryTopLeftWidth = side;
        primary->auxiliaryTopRightWidth = side;
    }
    return list;
}
