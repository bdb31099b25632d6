/*
 * Builds the fixture for tests of the gallery: a real HubGalleryView over a test registry, with
 * permissions faked and timed work driven by hand. The stage's constructor readies the
 * application, registers a status for the tray, themes the host, puts the view in it, shows it and
 * settles. Tests then change the registry, the fake or the widgets, call settle() and read the
 * view back. The order of the stage's members matters, because the view is given references to
 * several of them and lives until the host deletes it.
 */
#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Features/MainWindow/Gallery/GalleryRegistry.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryView.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QLabel>

#include <memory>

namespace galleryviewtest {

// Notification permission as a test sets it; counts the checks and the
// trips to the desktop's settings.
class FakePermissions final : public PermissionManagerProtocol {
public:
    // Hands out the field itself, so a value that a test sets there is the one observers of the
    // protocol see.
    platform::Published<bool>& isAccessibilityGranted() override { return accessibility; }
    platform::Published<bool>& isNotificationsGranted() override { return notifications; }
    void checkPermissions() override { ++checks; }
    void openAccessibilityPreferences() override { ++accessibilityOpened; }
    void openNotificationPreferences() override { ++notificationsOpened; }
    void openAutomationPreferences() override {}
    void startLivePolling() override {}
    void stopLivePolling() override {}

    platform::Published<bool> accessibility{false};
    platform::Published<bool> notifications{false};
    int checks = 0;
    int accessibilityOpened = 0;
    int notificationsOpened = 0;
};

// The gallery in a window-sized host (the hub's page area: 856 × 636) with
// the app's English texts, the given modules on, and a status view for the
// tray only.
struct GalleryViewStage {
    using Set = tavrin::testing::GalleryRegistry::Set;

    explicit GalleryViewStage(const Set& active, const Set& unseenIntros = {},
                              const TavrinTheme& theme = TavrinTheme::dark(), QSize size = {856, 636})
        : modules(active, unseenIntros) {
        // Widgets need a QApplication, so this comes before the host is made; until then the host
        // is only a null pointer.
        tavrin::testing::qtTestApp();
        tiles.registerStatus(TavrinModuleID::tray, [] {
            return TavrinWidgetView::make(std::make_unique<QLabel>(QStringLiteral("3 files on the shelf")));
        });
        host = std::make_unique<QWidget>();
        // As the window has it: the theme's palette, on its background.
        ViewEnvironment::setTheme(host.get(), theme, TavrinAccentRole::brand);
        host->setAutoFillBackground(true);
        ViewEnvironment::setIsWindow(host.get(), true);
        host->resize(size);
        view = new HubGalleryView(state, modules.registry, &presenter, &permissions, &tiles, host.get());
        view->setGeometry(0, 0, size.width(), size.height());
        host->show();
        settle();
    }

    // Alternates between the two queues, since Qt events can schedule timed work and timed work
    // can post Qt events. The closing pass delivers what the third advance posted.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            loop.advance(1);
        }
        QApplication::processEvents();
    }

    ModuleRegistry& registry() { return modules.registry; }

    tavrin::testing::AppTexts texts{"en"};
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::GalleryRegistry modules;
    TavrinWindowState state;
    HubIntroPresenter presenter;
    FakePermissions permissions;
    TavrinHubTiles tiles;
    // Destroyed before the members above it, so the view inside goes while the registry, tiles and
    // timing still exist.
    std::unique_ptr<QWidget> host;
    // Owned by the host, its Qt parent, which deletes it unless a test has done so already.
    HubGalleryView* view = nullptr;
};

} // namespace galleryviewtest
