#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <optional>

// A symbol whose look stands for a state (an option on, a segment chosen)
// must switch colour the moment that state flips: a cross-fade would show a
// muddy in-between colour that belongs to neither state. Given the animation
// of the change around the symbol and the value its look is keyed to before
// and after, this answers the animation the symbol's own colour runs with:
// none when the keyed value changed (the colour swaps at once, while fills
// around it may still animate), the surrounding one otherwise.
template <class Value>
constexpr std::optional<TavrinAnimationCurve>
symbolColorChangesInstantly(const Value& before, const Value& after,
                            const std::optional<TavrinAnimationCurve>& surrounding) {
    if (before == after) {
        return surrounding;
    }
    return std::nullopt;
}
