#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <optional>
#include <vector>

// Where the disk ring's strokes go, apart from painting: the two circles,
// and for the fractions the ring shows at one moment (its animation's
// values), each arc trimmed, in drawing order, with its colour role, width,
// cap and opacity. Angles are in the toolkit's convention (degrees counter-
// clockwise from three o'clock), so that an arc starts at twelve o'clock and
// grows clockwise.
namespace CleanerDiskRingLayout {

// How far inside the track's circle the inner ring's circle lies, beyond
// half the outer line, and how wide the inner ring is drawn.
inline constexpr double kInnerInset = 10;
inline constexpr double kInnerLineWidth = 5;

enum class Role { used, selected, unselected, progress, innerTrack, innerShare };

// A part of the circle from `start` to `end` (fractions of a turn).
struct Span {
    double start = 0;
    double end = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// From clamp(a) to clamp(max(a, b)), clamp keeping 0…1 (a value that is
// not a number counts as 0); none when the end is not beyond the start.
std::optional<Span> trim(double from, double to);

// A span as the toolkit draws arcs: its start angle (90° is twelve o'clock)
// and its sweep, negative for clockwise.
struct Sweep {
    double startDegrees = 0;
    double spanDegrees = 0;

    friend bool operator==(const Sweep&, const Sweep&) = default;
};
Sweep sweep(const Span& span);

struct Circle {
    double centerX = 0;
    double centerY = 0;
    double radius = 0;

    friend bool operator==(const Circle&, const Circle&) = default;
};

// What the ring shows at one moment. `scanShare` is how far the progress
// arc has taken over from the three arcs (0: the arcs alone, 1: the
// progress alone; in between both fade), `innerShown` how far the inner
// ring has faded in.
struct Moment {
    CleanerDiskSpace::Arcs arcs;
    double progress = 0;
    double scanShare = 0;
    double share = 0;
    double innerShown = 0;
};

struct Stroke {
    Role role = Role::used;
    // Full circles (the tracks, a progress of 1) are spans of 0…1.
    Span span;
    bool onInnerCircle = false;
    double lineWidth = 0;
    bool roundCap = false;
    double opacity = 1;

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct Plan {
    Circle outer;
    Circle inner;
    // Past the tracks, back to front. Empty for a ring too small to draw.
    std::vector<Stroke> arcs;
};

// The ring in a square of `side` (centred in `width` × `height`), the
// outer stroke staying inside it.
Plan plan(double width, double height, double lineWidth, const Moment& moment);

} // namespace CleanerDiskRingLayout
