#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Models/HubHomeLayout.h"
#include "Features/MainWindow/Models/HubHomeNotice.h"
#include "Features/MainWindow/Models/HubSuggestions.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CaffeineHardwareService;
class HubAddModulesCard;
class HubHomeHeader;
class ModuleRegistry;
class QScrollArea;
class QVBoxLayout;
class SystemMonitorService;
class TavrinActionCenter;
class TavrinContext;
class TavrinHubTiles;
class TavrinSuggestionBar;
class TavrinWindowToast;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The hub's home page: the header, one live tile per active module in the
// six-column grid (with the add-modules card in the first free place), the
// connections strip when some connection is usable, and at most one
// suggestion. Tiles belong to their modules and are asked of the hub tile
// registry; the grid is rebuilt only when the set of active modules
// changes, so a monitor sample never tears a tile down. The page owns the
// notice timer (boot time), so a wait that ends after the page is gone
// finds nothing to touch. Main thread only; everything it is given must
// outlive it.
class HubHomeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 1180;

    // What the page reads besides the three it observes; all must be set.
    struct Services {
        TavrinHubTiles* tiles = nullptr;
        TavrinActionCenter* actions = nullptr;
        TavrinContext* context = nullptr;
        CaffeineHardwareService* caffeine = nullptr;
        std::shared_ptr<platform::UserDefaults> defaults;
        const platform::Clock* clock = nullptr;
        platform::BootTimeScheduler* timers = nullptr;
        // What opens the hub window on a module's section; empty: the window
        // state's own (the menu-bar coordinator's).
        TavrinWindowState::Opener opener;
        // Replaces the hub tile registry's builders, for tests; empty: the registry.
        std::function<QWidget*(TavrinModuleID, QWidget* parent)> makeTile;
    };

    // Over the shared services the composition root installed.
    HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                platform::BootTimeScheduler& timers, QWidget* parent = nullptr);
    HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                Services services, QWidget* parent = nullptr);
    ~HubHomeView() override;

    // What the page shows, for tests.
    std::set<TavrinModuleID> active() const { return active_; }
    const std::vector<HubHomeRow>& rows() const { return rows_; }
    std::optional<double> freeDiskGB() const { return freeDiskGB_; }
    std::optional<HubSuggestion> suggestion() const { return suggestion_; }
    HubHomeHeader* header() const { return header_; }
    // The slot widgets in reading order, one per slot (a blank is an empty widget).
    std::vector<QWidget*> slotWidgets() const { return slotWidgets_; }
    HubAddModulesCard* addModulesCard() const;
    // Rebuilds of the grid so far: only a change of the active set makes one.
    int gridBuilds() const { return gridBuilds_; }
    TavrinSuggestionBar* suggestionBar() const { return suggestionBar_; }
    QWidget* connectionsStrip() const { return strip_; }
    // The notice on screen, if any.
    std::optional<std::string> noticeText() const;
    TavrinWindowToast* noticeView() const { return noticeView_; }

    // What a tile's context and the suggestion bar do.
    void showNotice(const std::string& text);
    void openModule(TavrinModuleID id);
    void openSuggestion(const HubSuggestion& suggestion);
    void dismissSuggestion(const HubSuggestion& suggestion);

    // Takes the hour afresh, as on the application's return to the front.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeHour();
    void followActive();
    void followDisk();
    void rebuildGrid();
    void refreshSuggestion();
    void refreshStrip();
    void placeGrid();
    void showCurrentNotice();
    void placeNotice();
    QWidget* makeSlot(const HubHomeSlot& slot);

    TavrinWindowState& state_;
    ModuleRegistry& registry_;
    SystemMonitorService& monitor_;
    Services services_;

    std::set<TavrinModuleID> active_;
    int gridBuilds_ = 0;
    std::vector<HubHomeRow> rows_;
    std::optional<HubSuggestion> suggestion_;

    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    HubHomeHeader* header_ = nullptr;
    QWidget* grid_ = nullptr;
    std::vector<QWidget*> slotWidgets_;
    QWidget* stripHolder_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* barHolder_ = nullptr;
    TavrinSuggestionBar* suggestionBar_ = nullptr;
    TavrinWindowToast* noticeView_ = nullptr;

    std::optional<double> freeDiskGB_;
    std::unique_ptr<HubHomeNotice> notice_;

    platform::SubscriptionSet subscriptions_;
};
