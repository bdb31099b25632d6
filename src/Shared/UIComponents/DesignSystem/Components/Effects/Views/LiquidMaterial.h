#pragma once

class QPainter;
class QPainterPath;

// The glass of the liquid look: a dark backdrop with the liquid tint over
// it, filling `shape`. Linux offers no blur of what lies behind a window
// that every desktop honours, so the backdrop is the dark, mostly opaque
// colour such a blur settles on over a desktop.
namespace LiquidMaterial {

void paint(QPainter& painter, const QPainterPath& shape);

} // namespace LiquidMaterial
