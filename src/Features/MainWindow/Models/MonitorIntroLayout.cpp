#include "Features/MainWindow/Models/MonitorIntroLayout.h"

namespace MonitorIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace MonitorIntroLayout
