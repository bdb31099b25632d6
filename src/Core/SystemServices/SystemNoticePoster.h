#pragma once

#include <string>

namespace platform {
class Permissions;
class RunLoop;
class UserNotifications;
} // namespace platform

namespace TavrinResources {
struct MainBundle;
}

// Posts one desktop notification with a given text, only when the user lets
// us notify.
namespace SystemNoticePoster {

struct Context {
    // Whether the program runs as an installed application; see
    // runsAsApplication().
    bool runsAsApplication;
    platform::Permissions& permissions;
    // None where this run shows no desktop notices at all (a test run):
    // then nobody is asked whether one may be shown either.
    platform::UserNotifications* notifications;
    platform::RunLoop& main;
};

// Asks for the stored decision and posts `body` when it is authorized or
// provisional. Main thread; the post is asynchronous and reports nothing.
// The gates, the notifications and the run loop must outlive the post.
void postIfAllowed(const std::string& body, const Context& context);

// The program runs from its build folder or its installed place, with its
// resource bundle found beside it: only then is it an application the
// desktop can attribute notices to, rather than some stray copy of the binary.
bool runsAsApplication(const TavrinResources::MainBundle& main);

} // namespace SystemNoticePoster
