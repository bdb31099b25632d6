#include "Features/MainWindow/Models/TrayIntroLayout.h"

namespace TrayIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace TrayIntroLayout
