/*
 * Matches the width against the presets with plain equality, so 540 gives medium while 540.5 or
 * NaN falls through to custom.
 */
#include "Features/Settings/ZodizWidthName.h"

#include "Core/Localization/Loc.h"

namespace ZodizWidthName {

std::string name(double width) {
    if (width == compactWidth) {
        return loc("settings.appearance.width.compact");
    }
    if (width == mediumWidth) {
        return loc("settings.appearance.width.medium");
    }
    if (width == wideWidth) {
        return loc("settings.appearance.width.wide");
    }
    return loc("settings.appearance.width.custom");
}

} // namespace ZodizWidthName
