#pragma once

#include <functional>

class CaffeineHardwareServiceProtocol;
class TavrinActionCenter;

// The two actions the core serves itself, keep-awake and screen lock, so
// that they work whatever the modules' state, consent hold included.
struct CoreQuickActions {
    std::function<void()> toggleKeepAwake;
    std::function<void()> lockMac;

    // The pair of the running application, over the given keep-awake
    // service, which must outlive the pair. Keep-awake switches without a
    // time limit; the lock's answer is dropped (the service logs a refusal).
    static CoreQuickActions live(CaffeineHardwareServiceProtocol& service);
    // The same pair over whichever keep-awake service is installed as
    // `SharedInstance<CaffeineHardwareServiceProtocol>` when the action runs;
    // with none installed the action logs and does nothing.
    static CoreQuickActions live();

    // Installs toggleCaffeine, then lockMac, both owned by the core. The
    // handlers ignore the action they receive.
    void registerIn(TavrinActionCenter& actions) const;
};
