#pragma once

#include <functional>

class QApplication;

namespace tavrin::testing {

// The process's one QApplication, created on first use on the test thread
// with the platform QT_QPA_PLATFORM names (offscreen unless a test set it
// before the first call). Qt allows one per process, so every Qt test uses this.
QApplication& qtTestApp();

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes;
// answers whether `done` became true. Every wait in a test is bounded.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

} // namespace tavrin::testing
