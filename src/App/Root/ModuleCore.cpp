/*
 * Builds the module registry and the core on top of it, without starting an engine. The core also
 * receives the way out for notices that no module shows: the one from the options when set,
 * otherwise a desktop notification.
 */
#include "App/Root/ModuleCore.h"

#include "Core/Modules/ConnectionsEngine.h"
#include "Core/SystemServices/SystemNoticePoster.h"

namespace AppRoot {

namespace {

// Notices no active module shows become desktop notifications. A test run
// shows none, and so never asks whether it may.
ConnectionsEngine::FallbackNotice desktopNotices(platform::RunLoop& main, platform::Permissions& permissions,
                                                 platform::UserNotifications* notifications,
                                                 bool runsAsApplication) {
    // The run loop and the permissions are held by reference and must outlive the core that keeps
    // this closure. The notifications pointer may be null.
    return [&main, &permissions, notifications, runsAsApplication](const std::string& text) {
        SystemNoticePoster::postIfAllowed(text, {.runsAsApplication = runsAsApplication,
                                                 .permissions = permissions,
                                                 .notifications = notifications,
                                                 .main = main});
    };
}

} // namespace

// The registry comes first because the core is built on it. A notice function in the options wins
// even in a test run; without one, a test run passes null notifications.
ModuleCore::ModuleCore(Foundation& foundation, SystemServices& services)
    : registry(ModuleRegistry::makeForSettings(services.settings, foundation.environment)),
      registryShared(ModuleRegistry::install(*registry)),
      core(*registry,
           foundation.options.desktopNotice
               ? ConnectionsEngine::FallbackNotice(foundation.options.desktopNotice)
               : desktopNotices(foundation.runLoop, services.permissions,
                                foundation.environment.isRunningTests() ? nullptr : &services.notifications,
                                services.runsAsApplication)),
      coreShared(TavrinCore::install(core)), hubTilesShared(TavrinHubTiles::install(hubTiles)) {}

} // namespace AppRoot
