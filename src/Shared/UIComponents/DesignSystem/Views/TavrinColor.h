#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QColor>
#include <QPalette>

// Theme colours as Qt draws them: sRGB channels and opacity, clamped to 0...1
// (a non-finite channel is drawn as 0).
QColor toQColor(const TavrinRGB& color);

// The palette that makes the toolkit's own widgets (menus, text fields, tool
// tips) match a theme: its light or dark scheme and its colours.
QPalette paletteFor(const TavrinTheme& theme);
