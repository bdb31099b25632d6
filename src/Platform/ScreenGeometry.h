#pragma once

namespace platform {

// Global desktop coordinates as the system uses them: in points, the origin at
// the bottom left of the primary screen, y growing upwards. Backends convert
// from their toolkit's coordinates in one place.
struct ScreenPoint final {
    double x = 0;
    double y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect final {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

} // namespace platform
