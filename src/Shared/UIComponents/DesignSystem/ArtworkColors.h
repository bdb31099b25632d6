#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

// The two colours that represent a cover image: its most vivid mid-tone and
// a colour of clearly different hue (or a darker shade of the first).
struct ArtworkColors final {
    TavrinRGB primary;
    TavrinRGB secondary;

    friend bool operator==(const ArtworkColors&, const ArtworkColors&) = default;
};
