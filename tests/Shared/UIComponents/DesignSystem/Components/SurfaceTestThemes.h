#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

namespace surfacetest {

// A built-in theme with the system's increase-contrast setting on.
inline TavrinTheme withContrast(const TavrinTheme& base) {
    return TavrinTheme(base.appearance, base.player, base.progressStyle, base.isTintEnabled, base.neon,
                       base.dimsDuringFocus, true, base.zodizTextScale, base.accentVivid, std::nullopt);
}

} // namespace surfacetest
