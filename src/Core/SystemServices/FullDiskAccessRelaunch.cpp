#include "Core/SystemServices/FullDiskAccessRelaunch.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Clock.h"
#include "Platform/SystemQuit.h"
#include "Platform/UserDefaults.h"

#include <string>
#include <vector>

namespace FullDiskAccessRelaunch {

std::string reopenScript() {
    // "$1" is the old process, "$2" the program; the new copy is started
    // whether or not the old one has gone by then, so a stuck exit never
    // leaves the user without the application.
    return "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 100 ]; do sleep 0.2; i=$((i+1)); done\n"
           "sleep 0.5; exec \"$2\"";
}

void noteSettingsOpened(platform::UserDefaults& defaults, double now) {
    defaults.set(kSettingsOpenedAtKey, platform::DefaultsDate{now});
}

namespace {

void launchReopener(platform::SystemQuit& quit, int pid, const std::filesystem::path& relaunchPath) {
    const std::vector<std::string> arguments = {"-c", reopenScript(), kReopenerName, std::to_string(pid),
                                                relaunchPath.string()};
    if (auto started = quit.launchDetached(kShell, arguments); !started) {
        TavrinLog::app().error("No se pudo programar la reapertura: %{public}s", started.error().message);
    }
}

} // namespace

void scheduleIfNeeded(const Context& context) {
    const auto request = context.quit.currentQuitRequest();
    const auto stored = context.defaults.object(kSettingsOpenedAtKey);
    const auto* openedAt = stored ? stored->asDate() : nullptr;
    if (!request.isQuitRequest || request.carriesQuitReason || request.fromThisProcess ||
        openedAt == nullptr) {
        return;
    }
    // A moment in the future means the clock was set back: not this quit.
    const double elapsed = context.clock.now() - openedAt->secondsSince2001;
    if (!(elapsed >= 0 && elapsed <= kRelaunchWindow)) {
        return;
    }
    context.defaults.remove(kSettingsOpenedAtKey);
    TavrinLog::app().notice(
        "Cierre pedido por macOS tras dar Acceso total al disco: Tavrin se volverá a abrir");
    launchReopener(context.quit, context.processID, context.relaunchPath);
}

} // namespace FullDiskAccessRelaunch
