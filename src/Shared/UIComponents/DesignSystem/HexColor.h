#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <string_view>

// A drawable colour from free text of three (RGB), six (RRGGBB) or eight
// (AARRGGBB, alpha first) hex digits, after trimming what is not a letter or a
// digit at either end. Never fails: anything else is an opaque system blue.
TavrinRGB colorFromHexString(std::string_view text);
