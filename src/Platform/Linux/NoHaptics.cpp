/*
 * Drops each haptic request; the atomic exchange lets a single caller log it.
 */
#include "Platform/Linux/NoHaptics.h"

namespace platform {

void NoHaptics::perform(HapticPattern, HapticPerformanceTime) {
    if (!logged_.exchange(true)) {
        logger_.info("Respuesta háptica no disponible en este sistema; se omite");
    }
}

} // namespace platform
