/*
 * Picks the film class for a module and hands the caller a new film on each call, so no drawing
 * caches are shared between two stages.
 */
#include "Features/MainWindow/Views/HubIntroFilms.h"

#include "Features/MainWindow/Views/CleanerIntroScene.h"
#include "Features/MainWindow/Views/ClipboardIntroScene.h"
#include "Features/MainWindow/Views/FocusIntroScene.h"
#include "Features/MainWindow/Views/MonitorIntroScene.h"
#include "Features/MainWindow/Views/TrayIntroScene.h"
#include "Features/MainWindow/Views/ZodizIntroScene.h"

namespace HubIntroFilms {

std::unique_ptr<HubIntroFilm> make(TavrinModuleID module) {
    switch (module) {
    case TavrinModuleID::zodiz:
        return std::make_unique<ZodizIntroScene>();
    case TavrinModuleID::tray:
        return std::make_unique<TrayIntroScene>();
    case TavrinModuleID::clipboard:
        return std::make_unique<ClipboardIntroScene>();
    case TavrinModuleID::monitor:
        return std::make_unique<MonitorIntroScene>();
    case TavrinModuleID::cleaner:
        return std::make_unique<CleanerIntroScene>();
    case TavrinModuleID::focus:
        return std::make_unique<FocusIntroScene>();
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new module has no case here.
    return std::make_unique<ZodizIntroScene>();
}

} // namespace HubIntroFilms
