#pragma once

#include <optional>

// Turns a mostly vertical wheel movement over the card row into sideways
// scrolling of it. Pure; the views feed it the event's deltas and the row's
// geometry.
namespace HorizontalWheelRules {

// Points per notch of a wheel that reports angles (120 eighths of a degree).
inline constexpr double pointsPerNotch = 38;

struct Wheel final {
    // The event's pixel deltas, when the device reports them (trackpads,
    // smooth mice); zero otherwise.
    double pixelX = 0;
    double pixelY = 0;
    // The angle deltas in eighths of a degree.
    double angleX = 0;
    double angleY = 0;
};

struct Row final {
    // The content's width and the viewport's.
    double contentWidth = 0;
    double viewportWidth = 0;
    double offset = 0;
};

// Vertical points to scroll by: the pixel delta when there is one, else the
// angle delta in notches times 38. A positive step moves towards the start.
double verticalStep(const Wheel& wheel);

// Whether the movement is left to the row itself: mostly horizontal, or no
// vertical part at all.
bool isLeftToRow(const Wheel& wheel);

// The room the row has to scroll, never below 0.
double room(const Row& row);

// What the wheel does to the row. `handled` is false when the event is left
// to others; `offset` is the row's new offset when it moves.
struct Outcome final {
    bool handled = false;
    std::optional<double> offset;
};
// Over a card: once the row can scroll at all the event is taken, also at an
// edge where nothing moves.
Outcome overCard(const Wheel& wheel, const Row& row);
// Over the row's background: at an edge the event goes on to others.
Outcome overRow(const Wheel& wheel, const Row& row);

} // namespace HorizontalWheelRules
