#include "Features/ZodizOverlay/ViewModels/ZodizCleanupIndicatorRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ZodizCleanupIndicatorRules {

int wholePercent(double progress) {
    // NaN passes neither test below; an infinity is merely capped.
    if (std::isnan(progress) || progress <= 0) {
        return 0;
    }
    return static_cast<int>(std::floor(std::min(progress, 1.0) * 100));
}

double ringProgress(double progress) {
    return TavrinRingModel::trimEnd(progress);
}

std::string percentText(double progress, const platform::Locale& locale) {
    // A floating division: the percent shown is exactly the whole percent.
    return locPercent(static_cast<double>(wholePercent(progress)) / 100.0, locale);
}

std::string ringLabel(double progress) {
    return loc("zodiz.closed.cleaning", wholePercent(progress));
}

} // namespace ZodizCleanupIndicatorRules
