#pragma once

#include "Platform/Expected.h"

#include <cstdint>
#include <string>

namespace platform {

// Holds the desktop's idle inhibition while the user asked to stay awake.
// Main thread only; each call is bounded (a desktop service that does not
// answer is given up on within a few seconds).
class PowerAssertions {
public:
    // Non-zero for a held assertion.
    using AssertionID = std::uint32_t;

    // Codes of a refused creation.
    static constexpr int kErrorNoBus = 1;   // no session or system message bus
    static constexpr int kErrorRefused = 2; // the buses are there, no service inhibits

    virtual ~PowerAssertions() = default;

    // Keeps the display from sleeping when the user is idle, shown to the
    // user under `name`. The id of the held assertion, or an error whose code
    // is one of the above and whose message says what the desktop answered.
    virtual Expected<AssertionID> createPreventIdleDisplaySleep(const std::string& name) = 0;
    // False when the desktop refused; the assertion is then still held.
    virtual bool release(AssertionID id) = 0;
};

} // namespace platform
