/*
 * Turns a tick rate into seconds per frame: 50 gives 0.02.
 */
#include "Shared/UIComponents/FrameTiming.h"

#include <cmath>

namespace FrameTiming {

double frameInterval(double rate) {
    if (!std::isfinite(rate) || rate <= 0) {
        rate = kDefaultFrameRate;
    }
    return 1.0 / rate;
}

} // namespace FrameTiming
