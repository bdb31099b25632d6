#pragma once

namespace platform {
class Clock;
class Permissions;
class UserDefaults;
} // namespace platform

// Whether the program may read the folders the desktop guards, which the
// cleaner needs before it looks at the Trash and other programs' data, and
// the way to the page where the user allows it. Stateless: every call asks
// the permission gates afresh. Main thread only.
class FullDiskAccess final {
public:
    FullDiskAccess() = delete;

    static bool isGranted(platform::Permissions& permissions);

    // Opens the desktop's page for the permission. Only a page that opened
    // is noted (`FullDiskAccessRelaunch`), so that the quit the desktop asks
    // for once the permission changes starts the program again; where there
    // is no page, nothing is opened and nothing is noted.
    static void openSettings(platform::Permissions& permissions, platform::UserDefaults& defaults,
                             const platform::Clock& clock);
};
