#pragma once

#include "Platform/Linux/Mpris/MprisPlayerState.h"

#include <span>

namespace platform::mpris {

// The player whose track the adapter reports, among `players`:
// 1. of those playing, the one that most recently started playing;
// 2. else, of those paused, the one whose status or track changed last;
// 3. else (stopped or silent about its status) the one that changed last,
//    which is printed as an empty session;
// none when there is no player. A paused player therefore never replaces a
// playing one. Ties (one-shot commands know no history) go to the smallest
// bus name, so that the choice does not depend on the order of discovery.
const MprisPlayerState* selectPlayer(std::span<const MprisPlayerState* const> players);

} // namespace platform::mpris
