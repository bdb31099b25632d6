#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"

// Screen readers pass over a closed-notch indicator whose neighbour already
// says the same thing, exactly as over any other decorative view.
using ZodizDecorativeAccessible = DecorativeAccessible;
