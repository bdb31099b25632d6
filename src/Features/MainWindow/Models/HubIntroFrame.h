#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One piece of an intro film at one tick: the film's own name for it, where
// it stands on the stage (points from the stage's top-left corner, x to the
// right, y downwards), how opaque it is, and the few numbers and texts that
// set it (a progress, a tab index, a localization key, a sample text).
struct HubIntroPiece final {
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double opacity = 1.0;
    std::map<std::string, double, std::less<>> values;
    std::map<std::string, std::string, std::less<>> texts;

    // A piece of that name at that stage frame, fully opaque, with no values.
    static HubIntroPiece at(std::string name, double x, double y, double width, double height);

    double value(std::string_view key, double otherwise = 0) const;
    std::string text(std::string_view key) const;
    friend bool operator==(const HubIntroPiece&, const HubIntroPiece&) = default;
};

// What a film shows at one tick, in drawing order (later pieces over
// earlier ones). A film is a function of its step and its tick: the same
// pair always gives the same frame.
struct HubIntroFrame final {
    std::vector<HubIntroPiece> pieces;

    // The first piece of that name; none when the frame has none.
    const HubIntroPiece* piece(std::string_view name) const;
    friend bool operator==(const HubIntroFrame&, const HubIntroFrame&) = default;
};

// What a film may read besides its step and tick: the wall time of the
// frame, in seconds since 2001-01-01 UTC, for the films that show dated
// samples (the monitor's load, the focus history).
struct HubIntroContext final {
    double now = 0;
};
