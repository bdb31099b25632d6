#include "Shared/UIComponents/DesignSystem/PlayerColorMode.h"

std::string_view rawValue(PlayerColorMode mode) {
    switch (mode) {
    case PlayerColorMode::artwork:
        return "artwork";
    case PlayerColorMode::accent:
        return "accent";
    case PlayerColorMode::mono:
        return "mono";
    }
    return "artwork";
}

namespace PlayerColorModes {

std::optional<PlayerColorMode> fromRaw(std::string_view raw) {
    for (const auto mode : allCases) {
        if (rawValue(mode) == raw) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace PlayerColorModes
