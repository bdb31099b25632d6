/*
 * Keeps the display awake by holding one power assertion, with an optional timer that ends it, and
 * requests the screen lock. Switching on stores the assertion's id and then publishes the active
 * state. The toggle, the timer and app termination all switch off through deactivateKeepAwake,
 * which also clears the timer and the end time.
 */
#include "Core/SystemServices/CaffeineHardwareService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Clock.h"
#include "Platform/Permissions.h"
#include "Platform/ScreenLock.h"

#include <algorithm>
#include <cmath>

CaffeineHardwareService::CaffeineHardwareService(platform::PowerAssertions& assertions,
                                                 platform::ScreenLock& screenLock,
                                                 platform::Permissions& permissions,
                                                 platform::RunLoop& runLoop, const platform::Clock& clock)
    : assertions_(assertions), screenLock_(screenLock), permissions_(permissions), runLoop_(runLoop),
      clock_(clock) {}

CaffeineHardwareService::~CaffeineHardwareService() {
    // The timer's callback captures this, so it is cancelled before the object goes away.
    expiryTask_.cancel();
    if (assertionID_ != 0) {
        assertions_.release(assertionID_);
    }
}

void CaffeineHardwareService::toggleKeepAwake() {
    if (isKeepAwakeActive_.get()) {
        deactivateKeepAwake();
    } else {
        activateKeepAwake();
    }
}

void CaffeineHardwareService::activateKeepAwake() {
    // A second assertion would overwrite the stored id, and the first could no longer be released.
    // A running timer is left as it is.
    if (isKeepAwakeActive_.get()) {
        return;
    }
    auto created = assertions_.createPreventIdleDisplaySleep(kAssertionName);
    if (!created) {
        TavrinLog::power().error("Error al activar la aserción de energía: %d", created.error().code);
        return;
    }
    assertionID_ = *created;
    isKeepAwakeActive_.set(true);
    TavrinLog::power().info("Modo cafeína activado");
}

void CaffeineHardwareService::activateKeepAwake(std::optional<double> duration) {
    // A timer cannot run for a duration that is not a number; refusing it
    // keeps whatever state the user had.
    if (duration && std::isnan(*duration)) {
        TavrinLog::power().error("Duración no válida para el modo cafeína");
        return;
    }
    activateKeepAwake();
    if (!isKeepAwakeActive_.get()) {
        return;
    }
    // A repeated call replaces the old timer, which would otherwise switch off too early. With 60
    // s running and 120 s requested at second 30, the end moves to second 150, provided
    // kMaximumDuration allows 120.
    expiryTask_.cancel();
    if (duration && *duration > 0 && std::isfinite(*duration)) {
        const double seconds = std::min(*duration, kMaximumDuration);
        activeUntil_.set(clock_.now() + seconds);
        expiryTask_ = platform::Timer::after(runLoop_, seconds, [this] { deactivateKeepAwake(); });
    } else {
        // No duration, zero, a negative one or infinity all mean no end time.
        activeUntil_.set(std::nullopt);
    }
}

void CaffeineHardwareService::deactivateKeepAwake() {
    expiryTask_.cancel();
    activeUntil_.set(std::nullopt);
    if (!isKeepAwakeActive_.get()) {
        return;
    }
    // A refused release keeps the state on, so the next switch-off tries again.
    if (!assertions_.release(assertionID_)) {
        return;
    }
    isKeepAwakeActive_.set(false);
    assertionID_ = 0;
    TavrinLog::power().info("Modo cafeína desactivado");
}

bool CaffeineHardwareService::lockScreen() {
    // Checked first, so no lock is requested without the permission.
    if (!permissions_.isAccessibilityTrusted()) {
        TavrinLog::power().notice("Bloqueo no disponible: falta el permiso de Accesibilidad");
        return false;
    }
    if (!screenLock_.lockSession()) {
        TavrinLog::power().error("No se pudo solicitar el bloqueo de pantalla");
        return false;
    }
    TavrinLog::power().info("Bloqueo de pantalla solicitado (⌃⌘Q)");
    return true;
}

void CaffeineHardwareService::applicationWillTerminate() {
    deactivateKeepAwake();
}
