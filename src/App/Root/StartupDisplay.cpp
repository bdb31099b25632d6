/*
 * Probes the X display before Qt connects and installs a watch that reports a failed start or a
 * lost connection. The watch is set up in the constructor, while the shutdown it should run
 * arrives later through a shared slot. Until `onDisplayLost` fills that slot, a loss is only
 * logged here.
 */
#include "App/Root/StartupDisplay.h"

#include "App/ExitStatus.h"
#include "Core/Architecture/TavrinLog.h"
#include "Platform/Linux/Qt/QtDisplayFailureWatch.h"
#include "Platform/Linux/X11DisplayProbe.h"

#include <utility>

StartupDisplay::StartupDisplay(LaunchOptions options)
    : options_(std::move(options)), env_(platform::processEnvironment()) {
    // The launch option wins over the environment: with `xcb` asked and QT_QPA_PLATFORM set to
    // `wayland`, the log names `xcb`.
    const std::string platformAsked =
        options_.platform.value_or(env_("QT_QPA_PLATFORM").value_or("la predeterminada"));
    watch_ = std::make_unique<platform::QtDisplayFailureWatch>(
        [platformAsked](const std::string&) {
            TavrinLog::app().error("No se pudo abrir ninguna pantalla: Qt no pudo iniciar la plataforma "
                                   "%{public}s. Tavrin necesita un servidor X (o XWayland)",
                                   platformAsked);
        },
        exitCode(ExitStatus::noDisplay));
    // The name is copied now, but the slot is shared, so a shutdown stored later is seen here.
    watch_->setOnDisplayLost(
        [display = displayName(), orderedShutdown = orderedShutdown_] {
            if (!*orderedShutdown) {
                // Half-built services have nothing to put back yet.
                TavrinLog::app().error(
                    "Se perdió la conexión con la pantalla %{public}s antes de terminar el "
                    "inicio: Tavrin termina",
                    display);
                return;
            }
            TavrinLog::app().error(
                "Se perdió la conexión con la pantalla %{public}s: Tavrin se cierra en orden", display);
            (*orderedShutdown)();
        },
        exitCode(ExitStatus::displayLost));
}

// Defined here, where the watch's type is complete, as `unique_ptr` needs to delete it.
StartupDisplay::~StartupDisplay() = default;

std::string StartupDisplay::displayName() const {
    return options_.x11Display(env_).value_or("");
}

bool StartupDisplay::reachable() const {
    // True here means there is nothing to probe, not that a display answered.
    if (!options_.opensX11(env_)) {
        return true;
    }
    const auto display = options_.x11Display(env_);
    if (!display) {
        TavrinLog::app().error("No hay pantalla a la que conectarse: DISPLAY no está definida. Tavrin "
                               "necesita un servidor X (o XWayland)");
        return false;
    }
    const auto result = platform::X11DisplayProbe::probe(*display, kAnswerLimit);
    switch (result.outcome) {
    case platform::X11DisplayProbe::Outcome::answers:
        return true;
    case platform::X11DisplayProbe::Outcome::unreachable:
        TavrinLog::app().error("No se pudo conectar con la pantalla %{public}s: %{public}s", *display,
                               platform::X11DisplayProbe::describe(result.connectionError));
        return false;
    case platform::X11DisplayProbe::Outcome::silent:
        TavrinLog::app().error("La pantalla %{public}s no responde: el servidor X no contestó en %d s",
                               *display, static_cast<int>(kAnswerLimit.count()));
        return false;
    }
    // Reached only by an outcome outside the cases above, which counts as unreachable.
    return false;
}

// Replaces any earlier shutdown; an empty function brings back the log-only ending.
void StartupDisplay::onDisplayLost(std::function<void()> orderedShutdown) {
    *orderedShutdown_ = std::move(orderedShutdown);
}
