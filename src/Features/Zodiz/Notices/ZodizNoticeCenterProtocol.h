#pragma once

#include "Features/Zodiz/Notices/ZodizNotice.h"
#include "Platform/Published.h"

#include <optional>

// The notch's one notice slot. A notice shows at once, replacing the one on
// screen, unless it has no action while the one on screen has: then it
// waits, in a single slot, for that one to be dismissed. Main thread only.
class ZodizNoticeCenterProtocol {
public:
    // How long a notice stays; one with an action stays this much longer.
    static constexpr double kNoticeDuration = 4.0;
    static constexpr double kActionExtraDuration = 3.0;

    virtual ~ZodizNoticeCenterProtocol() = default;

    // The notice now shown; none when nothing shows.
    virtual platform::Published<std::optional<ZodizNotice>>& current() = 0;
    // Sent before any published change of the centre.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    virtual void show(ZodizNotice notice) = 0;
    // Clears the notice shown, then presents the waiting one at once.
    virtual void dismiss() = 0;
};
