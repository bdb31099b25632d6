#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

#include <string>

// The pieces of the focus module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 ("zodiz", "callout", "window", "hero") shows the countdown in the
// open notch and the timer with an intention; step 1 ("window", "hero",
// "callout") the timer linked to a task; step 2 ("window", "activity",
// "callout") the history filling in. Pieces inside the window carry their
// design frame as designX/Y/Width/Height.
namespace FocusIntroLayout {

// The sample block runs down one second a tick from 24:12 and starts again
// after 1400 ticks.
int remainingSeconds(int tick);
// Three more days a tick, then three ticks at rest with all 35 shown.
int revealedDays(int tick);

HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
} // namespace FocusIntroLayout
