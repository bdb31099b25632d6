#include "Platform/Linux/Mpris/MprisPlayerSelection.h"

namespace platform::mpris {
namespace {

int rank(PlaybackStatus status) {
    switch (status) {
    case PlaybackStatus::playing:
        return 2;
    case PlaybackStatus::paused:
        return 1;
    case PlaybackStatus::stopped:
    case PlaybackStatus::unknown:
        break;
    }
    return 0;
}

// Whether `a` is to be reported rather than `b`.
bool before(const MprisPlayerState& a, const MprisPlayerState& b) {
    const int ra = rank(a.status);
    const int rb = rank(b.status);
    if (ra != rb) {
        return ra > rb;
    }
    const auto when = [](const MprisPlayerState& p) {
        return p.status == PlaybackStatus::playing ? p.startedPlayingAt : p.changedAt;
    };
    if (when(a) != when(b)) {
        return when(a) > when(b);
    }
    return a.busName < b.busName;
}

} // namespace

const MprisPlayerState* selectPlayer(std::span<const MprisPlayerState* const> players) {
    const MprisPlayerState* best = nullptr;
    for (const auto* player : players) {
        if (player != nullptr && (best == nullptr || before(*player, *best))) {
            best = player;
        }
    }
    return best;
}

} // namespace platform::mpris
