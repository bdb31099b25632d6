#pragma once

class QPainter;
class QPainterPath;

// The behind-window material of the liquid look. Over a compositor the
// window is see-through and the material is what lies behind it: nothing is
// painted, and the desktop's own blur, where it offers one, does the rest.
// Without a compositor nothing can show through, so the material is the
// liquid look's opaque window colour.
namespace WindowMaterial {

void paint(QPainter& painter, const QPainterPath& shape, bool seeThrough);

} // namespace WindowMaterial
