#pragma once

#include "Shared/UIComponents/DesignSystem/Components/ContinuousCornerOutline.h"

#include <QPainterPath>

// The continuous-corner outline as a path the painter fills or strokes.
QPainterPath toPainterPath(const ContinuousCornerOutline& outline);
