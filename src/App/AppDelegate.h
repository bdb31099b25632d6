#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Screens;
}

namespace AppRoot {
struct Foundation;
}

// The program's start-up and shutdown: the composition root. It builds the
// real Linux backends and the shared services in their fixed order, in a few
// owned groups (src/App/Root/, one file pair each), and hands each on
// explicitly:
//
//   Foundation        built with the delegate: folders, clock, run loop,
//                     user defaults, the run environment and the views' timing;
//   Running           from launch to quit: the background work pool, then
//     SystemServices  settings and texts, then the system services, each
//                     after the backends it stands on;
//     ModuleCore      the module registry, the core and the hub tiles;
//     Backends        what the modules' engines stand on, chosen for this run;
//     ModuleEngines   every module's engine, from its descriptor, in module
//                     order (TavrinModules lists the descriptors);
//     Notch           its view model over the engines, the HUD and gestures
//                     on it, the panel and the global shortcut that toggles it;
//     Shell           updates, the status item, the windows and the menu bar.
//
// Inside a group every member is declared where it is built, each service
// followed by the Installation that makes it `shared()`, so destruction order
// is the teardown: nothing is taken down by hand. A step that is more than
// "destroy in reverse" (a link between two services undone, a last word to a
// service) is an Installation right after what it concerns, or the group's
// destructor (Running lets the background work finish before any service
// goes). What must happen at quit and is not teardown is each group's
// applicationWillTerminate, a logged step each, called in building order.
class AppDelegate final {
public:
    // What a program built on this root other than the application changes
    // of it (the notch harness of the tests); the application takes none.
    struct Options {
        // Stands between the window system's screens and everything that
        // reads them (to give them a camera housing); none: as they are.
        std::function<std::unique_ptr<platform::Screens>(platform::Screens&)> adjustScreens;
        // A test run grabs the global shortcut's key all the same: for a
        // program that runs on a display server of its own.
        bool grabsHotKeysUnderTests = false;
        // Stands in for the file manager when a notice's button shows the
        // Trash; none: the desktop's, except in a test run, where nothing opens.
        std::function<void()> showTrash;
        // Receives the notices no active module shows, in place of the
        // desktop's notifications (which a test run never posts).
        std::function<void(const std::string& text)> desktopNotice;
    };

    AppDelegate();
    explicit AppDelegate(Options options);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Reads how the program was started: "--login-item" is the argument the
    // autostart entry passes when the session starts it at login.
    void applicationWillFinishLaunching(const std::vector<std::string>& arguments);
    void applicationDidFinishLaunching();
    // The program was started again while running: bring a window forward or open one.
    void applicationShouldHandleReopen();
    // Arranges what must happen because of how the quit was asked for; never delays it.
    void applicationShouldTerminate();
    void applicationWillTerminate();

    // Onboarding must be shown: consent is missing. Read afresh at each use,
    // so accepting the terms changes the answer at once.
    bool needsWelcomeNow() const;

    static constexpr const char* kLoginItemArgument = "--login-item";

private:
    struct Running;

    // Consent to run the modules: onboarding completed and the current terms
    // accepted; the terms are read only when the first holds.
    bool hasConsent() const;
    void offerCrashReportAfterLaunch();

    std::unique_ptr<AppRoot::Foundation> foundation_;
    // From launch until the quit takes it down.
    std::unique_ptr<Running> running_;
    bool launchedAtLogin_ = false;
    bool launched_ = false;
    bool terminated_ = false;
};
