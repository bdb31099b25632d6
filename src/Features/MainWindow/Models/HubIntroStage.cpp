#include "Features/MainWindow/Models/HubIntroStage.h"

#include <algorithm>
#include <cmath>

namespace HubIntroStage {

int tick(double elapsed) {
    if (!(elapsed > 0)) {
        return kFirstTick;
    }
    // Beyond a few decades of ticks the count means nothing; keep it an int.
    constexpr double kLongest = 1e9;
    return kFirstTick + static_cast<int>(std::trunc(std::min(elapsed, kLongest)));
}

bool showsZodiz(TavrinModuleID module, int step) {
    switch (module) {
    case TavrinModuleID::zodiz:
        return false;
    case TavrinModuleID::tray:
    case TavrinModuleID::focus:
        return step != 0;
    case TavrinModuleID::monitor:
        return step != 2;
    case TavrinModuleID::clipboard:
    case TavrinModuleID::cleaner:
        return true;
    }
    return true;
}

std::string identity(TavrinModuleID module, int step) {
    return std::string(rawValue(module)) + "-" + std::to_string(step);
}

} // namespace HubIntroStage
