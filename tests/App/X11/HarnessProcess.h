#pragma once

#include "App/UnixSignalWatcher.h"

#include <QApplication>

#include <optional>

class AppDelegate;

// The process of an X11 test harness, set up as the application's own one
// is but for a test run: its defaults and data are the run's, never the
// user's; it logs to stderr, outlives its last window and quits on SIGTERM,
// SIGINT or SIGHUP.
class HarnessProcess final {
public:
    HarnessProcess(int& argc, char** argv);

    QApplication& app() { return app_; }

private:
    // Made before the application, so that nothing reads the environment
    // before the run is marked as a test.
    struct TestRun final {
        TestRun();
    };

    TestRun testRun_;
    QApplication app_;
    // Made once the log reaches stderr, so that a failure to watch shows.
    std::optional<UnixSignalWatcher> signals_;
};

// Starts `delegate` as at login, so that no window of the shell opens over
// what the harness shows, with consent given in the run's defaults first.
void launchHarnessAtLogin(AppDelegate& delegate);
