#include "Features/MainWindow/Models/ClipboardIntroLayout.h"

namespace ClipboardIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace ClipboardIntroLayout
