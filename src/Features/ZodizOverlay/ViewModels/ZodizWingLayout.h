#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Which pieces the closed notch carries beside the camera housing while
// something is going on. A plain value: the closed notch view draws it and
// the size model counts its extras.
struct ZodizWingLayout final {
    enum class Piece : std::uint8_t { cover, focusRing, cleanupRing };

    // The music cover leads the closed notch.
    bool showsMusic = false;
    // The piece of the left wing; none when nothing leads.
    std::optional<Piece> leading;
    // Further pieces, in order, in the right wing after its own slot.
    std::vector<Piece> extras;

    friend bool operator==(const ZodizWingLayout&, const ZodizWingLayout&) = default;

    // Music leads unless a pomodoro runs and the user puts focus first; a
    // cleanup that leads nothing trails the other pieces. Keep-awake has no
    // piece of its own.
    static ZodizWingLayout make(bool musicAvailable, bool focusActive, bool cleanupRunning, bool musicFirst);
};
