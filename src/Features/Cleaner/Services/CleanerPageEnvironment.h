#pragma once

#include "Core/Architecture/SharedInstance.h"

class QuickLookServiceProtocol;

namespace platform {
class Background;
class Clock;
class MountTable;
class Permissions;
class ProcessTable;
class RunLoop;
class UserDefaults;
class Workspace;
} // namespace platform

// What the cleaner's hub pages need of the desktop beyond the cleaner
// service and the settings: the main loop and the pool (the disk reading
// and the poll of running applications), the process table, the desktop's
// applications and file manager, the mount table, the permission gates,
// the preview panel. The engine builds the one instance over the root's
// backends; tests build their own over fakes. Everything outlives it.
class CleanerPageEnvironment final : public SharedInstance<CleanerPageEnvironment> {
public:
    struct Parts {
        platform::RunLoop& runLoop;
        platform::Background& background;
        const platform::Clock& clock;
        platform::ProcessTable& processes;
        platform::Workspace& workspace;
        const platform::MountTable& mounts;
        platform::Permissions& permissions;
        platform::UserDefaults& defaults;
        QuickLookServiceProtocol& quickLook;
    };

    explicit CleanerPageEnvironment(Parts parts) : parts_(parts) {}

    platform::RunLoop& runLoop() const { return parts_.runLoop; }
    platform::Background& background() const { return parts_.background; }
    const platform::Clock& clock() const { return parts_.clock; }
    platform::ProcessTable& processes() const { return parts_.processes; }
    platform::Workspace& workspace() const { return parts_.workspace; }
    const platform::MountTable& mounts() const { return parts_.mounts; }
    platform::Permissions& permissions() const { return parts_.permissions; }
    platform::UserDefaults& defaults() const { return parts_.defaults; }
    QuickLookServiceProtocol& quickLook() const { return parts_.quickLook; }

private:
    Parts parts_;
};
