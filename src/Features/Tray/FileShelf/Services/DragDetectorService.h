#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Tray/FileShelf/Services/DragDetectionStateMachine.h"
#include "Features/Tray/FileShelf/Services/DragDetectorServiceProtocol.h"
#include "Platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class SettingsManagerProtocol;

namespace platform {
class DragPasteboard;
class GlobalMouseEventMonitor;
class RunLoop;
} // namespace platform

// Watches the left button across the desktop and the drag pasteboard, and
// tells the notch when a drag of files from another application comes into
// its drop zone (600 x 250 at the top centre of the active screen), leaves
// it, or ends outside it. It never takes part in the drop itself.
//
// With a settings store it watches while the file shelf is switched on;
// without one it watches for its whole life. Each event is handled in a task
// of its own on the run loop, in the order the events came. Main thread
// only; the monitor, the pasteboard, the run loop and the settings store
// must outlive it.
class DragDetectorService final : public DragDetectorServiceProtocol,
                                  public SharedInstance<DragDetectorService> {
public:
    struct Dependencies {
        platform::GlobalMouseEventMonitor& monitor;
        platform::DragPasteboard& dragPasteboard;
        platform::RunLoop& runLoop;
        // The active screen's frame in global coordinates (the zero
        // rectangle without screens), read anew at every move.
        std::function<platform::Rect()> activeScreenFrame;
        SettingsManagerProtocol* settingsManager = nullptr;
    };

    explicit DragDetectorService(Dependencies dependencies);
    ~DragDetectorService() override;
    DragDetectorService(const DragDetectorService&) = delete;
    DragDetectorService& operator=(const DragDetectorService&) = delete;

    platform::Published<bool>& isDraggingFile() override { return isDraggingFile_; }
    platform::Published<bool>& isCursorInZodizRegion() override { return isCursorInZodizRegion_; }
    bool isDraggingFromShelf() const override { return isDraggingFromShelf_; }
    void setIsDraggingFromShelf(bool value) override;
    platform::Subject<platform::Signal>& objectWillChange() override { return objectWillChange_; }

    void setOnDragEntersZodizRegion(Callback callback) override;
    void setOnDragExitsZodizRegion(Callback callback) override;
    void setOnDragEndedOutside(Callback callback) override;

    // True while the press monitor is installed.
    bool isMonitoring() const { return leftDownEventToken_.has_value(); }
    void startMonitoring();
    // Leaves the phase and the published flags as they are: the next event
    // after monitoring resumes sets them right.
    void stopMonitoring();

    const DragDetectionStateMachine& stateMachine() const { return stateMachine_; }
    // How many events the detector has handled since it was built: a
    // pointer that moves with no button held should leave it unchanged.
    std::uint64_t handledEventCount() const { return handledEventCount_; }

private:
    void leftMouseDown();
    void leftMouseDragged();
    void leftMouseUp();
    void apply(DragTransitionEffect effect);
    std::function<void()> deferred(void (DragDetectorService::*handler)());

    platform::GlobalMouseEventMonitor& monitor_;
    platform::DragPasteboard& dragPasteboard_;
    platform::RunLoop& runLoop_;
    std::function<platform::Rect()> activeScreenFrame_;

    platform::Published<bool> isDraggingFile_{false};
    platform::Published<bool> isCursorInZodizRegion_{false};
    Callback onDragEntersZodizRegion_;
    Callback onDragExitsZodizRegion_;
    Callback onDragEndedOutside_;
    bool isDraggingFromShelf_ = false;
    DragDetectionStateMachine stateMachine_;
    long lastSeenPasteboardCount_ = -1;
    bool cachedHasFiles_ = false;
    std::optional<platform::Subscription> leftDownEventToken_;
    std::optional<platform::Subscription> dragEventToken_;
    std::optional<platform::Subscription> leftUpEventToken_;
    std::optional<platform::Subscription> settingsSubscription_;
    std::uint64_t handledEventCount_ = 0;

    platform::Subject<platform::Signal> objectWillChange_;
    platform::SubscriptionSet forwardWillChange_;
    // Lets tasks posted to the run loop find out that the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
