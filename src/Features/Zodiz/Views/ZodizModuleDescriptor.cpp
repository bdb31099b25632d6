/*
 * Builds the table of factories through which the shell gets the notch module's parts. make()
 * itself creates no engine, module or view: it returns lambdas that do so when called, and only
 * then do they look up the shared instances they need. The audio service is looked up under its
 * protocol, a registration ZodizEngine makes beside the one for the concrete class.
 */
#include "Features/Zodiz/Views/ZodizModuleDescriptor.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizNowPage.h"
#include "Features/Settings/Views/Sections/AppearanceSettingsSection.h"
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTile.h"
#include "Features/Zodiz/Hub/Views/ZodizStatusLine.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"
#include "Features/Zodiz/ZodizEngine.h"
#include "Features/Zodiz/ZodizModule.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace ZodizModuleDescriptor {

namespace {

using InstalledAudio = SharedInstance<AudioMediaServiceProtocol>;

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinWindowState::ZodizTab;
    using Frame = TavrinHubPage::Tab::Frame;
    // Designated initializers have to follow the order in which the descriptor declares its
    // fields, so a new entry goes at its field's place.
    return {
        .id = TavrinModuleID::zodiz,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<ZodizEngine>(context); },
        .makeModule =
            [](TavrinCore& core) { return std::make_shared<ZodizModule>(core, ZodizModule::Music::live()); },
        .hubTile =
            [](const TavrinHubTileContext& hub) {
                // The tile needs all three, so one missing is enough for the empty view. The check
                // runs at each call: a tile asked for again once they are installed is a real one.
                if (!InstalledAudio::hasShared() || !TavrinCore::hasShared() ||
                    !TavrinThemeResolver::hasShared()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::make(
                    std::make_unique<ZodizHubTile>(InstalledAudio::shared(), TavrinCore::shared().context(),
                                                   TavrinThemeResolver::shared().zodizThemePublisher(), hub));
            },
        // The notch has no sidebar value.
        .sidebarValue = {},
        .statusLine =
            [] {
                if (!InstalledAudio::hasShared()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::make(std::make_unique<ZodizStatusLine>(InstalledAudio::shared()));
            },
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                // Bound as a reference, so that [&state] below refers to the shared window state
                // itself and not to a local that ends with this lambda. The hub context is
                // captured by copy instead, as the tab builders may run after this call.
                auto& state = TavrinWindowState::shared();
                return TavrinHubPage::over<Tab>(
                    state.zodizTab(),
                    {{Tab::now,
                      {"hub.zodiz.tab.now", Frame::bare,
                       [&state] {
                           return TavrinWidgetView::make(
                               std::make_unique<HubZodizNowPage>(state, TavrinThemeResolver::shared()));
                       }}},
                     // The section takes its screens from the shared display manager.
                     {Tab::appearance,
                      {"hub.zodiz.tab.appearance", Frame::moduleSettings,
                       [hub]() -> TavrinAnyView {
                           // Checked when this tab's builder runs, not when the page is put
                           // together. The lambda spells out its return type because the empty
                           // braces give the compiler nothing to deduce it from.
                           if (!DisplayManager::hasShared()) {
                               return {};
                           }
                           return TavrinWidgetView::make(std::make_unique<AppearanceSettingsSection>(
                               hub.settings, AppearanceSettingsSection::Scope::zodiz));
                       }}},
                     {Tab::options,
                      {"mainWindow.tab.options", Frame::moduleSettings, [hub] {
                           return TavrinWidgetView::make(std::make_unique<ZodizModuleSettingsSection>(
                               hub.settings, hub.registry, hub.workspace, ZodizPage::music));
                       }}}});
            },
        .statusItemLine = {},
        // The music card takes its width and hold delay when it is built; the
        // notch builds it again when either changes. Without a HUD service
        // the page keeps its empty place.
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext& notch) {
                // The page argument is unnamed because it plays no part: whichever page is asked
                // for, the music card is the answer.
                if (!InstalledAudio::hasShared() || notch.hud == nullptr) {
                    return TavrinAnyView();
                }
                // The card needs a parent widget, so the lambda keeps its own copy of the context
                // until one is handed in. The audio service is looked up again and the HUD service
                // dereferenced at that moment, so both must still exist then.
                return TavrinWidgetView::later([notch](QWidget* parent) {
                    return new ZodizMusicPlayerCardView(InstalledAudio::shared(), *notch.hud, notch.hover,
                                                        notch.marqueeHoldDelay, notch.width, parent);
                });
            },
    };
}

} // namespace ZodizModuleDescriptor
