#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <functional>

namespace platform {

// Whether the desktop covers one of this program's windows entirely, so that
// nothing drawn in it can be seen. A window that is merely behind others in
// part is not covered. Where the desktop cannot tell (a compositor draws
// every window off screen, or there is no such facility) a window counts as
// uncovered. Main thread only.
class WindowCoverage {
public:
    virtual ~WindowCoverage() = default;

    // Tells `onChange` each time window `nativeWindow` (the window system's
    // own id) becomes covered or uncovered, while the subscription lives. A
    // window starts uncovered until the desktop says otherwise.
    [[nodiscard]] virtual Subscription watch(std::uint64_t nativeWindow,
                                             std::function<void(bool covered)> onChange) = 0;
};

} // namespace platform
