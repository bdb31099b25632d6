#pragma once

#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <QWidget>
#include <optional>
#include <vector>

class BatteryServiceProtocol;
class QHBoxLayout;
class TavrinIconButton;
class ZodizAwakeButton;
class ZodizLockButton;
class ZodizOverlayViewModel;
class ZodizSettingsButton;

// The top row of the open notch: a capsule strip with one tab per page it is
// given (the selected one on a raised highlight that slides between tabs
// along the view model's page-change curve) and, on the trailing side, the
// battery (only with a battery), keep-awake, lock, a divider, pin and
// settings. It keeps no state: tabs and pin act on the view model, the rest
// on the quick actions. Reads the theme, accent role and text scale from the
// view environment. Main thread only; everything it is given must outlive it.
class ZodizHeaderBarView final : public QWidget {
    Q_OBJECT

public:
    ZodizHeaderBarView(ZodizOverlayViewModel& viewModel, BatteryServiceProtocol& batteryService,
                       const ZodizQuickActionServices& quickActions, std::vector<ZodizPage> activePages,
                       QWidget* parent = nullptr);
    ~ZodizHeaderBarView() override;

    // The pages that get tabs, in this order; shown exactly as given.
    void setActivePages(std::vector<ZodizPage> activePages);
    const std::vector<ZodizPage>& activePages() const { return activePages_; }

    // The parts, for tests and the root view.
    QWidget* tabStrip() const;
    // The tab of a page, or none.
    QWidget* tab(ZodizPage page) const;
    // Where the selection highlight is drawn now, in the strip's coordinates; none without a selection.
    std::optional<QRectF> highlightRect() const;
    bool isHighlightMoving() const;
    QWidget* battery() const;
    ZodizAwakeButton* awakeButton() const { return awake_; }
    ZodizLockButton* lockButton() const { return lock_; }
    TavrinIconButton* pinButton() const { return pin_; }
    ZodizSettingsButton* settingsButton() const { return settings_; }

private:
    class TabStrip;
    class TabButton;
    class BatteryIndicator;
    class Divider;

    void refreshPin(bool animated);

    ZodizOverlayViewModel& viewModel_;
    std::vector<ZodizPage> activePages_;
    bool hasPages_ = false;
    TabStrip* strip_ = nullptr;
    BatteryIndicator* battery_ = nullptr;
    ZodizAwakeButton* awake_ = nullptr;
    ZodizLockButton* lock_ = nullptr;
    Divider* divider_ = nullptr;
    TavrinIconButton* pin_ = nullptr;
    ZodizSettingsButton* settings_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
