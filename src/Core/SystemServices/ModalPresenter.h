#pragma once

#include "Platform/Alerts.h"
#include "Platform/RunLoop.h"

#include <functional>

// Runs work, above all a modal alert, from the main loop itself instead of
// from inside whatever main-thread job is running now. A modal alert spins a
// nested loop until the user answers; started inside an action handler it
// would hold that handler and everything queued behind it.
namespace ModalPresenter {

// Runs `work` once on the main thread at the next turn of the main loop,
// also while another modal alert is up. Returns at once. Main thread or any.
void outsideMainQueue(platform::RunLoop& main, std::function<void()> work);

// Shows `alert` from the main loop and hands the chosen button to
// `completion`, exactly once, on the main thread. Returns at once. `main`
// and `alerts` must outlive the alert.
void run(platform::RunLoop& main, platform::Alerts& alerts, platform::AlertContent alert,
         std::function<void(platform::ModalResponse)> completion);

} // namespace ModalPresenter
