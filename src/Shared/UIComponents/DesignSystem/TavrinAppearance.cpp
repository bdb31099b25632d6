/*
 * Both functions pass straight through to one constexpr table, so writing and reading a value
 * cannot disagree.
 */
#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"

std::string_view rawValue(TavrinAppearance appearance) {
    return TavrinAppearances::kRawValues.rawValue(appearance);
}

namespace TavrinAppearances {

std::optional<TavrinAppearance> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

} // namespace TavrinAppearances
