#include "Features/Onboarding/OnboardingLineBalance.h"

namespace OnboardingLineBalance {

int balancedWidth(int maxWidth, const std::function<int(int)>& lineCount) {
    if (maxWidth < 1) {
        return maxWidth;
    }
    const int lines = lineCount(maxWidth);
    // The line count only falls as the width grows, so the widths that keep
    // it form one run ending at `maxWidth`: halve the gap to its start.
    int narrowest = maxWidth;
    int tooNarrow = 0;
    while (narrowest - tooNarrow > 1) {
        const int middle = tooNarrow + (narrowest - tooNarrow) / 2;
        if (lineCount(middle) <= lines) {
            narrowest = middle;
        } else {
            tooNarrow = middle;
        }
    }
    return narrowest;
}

} // namespace OnboardingLineBalance
