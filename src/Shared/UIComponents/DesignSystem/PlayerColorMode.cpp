/*
 * Both conversions read the one kRawValues table, so names and cases can't drift apart between
 * directions.
 */
#include "Shared/UIComponents/DesignSystem/PlayerColorMode.h"

std::string_view rawValue(PlayerColorMode mode) {
    return PlayerColorModes::kRawValues.rawValue(mode);
}

namespace PlayerColorModes {

std::optional<PlayerColorMode> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

} // namespace PlayerColorModes
