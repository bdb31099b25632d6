#pragma once

#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"
#include "Shared/UIComponents/DesignSystem/PlayerColorMode.h"
#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <optional>
#include <vector>

// The colours of the music player's controls.
struct RoleColors final {
    TavrinRGB primary;    // start of the progress fill
    TavrinRGB secondary;  // end of the progress fill
    TavrinRGB text;       // player-coloured text on the notch surface
    TavrinRGB buttonFill; // fill of filled buttons
    TavrinRGB buttonInk;  // title and symbol on that fill
    bool isMono = false;  // the roles are the neutral ones

    // The accent's own roles: fill, end, accent text and the ink on the fill.
    static RoleColors brandRoles(const TavrinTokens::Brand& brand);
    // The roles for the artwork colours, the user's mode, the appearance and the accent.
    static RoleColors player(const std::optional<ArtworkColors>& colors, PlayerColorMode mode,
                             TavrinAppearance appearance, const TavrinRGB& accent);

    // The colour's hue at the first lightness (from a start limit, stepping away
    // from the grounds) that reaches 4.5 against every ground; after 20 steps the
    // last candidate is used even though it fails.
    static TavrinRGB legibleText(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds,
                                 TavrinAppearance appearance);

    friend bool operator==(const RoleColors&, const RoleColors&) = default;
};
