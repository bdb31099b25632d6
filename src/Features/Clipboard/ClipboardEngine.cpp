/*
 * Builds the clipboard history service from the context's backends, clock, timers and settings,
 * installs it as the shared one, and passes the application's end on to it.
 */
#include "Features/Clipboard/ClipboardEngine.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/SettingsManager.h"

#include <optional>

// The service is declared before its installation, so it is complete when installed, and at
// destruction the installation goes first, while the service still exists.
ClipboardEngine::ClipboardEngine(TavrinEngineContext& context)
    : service(ClipboardMonitorService::Dependencies{.pasteboard = context.backends.pasteboard,
                                                    .runLoop = context.runLoop,
                                                    .clock = context.clock,
                                                    .background = context.background,
                                                    .bootTimers = context.bootTimers,
                                                    .imageCodec = &context.imageCodec,
                                                    .storageURL = std::nullopt,
                                                    .settingsManager = &context.settings}),
      serviceShared(ClipboardMonitorService::install(service)) {}

void ClipboardEngine::applicationWillTerminate() {
    TavrinLog::app().info("Cerrando: guardando el historial del portapapeles");
    service.applicationWillTerminate();
}
