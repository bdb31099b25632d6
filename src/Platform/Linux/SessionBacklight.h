#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Sets a backlight on behalf of the user's session. sysfs is writable only by
// root, so the display control asks the session's login manager instead; what
// speaks to it (over D-Bus) lives with the Qt backends, and the display
// control stays free of the toolkit. Main thread only.
class SessionBacklight {
public:
    virtual ~SessionBacklight() = default;

    // Sends the request; false when there is nobody to send it to. `done`
    // runs later on the main thread with whether the change was accepted.
    virtual bool setBrightness(const std::string& backlight, std::uint32_t level,
                               std::function<void(bool accepted)> done) = 0;
};

} // namespace platform
