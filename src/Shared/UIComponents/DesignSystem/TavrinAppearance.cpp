#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"

std::string_view rawValue(TavrinAppearance appearance) {
    switch (appearance) {
    case TavrinAppearance::dark:
        return "dark";
    case TavrinAppearance::light:
        return "light";
    case TavrinAppearance::liquid:
        return "liquid";
    }
    return "dark";
}

namespace TavrinAppearances {

std::optional<TavrinAppearance> fromRaw(std::string_view raw) {
    for (const auto appearance : allCases) {
        if (rawValue(appearance) == raw) {
            return appearance;
        }
    }
    return std::nullopt;
}

} // namespace TavrinAppearances
