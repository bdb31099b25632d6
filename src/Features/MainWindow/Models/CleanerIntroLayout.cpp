#include "Features/MainWindow/Models/CleanerIntroLayout.h"

namespace CleanerIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace CleanerIntroLayout
