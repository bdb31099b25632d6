#include "Features/MainWindow/Models/ZodizIntroLayout.h"

namespace ZodizIntroLayout {

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)step;
    (void)tick;
    (void)context;
    return {};
}

} // namespace ZodizIntroLayout
