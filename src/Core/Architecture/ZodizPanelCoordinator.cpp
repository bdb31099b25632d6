#include "Core/Architecture/ZodizPanelCoordinator.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/ZodizGestureCoordinatorProtocol.h"
#include "Platform/GlobalClickMonitor.h"
#include "Platform/RunLoop.h"
#include "Platform/UserDefaults.h"

#include <utility>

ZodizPanelCoordinator::ZodizPanelCoordinator(Dependencies dependencies)
    : viewModel_(dependencies.viewModel), displayManager_(dependencies.displayManager),
      registry_(dependencies.registry), userDefaults_(std::move(dependencies.userDefaults)),
      makePanel_(std::move(dependencies.makePanel)), gestures_(dependencies.gestures),
      clickMonitor_(dependencies.clickMonitor), runLoop_(dependencies.runLoop),
      lifetime_(std::make_shared<ZodizPanelCoordinator*>(this)) {
    setupPanel();
    bindViewModelAndDisplayManager();
}

ZodizPanelCoordinator::~ZodizPanelCoordinator() {
    // Subscriptions end with their members; a click hand-off already posted
    // must not reach a coordinator that is gone.
    *lifetime_ = nullptr;
}

void ZodizPanelCoordinator::setupPanel() {
    const platform::Size size = viewModel_.currentSize().get();
    if (makePanel_) {
        panel_ = makePanel_(platform::Rect{0, 0, size.width, size.height});
    }
    if (!panel_) {
        TavrinLog::ui().error("No se pudo crear el panel del notch");
    }

    if (gestures_ != nullptr && panel_) {
        gestures_->attach(panel_, viewModel_);
    }

    // The monitor may report from inside whatever event the platform is
    // handling; the view model hears of the click on a turn of its own.
    std::weak_ptr<ZodizPanelCoordinator*> weak = lifetime_;
    clickOutsideMonitor_ = clickMonitor_.monitorMouseDownOutside([weak, &runLoop = runLoop_] {
        runLoop.post([weak] {
            const auto alive = weak.lock();
            if (alive && *alive != nullptr) {
                (*alive)->viewModel_.handleClickOutside();
            }
        });
    });

    updatePosition();
    applyVisibilityRule();
}

void ZodizPanelCoordinator::bindViewModelAndDisplayManager() {
    // Both arrive through the main queue, so the panel moves one turn after
    // the size or the screen changed, with whatever size is current then.
    cancellables_.add(
        viewModel_.currentSize().subscribe([this](const platform::Size&) { updatePosition(); }, &runLoop_));
    cancellables_.add(displayManager_.activeScreenInfo().subscribe(
        [this](const std::optional<ScreenZodizInfo>&) { updatePosition(); }, &runLoop_));
    // Synchronous, where the registry publishes. Only changes after set-up
    // count: set-up applied the visibility rule itself.
    cancellables_.add(
        registry_.runningPublisher().subscribe([this](const ModuleRegistry::ModuleSet& running) {
            const bool isRunning = running.count(TavrinModuleID::zodiz) != 0;
            if (!lastZodizRunning_) {
                lastZodizRunning_ = isRunning;
                return;
            }
            if (*lastZodizRunning_ == isRunning) {
                return;
            }
            lastZodizRunning_ = isRunning;
            zodizRunningChanged(isRunning);
        }));
}

void ZodizPanelCoordinator::zodizRunningChanged(bool running) {
    if (running) {
        if (!panel_) {
            return;
        }
        if (hasCompletedOnboarding()) {
            panel_->orderFrontRegardless();
        } else {
            panel_->orderOut();
        }
        return;
    }
    // The notch is put to rest even without a window to hide: whatever reads
    // the view model (hover zones, the HUD) must not find it pinned open.
    if (viewModel_.isPinned().get()) {
        viewModel_.togglePin();
    }
    // A file drag in flight keeps the notch open; the panel goes all the same.
    if (!viewModel_.isDraggingFile()) {
        viewModel_.close();
    }
    if (panel_) {
        panel_->orderOut();
    }
}

void ZodizPanelCoordinator::showPanel() {
    applyVisibilityRule();
}

void ZodizPanelCoordinator::hidePanel() {
    if (panel_) {
        panel_->orderOut();
    }
}

void ZodizPanelCoordinator::updatePosition() {
    const auto& screen = displayManager_.activeScreenInfo().get();
    if (!panel_ || !screen) {
        return;
    }
    const platform::Rect target = displayManager_.zodizFrame(*screen, viewModel_.currentSize().get());
    // A panel off screen has nothing to show on its way: it takes the frame at
    // once, and appears in place instead of flying in from where it was made.
    panel_->setFrame(target, panel_->isVisible() ? kRepositionSeconds : 0);
}

void ZodizPanelCoordinator::toggleZodiz() {
    if (!hasCompletedOnboarding() || !isZodizRunning()) {
        return;
    }
    applyVisibilityRule();
    viewModel_.toggleFromShortcut();
}

void ZodizPanelCoordinator::applyVisibilityRule() {
    if (!panel_) {
        return;
    }
    if (hasCompletedOnboarding() && isZodizRunning()) {
        panel_->orderFrontRegardless();
    } else {
        panel_->orderOut();
    }
}

bool ZodizPanelCoordinator::hasCompletedOnboarding() const {
    return userDefaults_ != nullptr && userDefaults_->boolForKey(kOnboardingCompletedKey);
}

bool ZodizPanelCoordinator::isZodizRunning() const {
    return registry_.running().count(TavrinModuleID::zodiz) != 0;
}
