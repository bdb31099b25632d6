#pragma once

#include <string_view>

namespace platform {

// Whether a player's `mpris:trackid` can be handed to SetPosition: it must
// follow the grammar of D-Bus object paths (some players send a plain text
// instead), and the path MPRIS reserves for "no track" names none.
inline bool isTrackPath(std::string_view path) {
    if (path.empty() || path.front() != '/' || path == "/org/mpris/MediaPlayer2/TrackList/NoTrack") {
        return false;
    }
    if (path == "/") {
        return true;
    }
    char previous = 0;
    for (const char c : path) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && c != '/') {
            return false;
        }
        if (c == '/' && previous == '/') {
            return false;
        }
        previous = c;
    }
    return previous != '/';
}

} // namespace platform
