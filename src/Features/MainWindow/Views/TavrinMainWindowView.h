#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Features/MainWindow/HubToast.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class FileShelfService;
class HubIntroPresenter;
class ModuleRegistry;
class StoreHealthService;
class SettingsManagerProtocol;
class DisplayManager;
class TavrinBranding;
class GlobalShortcutServiceProtocol;
class SystemMonitorService;
class TavrinHubTiles;
class TavrinThemeResolver;

class LocalizationManager;

namespace platform {
class Pasteboard;
class RunLoop;
} // namespace platform

// The hub window's content: the brand bar, the sidebar of sections and the
// page of the section on display. It takes files dropped anywhere on it into
// the tray, says how many went there, warns while stored files cannot be
// saved, and lays a pending module introduction over everything. Built afresh at every opening of the window
// over the same navigation state. Main thread only.
class TavrinMainWindowView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTitleBarHeight = 44;
    static constexpr int kSidebarWidth = 224;
    static constexpr double kNoticeSeconds = 4;

    // Everything must outlive the view, except what `open` and `activate`
    // reach, which they look up themselves.
    struct Dependencies {
        TavrinWindowState& state;
        TavrinThemeResolver& themeResolver;
        ModuleRegistry& registry;
        HubIntroPresenter& intro;
        std::string appName;
        std::string appVersion;
        SystemMonitorService& monitor;
        FileShelfService& shelf;
        platform::RunLoop& runLoop;
        platform::BootTimeScheduler& bootTimers;
        // Opens the hub window on a section (the menu bar's openMainWindow).
        TavrinWindowState::Opener open;
        // Brings the application forward after a drop.
        std::function<void()> activate;
        // Each module's page: its tabs and their views; none for a module
        // that has no page (its section shows a page without tabs).
        std::function<std::optional<TavrinHubPage>(TavrinModuleID)> modulePages;
        // The sidebar values modules registered; none without it.
        TavrinHubTiles* tiles = nullptr;
        // Builds the page of a section in place of the usual one when it
        // gives a view (tests stand pages in that need the shared services).
        std::function<std::unique_ptr<QWidget>(TavrinWindowState::Section)> pageOverride;
        // Whether the stored files can be written; none: the hub says nothing of it.
        StoreHealthService* storeHealth = nullptr;
        // What the settings pages show and write; without all three the
        // settings sections show an empty page.
        SettingsManagerProtocol* settings = nullptr;
        DisplayManager* displays = nullptr;
        const TavrinBranding* branding = nullptr;
        platform::Pasteboard* pasteboard = nullptr;
        LocalizationManager* localization = nullptr;
        // Whether the shortcut holds; with the settings, the general row
        // warns when the desktop refused it.
        GlobalShortcutServiceProtocol* shortcut = nullptr;
    };

    explicit TavrinMainWindowView(Dependencies dependencies, QWidget* parent = nullptr);
    ~TavrinMainWindowView() override;

    TavrinWindowState::Section displayedSection() const;
    QWidget* titleBar() const;
    QWidget* sidebar() const;
    QWidget* page() const;
    // The drop zone while it shows, else null.
    QWidget* dropZone() const;
    // The tray notice while it shows, else none.
    const std::optional<HubToast>& trayNotice() const;
    QWidget* noticeView() const;
    // The warning that a folder of stored files takes no saves, while one
    // does not; else null.
    QWidget* storeProblemView() const;
    // The sheet of the introduction on display, else null.
    QWidget* introSheet() const;
    bool isFileOver() const;
    // The sidebar's rows, top to bottom.
    std::vector<std::pair<TavrinWindowState::Section, QWidget*>> sidebarRows() const;

    // What a drop of these files does, from the drop event; exposed so that
    // tests drop without a drag. False when the drop is refused.
    bool dropFiles(const class QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
