#include "Shared/UIComponents/DesignSystem/Components/TavrinSpinnerModel.h"

#include <cmath>

namespace TavrinSpinnerModel {

int leadingSpoke(double elapsed) {
    if (!std::isfinite(elapsed) || elapsed < 0) {
        return 0;
    }
    const double steps = std::floor(elapsed / revolution * spokeCount);
    return static_cast<int>(std::fmod(steps, spokeCount));
}

double spokeOpacity(int spoke, double elapsed) {
    const int lead = leadingSpoke(elapsed);
    const int wrapped = ((spoke % spokeCount) + spokeCount) % spokeCount;
    // How many steps this spoke trails the lead.
    const int behind = ((lead - wrapped) % spokeCount + spokeCount) % spokeCount;
    return 1.0 - (1.0 - minimumOpacity) * static_cast<double>(behind) / (spokeCount - 1);
}

} // namespace TavrinSpinnerModel
