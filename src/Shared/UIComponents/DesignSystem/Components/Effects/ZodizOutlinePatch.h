#pragma once

#include <vector>

// Pictures of the notch's outline (its blurred shadow, its border) as
// nine-patches, apart from painting. Drawing them afresh for every frame of
// a size animation is what made opening the notch cost, the shadow's blur
// above all; instead a small prototype of the outline is drawn once and its
// corners, edges and middle are laid out to any size.
//
// A picture spreads a little beyond the outline (the blur's reach, half the
// pen), so a pixel depends on the outline near it only. Along an edge, away
// from the corners by more than that spread, every pixel is the same: that
// one row or column of the prototype stretches. The shadow's blur repeats
// the image's edges outwards, and an edge out of its reach is the same as
// no edge at all, so such room is drawn at that reach. Laid out this way
// the picture is exactly the one the whole image would give. An outline too
// short along an axis for a uniform middle is drawn at its own length while
// at rest; while it is in motion the prototype's two ends are cropped to
// meet instead, so no frame of an animation waits for a drawing. Pure.
namespace ZodizOutlinePatch {

// The shadow's blur: three box passes of `radius`, each along the rows and
// then the columns of a `width` × `height` mask of alpha values, the image's
// edges repeated outwards. Close to a Gaussian.
void blurAlpha(std::vector<int>& alpha, int width, int height, int radius);
// How far it spreads: three radii.
int blurReach(int blurRadius);

// Along one axis: the room before the outline, its length and the room
// after it, in pixels. Vertically the outline starts at the image's top.
struct Span final {
    int lead = 0;
    int length = 0;
    int trail = 0;
    int imageLength() const { return lead + length + trail; }
    friend bool operator==(const Span&, const Span&) = default;
};

// A run of target pixels along one axis, taken from the prototype: copied
// one for one, or one prototype pixel repeated (`sourceLength` 1).
struct Run final {
    int target = 0;
    int length = 0;
    int source = 0;
    int sourceLength = 0;
    friend bool operator==(const Run&, const Run&) = default;
};

// How one axis of the target is made from one axis of the prototype.
struct Axis final {
    Span prototype;
    std::vector<Run> runs;
};

// What an axis keeps of the outline's ends: the positions from the start
// (`lead`) and from the end (`trail`) that differ from the uniform middle,
// and how much room beyond each end the picture reaches, plus one: room
// wider than that looks like no image edge at all.
struct Ends final {
    int lead = 0;
    int trail = 0;
    int leadRoom = 0;
    int trailRoom = 0;
};

// Horizontally the rounded bottom corners of `cornerRadius` bound the
// straight part; vertically the top edge, `offsetY` below the image's top
// (the shadow is cast downwards), and the corners. `spread` is how far the
// picture reaches beyond the outline.
Ends horizontalEnds(double cornerRadius, int spread);
Ends verticalEnds(double cornerRadius, double offsetY, int spread);

// The prototype's span for `target`, and the runs that lay it out.
Axis layout(const Span& target, const Ends& ends, bool inMotion);

} // namespace ZodizOutlinePatch
