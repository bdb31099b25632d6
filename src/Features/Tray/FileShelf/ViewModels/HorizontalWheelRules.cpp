/*
 * Decides what a wheel event does to the row's offset: overCard() sorts out events that are not
 * its own, then applies the vertical step within the row's room, and overRow() only changes its
 * answer at the edges.
 */
#include "Features/Tray/FileShelf/ViewModels/HorizontalWheelRules.h"

#include <algorithm>
#include <cmath>

namespace HorizontalWheelRules {

namespace {

bool hasPixels(const Wheel& wheel) {
    // One non-zero pixel delta switches both axes to pixels, so isLeftToRow() never compares
    // pixels with angles.
    return wheel.pixelX != 0 || wheel.pixelY != 0;
}

double deltaX(const Wheel& wheel) {
    return hasPixels(wheel) ? wheel.pixelX : wheel.angleX;
}

double deltaY(const Wheel& wheel) {
    return hasPixels(wheel) ? wheel.pixelY : wheel.angleY;
}

} // namespace

double verticalStep(const Wheel& wheel) {
    // An angle of 120 gives 38 points, and a half notch of 60 gives 19.
    return hasPixels(wheel) ? wheel.pixelY : wheel.angleY / 120 * pointsPerNotch;
}

bool isLeftToRow(const Wheel& wheel) {
    const double x = deltaX(wheel);
    const double y = deltaY(wheel);
    return (std::abs(x) > std::abs(y) && x != 0) || y == 0;
}

double room(const Row& row) {
    return std::max(0.0, row.contentWidth - row.viewportWidth);
}

Outcome overCard(const Wheel& wheel, const Row& row) {
    const double available = room(row);
    if (isLeftToRow(wheel) || available == 0) {
        return {};
    }
    // Subtracted because a positive step moves towards the start: offset 20 with step 38 gives
    // -18, which is held at 0.
    const double next = std::clamp(row.offset - verticalStep(wheel), 0.0, available);
    Outcome outcome{true, std::nullopt};
    // An empty offset is how overRow() recognises an edge.
    if (next != row.offset) {
        outcome.offset = next;
    }
    return outcome;
}

Outcome overRow(const Wheel& wheel, const Row& row) {
    Outcome outcome = overCard(wheel, row);
    // At an edge the turn belongs to whoever else wants it.
    if (!outcome.offset) {
        outcome.handled = false;
    }
    return outcome;
}

} // namespace HorizontalWheelRules
