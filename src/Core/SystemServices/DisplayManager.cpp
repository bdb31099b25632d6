#include "Core/SystemServices/DisplayManager.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/Screens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A coordinate the way frames are printed everywhere in our logs: shortest
// form, always with a fractional part ("1512.0", "-92.5").
std::string coordinate(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string describe(const platform::Rect& r) {
    return "(" + coordinate(r.x) + ", " + coordinate(r.y) + ", " + coordinate(r.width) + ", " +
           coordinate(r.height) + ")";
}

} // namespace

DisplayManager::DisplayManager(platform::Screens& screens, SettingsManagerProtocol& settings,
                               platform::RunLoop& runLoop)
    : system_(screens), settings_(settings), runLoop_(runLoop) {
    refreshScreens();
    // Both observers are cancelled with the manager, so neither calls into a
    // manager that is gone.
    subscriptions_.add(system_.observeChanges([this] { refreshScreens(); }));
    // Posted like every settings delivery of the screen model, so the current
    // record (handed out on subscribing) chooses the screen once more after start-up.
    subscriptions_.add(settings_.settingsPublisher().subscribe(
        [this](const TavrinSettings& record) {
            if (lastSelection_ == record.selectedScreenUUID) {
                return;
            }
            lastSelection_ = record.selectedScreenUUID;
            updateActiveScreen();
        },
        &runLoop_));
}

ScreenZodizInfo DisplayManager::makeInfo(const platform::ScreenDescription& screen, std::size_t position) {
    const auto number = screen.displayNumber;
    std::optional<std::string> uuid;
    if (number && screen.displayUUID && !screen.displayUUID->empty()) {
        uuid = screen.displayUUID;
    }
    std::string id;
    if (uuid) {
        id = *uuid;
    } else if (number) {
        id = "display_" + std::to_string(*number);
    } else {
        id = "screen_" + std::to_string(position);
    }

    const platform::Rect& frame = screen.frame;
    const double safeAreaTop = screen.safeAreaTop;
    double width = fallbackZodizWidth;
    if (screen.auxiliaryTopLeftWidth && screen.auxiliaryTopRightWidth) {
        const double between = frame.width - *screen.auxiliaryTopLeftWidth - *screen.auxiliaryTopRightWidth;
        if (between > 0) {
            width = between;
        }
    }
    // Only a display the windowing system knows by number can be asked whether
    // it is the primary one. Whatever that answer, a screen at the origin is
    // main too: global coordinates are rooted there, so a mirror of the primary
    // display (same origin, another output) carries the notch just as well.
    const bool isMain = (number && screen.isPrimary) || (frame.x == 0 && frame.y == 0);
    return ScreenZodizInfo(std::move(id), std::move(uuid), number, screen.localizedName, frame, safeAreaTop,
                           safeAreaTop > 0, width, std::max(safeAreaTop, minimumZodizHeight), isMain);
}

void DisplayManager::refreshScreens() {
    const auto system = system_.screens();
    std::vector<ScreenZodizInfo> list;
    list.reserve(system.size());
    bool foundMain = false;
    for (std::size_t i = 0; i < system.size(); ++i) {
        auto info = makeInfo(system[i], i + 1);
        if (info.isMain) {
            foundMain = true;
            mainScreenInfo_.set(info);
        }
        list.push_back(std::move(info));
    }
    // A rebuild that finds no main screen forgets the old one: otherwise the
    // notch would stay on a screen that is no longer connected.
    if (!foundMain) {
        mainScreenInfo_.set(std::nullopt);
    }
    screens_.set(std::move(list));
    updateActiveScreen();
    logScreenConfiguration();
}

void DisplayManager::updateActiveScreen() {
    const std::string& selection = settings_.settings().selectedScreenUUID;
    const auto& list = screens_.get();
    const ScreenZodizInfo* active = nullptr;
    if (!selection.empty()) {
        for (const auto& screen : list) {
            if (screen.persistentID() == selection || (screen.uuid && *screen.uuid == selection) ||
                screen.id == selection ||
                (screen.directDisplayID && std::to_string(*screen.directDisplayID) == selection)) {
                active = &screen;
                break;
            }
        }
    }
    std::optional<ScreenZodizInfo> chosen;
    if (active != nullptr) {
        chosen = *active;
    } else if (mainScreenInfo_.get()) {
        chosen = mainScreenInfo_.get();
    } else {
        for (const auto& screen : list) {
            if (screen.isMain) {
                chosen = screen;
                break;
            }
        }
        if (!chosen && !list.empty()) {
            chosen = list.front();
        }
    }
    const bool hardware = chosen && chosen->hasHardwareZodiz;
    activeScreenInfo_.set(std::move(chosen));
    hasHardwareZodiz_.set(hardware);
}

void DisplayManager::logScreenConfiguration() const {
    const auto& active = activeScreenInfo_.get();
    TavrinLog::display().info(
        "Pantallas actualizadas: %ld conectadas; activa: %{private}s; notch de hardware: %{bool}d",
        static_cast<long>(screens_.get().size()), active ? active->localizedName : std::string("desconocida"),
        hasHardwareZodiz_.get());
    for (const auto& screen : screens_.get()) {
        TavrinLog::display().debug(
            "Pantalla %{private}s | principal: %{bool}d | frame: %{public}s | notch top: %fpt",
            screen.localizedName, screen.isMain, describe(screen.frame), screen.safeAreaTop);
    }
}

platform::Rect DisplayManager::zodizFrame(const ScreenZodizInfo& screen, platform::Size zodizSize) const {
    return zodizFrame(screen.frame, zodizSize);
}

platform::Rect DisplayManager::zodizFrame(const platform::Rect& screenFrame, platform::Size zodizSize) {
    const double width = zodizSize.width + 2 * shadowMargin;
    const double height = zodizSize.height + shadowMargin;
    return {screenFrame.minX() + screenFrame.width / 2 - width / 2,
            screenFrame.minY() + screenFrame.height - height, width, height};
}

platform::Rect DisplayManager::activeScreenFrame() const {
    if (const auto& active = activeScreenInfo_.get()) {
        return active->frame;
    }
    if (const auto main = system_.mainScreenFrame()) {
        return *main;
    }
    return {};
}

platform::Rect DisplayManager::activeZodizFrame() const {
    const auto& active = activeScreenInfo_.get();
    const double width = active ? active->physicalZodizWidth : fallbackZodizWidth;
    const double height = active ? active->physicalZodizHeight : fallbackZodizHeight;
    const platform::Rect f = activeScreenFrame();
    return {f.minX() + (f.width - width) / 2, f.minY() + f.height - height, width, height};
}
