#pragma once

#include <string>

namespace platform {

// Desktop notifications, posted at once without a trigger.
//
// Threads: called on the main thread; the post itself is asynchronous and
// never waits for the desktop. Failure: none is reported (a missing
// notification server is logged by the backend).
class UserNotifications {
public:
    virtual ~UserNotifications() = default;

    // Shows one notification whose text is `body`: no title of ours beyond
    // what the desktop needs, no sound, no actions.
    virtual void post(const std::string& body) = 0;

    // Shows a new notification with `title` as its summary and `body` as its
    // text, asking the desktop to play no sound of its own (the caller plays
    // its own). Both are outside text: never read as markup. A backend
    // without titles shows the body alone.
    virtual void post(const std::string& title, const std::string& body) {
        (void)title;
        post(body);
    }
};

} // namespace platform
