#include "Features/MainWindow/Models/FocusIntroLayout.h"

namespace FocusIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace FocusIntroLayout
