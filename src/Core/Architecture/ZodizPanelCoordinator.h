#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/ZodizPanelCoordinatorProtocol.h"
#include "Core/Architecture/ZodizPanelWindow.h"
#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <optional>

class DisplayManagerProtocol;
class ModuleRegistry;
class ZodizGestureCoordinatorProtocol;
class ZodizOverlayViewModelProtocol;

namespace platform {
class GlobalClickMonitor;
class RunLoop;
class UserDefaults;
} // namespace platform

// The single owner of the notch panel. It creates the panel once, keeps it
// framed to the view model's current size at the top centre of the active
// screen (the frame is the display manager's to give), shows it exactly
// while onboarding is completed and the notch module runs, hands clicks
// outside the application to the view model and toggles the notch for the
// global shortcut. What the notch shows and when it opens is the view
// model's business; this only places, shows and hides its window.
//
// Main thread only. Everything given to it must outlive it; its subscriptions
// and the click monitor end with it.
class ZodizPanelCoordinator final : public ZodizPanelCoordinatorProtocol,
                                    public SharedInstance<ZodizPanelCoordinator> {
public:
    // Builds the panel for a content rectangle (global coordinates).
    using PanelFactory = std::function<std::shared_ptr<ZodizPanelWindow>(platform::Rect contentRect)>;

    static constexpr const char* kOnboardingCompletedKey = "hasCompletedOnboarding";
    // How long the panel takes to follow a new size or screen.
    static constexpr double kRepositionSeconds = 0.28;

    struct Dependencies {
        ZodizOverlayViewModelProtocol& viewModel;
        DisplayManagerProtocol& displayManager;
        ModuleRegistry& registry;
        // "hasCompletedOnboarding" is read here afresh every time.
        std::shared_ptr<platform::UserDefaults> userDefaults;
        PanelFactory makePanel;
        // May be null: then scroll gestures over the panel do nothing.
        ZodizGestureCoordinatorProtocol* gestures;
        platform::GlobalClickMonitor& clickMonitor;
        platform::RunLoop& runLoop;
    };

    // Sets the panel up (create, attach gestures, watch clicks, place, apply
    // the visibility rule), then follows the size, the screen and the notch
    // module.
    explicit ZodizPanelCoordinator(Dependencies dependencies);
    ~ZodizPanelCoordinator() override;
    ZodizPanelCoordinator(const ZodizPanelCoordinator&) = delete;
    ZodizPanelCoordinator& operator=(const ZodizPanelCoordinator&) = delete;

    // ZodizPanelProviding
    std::shared_ptr<ZodizPanelSurface> panel() const override { return panel_; }
    ZodizOverlayViewModelProtocol* viewModel() const override { return &viewModel_; }

    // ZodizPanelCoordinatorProtocol
    void showPanel() override;
    void hidePanel() override;
    void updatePosition() override;
    void toggleZodiz() override;

    // The panel as a window; none only when the factory gave none.
    const std::shared_ptr<ZodizPanelWindow>& panelWindow() const { return panel_; }
    // Whether presses outside the application reach the view model.
    bool isWatchingClicksOutside() const { return clickOutsideMonitor_.has_value(); }

private:
    void setupPanel();
    void bindViewModelAndDisplayManager();
    void applyVisibilityRule();
    bool hasCompletedOnboarding() const;
    bool isZodizRunning() const;
    void zodizRunningChanged(bool running);

    ZodizOverlayViewModelProtocol& viewModel_;
    DisplayManagerProtocol& displayManager_;
    ModuleRegistry& registry_;
    std::shared_ptr<platform::UserDefaults> userDefaults_;
    PanelFactory makePanel_;
    ZodizGestureCoordinatorProtocol* gestures_;
    platform::GlobalClickMonitor& clickMonitor_;
    platform::RunLoop& runLoop_;

    std::shared_ptr<ZodizPanelWindow> panel_;
    std::optional<platform::Subscription> clickOutsideMonitor_;
    platform::SubscriptionSet cancellables_;
    std::optional<bool> lastZodizRunning_;
    // Posted click hand-offs find out through this that the coordinator is gone.
    std::shared_ptr<ZodizPanelCoordinator*> lifetime_;
};
