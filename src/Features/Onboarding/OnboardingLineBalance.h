#pragma once

#include <functional>

// Centred texts that wrap read best with lines of about the same length: a
// paragraph that ends on a lone word looks broken off. Narrowing the text to
// the least width that still gives it as many lines moves words down from
// the lines above until the last one is as full as it can be.
namespace OnboardingLineBalance {

// The narrowest width, from 1 to `maxWidth`, at which the text takes as many
// lines as it takes at `maxWidth`. `lineCount(width)` tells how many lines
// the text takes at `width`; it must not grow as the width grows, as with any
// wrapping that fills each line before starting the next. A `maxWidth`
// below 1 is given back as it is.
int balancedWidth(int maxWidth, const std::function<int(int)>& lineCount);

} // namespace OnboardingLineBalance
