#pragma once

#include "Platform/Published.h"

#include <functional>

namespace platform {

// The desktop's appearance and accessibility preferences that the interface
// follows. Read and subscribed on the main thread. A desktop that does not
// say a preference reads as its neutral value: light, full motion, normal
// contrast, transparency allowed.
class SystemAppearance {
public:
    virtual ~SystemAppearance() = default;

    // The desktop asks applications for a dark look.
    virtual bool prefersDark() const = 0;
    // The user asked for fewer translucent surfaces.
    virtual bool reduceTransparency() const = 0;
    // The user asked for stronger contrast.
    virtual bool increaseContrast() const = 0;
    // The user asked for fewer animations.
    virtual bool reduceMotion() const = 0;
    // Whether a compositor runs, so that translucent windows show what lies
    // behind them; without one, translucency must be painted opaque.
    virtual bool hasCompositor() const = 0;

    // `onChange` runs on the main thread after any of the values above changed.
    [[nodiscard]] virtual Subscription subscribeChanges(std::function<void()> onChange) = 0;
};

} // namespace platform
