#include "Core/Modules/CoreQuickActions.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/TavrinActionCenter.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"

namespace {

using InstalledKeepAwake = SharedInstance<CaffeineHardwareServiceProtocol>;

void toggle(CaffeineHardwareServiceProtocol& service) {
    if (service.isKeepAwakeActive().get()) {
        service.deactivateKeepAwake();
    } else {
        service.activateKeepAwake();
    }
}

CaffeineHardwareServiceProtocol* installed() {
    if (!InstalledKeepAwake::hasShared()) {
        TavrinLog::power().error("Servicio de mantener despierto no disponible");
        return nullptr;
    }
    return &InstalledKeepAwake::shared();
}

} // namespace

CoreQuickActions CoreQuickActions::live(CaffeineHardwareServiceProtocol& service) {
    return CoreQuickActions{.toggleKeepAwake = [&service] { toggle(service); },
                            .lockMac = [&service] { (void)service.lockScreen(); }};
}

CoreQuickActions CoreQuickActions::live() {
    return CoreQuickActions{.toggleKeepAwake =
                                [] {
                                    if (auto* service = installed()) {
                                        toggle(*service);
                                    }
                                },
                            .lockMac =
                                [] {
                                    if (auto* service = installed()) {
                                        (void)service->lockScreen();
                                    }
                                }};
}

void CoreQuickActions::registerIn(TavrinActionCenter& actions) const {
    actions.registerHandler(TavrinAction::Kind::toggleCaffeine, TavrinParticipant::core(),
                            [run = toggleKeepAwake](const TavrinAction&) {
                                if (run) {
                                    run();
                                }
                            });
    actions.registerHandler(TavrinAction::Kind::lockMac, TavrinParticipant::core(),
                            [run = lockMac](const TavrinAction&) {
                                if (run) {
                                    run();
                                }
                            });
}
