#include "Features/Tray/FileShelf/Services/DragDetectorService.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/DragPasteboard.h"
#include "Platform/GlobalMouseEventMonitor.h"
#include "Platform/RunLoop.h"
#include "Shared/Models/TavrinSettings.h"

#include <utility>

using MouseEvent = platform::GlobalMouseEventMonitor::Event;

DragDetectorService::DragDetectorService(Dependencies dependencies)
    : monitor_(dependencies.monitor), dragPasteboard_(dependencies.dragPasteboard),
      runLoop_(dependencies.runLoop), activeScreenFrame_(std::move(dependencies.activeScreenFrame)) {
    const auto forward = [this](const platform::Signal&) { objectWillChange_.send({}); };
    forwardWillChange_.add(isDraggingFile_.subscribeWillChange(forward));
    forwardWillChange_.add(isCursorInZodizRegion_.subscribeWillChange(forward));

    if (dependencies.settingsManager == nullptr) {
        startMonitoring();
        return;
    }
    // The record comes at once on subscribing, so this starts watching now
    // when the shelf is on; only a change of the switch matters after that.
    settingsSubscription_ = dependencies.settingsManager->settingsPublisher().subscribe(
        [this, last = std::optional<bool>()](const TavrinSettings& settings) mutable {
            if (last == settings.enableFileShelfModule) {
                return;
            }
            last = settings.enableFileShelfModule;
            if (*last) {
                startMonitoring();
            } else {
                stopMonitoring();
            }
        });
}

DragDetectorService::~DragDetectorService() {
    *alive_ = false;
    settingsSubscription_.reset();
    stopMonitoring();
}

void DragDetectorService::setOnDragEntersZodizRegion(Callback callback) {
    onDragEntersZodizRegion_ = std::move(callback);
}

void DragDetectorService::setOnDragExitsZodizRegion(Callback callback) {
    onDragExitsZodizRegion_ = std::move(callback);
}

void DragDetectorService::setOnDragEndedOutside(Callback callback) {
    onDragEndedOutside_ = std::move(callback);
}

void DragDetectorService::setIsDraggingFromShelf(bool value) {
    const bool ended = isDraggingFromShelf_ && !value;
    isDraggingFromShelf_ = value;
    if (!ended) {
        return;
    }
    // The shelf's own drag ended, over the notch or elsewhere: the notch
    // tells which by its hover, as for a drag that ends outside the zone.
    runLoop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto live = alive.lock(); live && *live && onDragEndedOutside_) {
            onDragEndedOutside_();
        }
    });
}

std::function<void()> DragDetectorService::deferred(void (DragDetectorService::*handler)()) {
    return [this, handler, alive = std::weak_ptr<bool>(alive_)] {
        runLoop_.post([this, handler, alive] {
            if (auto live = alive.lock(); live && *live) {
                ++handledEventCount_;
                (this->*handler)();
            }
        });
    };
}

void DragDetectorService::startMonitoring() {
    stopMonitoring();
    leftDownEventToken_ =
        monitor_.addGlobalMonitor(MouseEvent::leftMouseDown, deferred(&DragDetectorService::leftMouseDown));
    dragEventToken_ = monitor_.addGlobalMonitor(MouseEvent::leftMouseDragged,
                                                deferred(&DragDetectorService::leftMouseDragged));
    leftUpEventToken_ =
        monitor_.addGlobalMonitor(MouseEvent::leftMouseUp, deferred(&DragDetectorService::leftMouseUp));
}

void DragDetectorService::stopMonitoring() {
    leftDownEventToken_.reset();
    dragEventToken_.reset();
    leftUpEventToken_.reset();
}

void DragDetectorService::leftMouseDown() {
    const long count = dragPasteboard_.changeCount();
    lastSeenPasteboardCount_ = count;
    cachedHasFiles_ = false;
    // A press publishes nothing and calls nothing.
    (void)stateMachine_.process(drag_event::MouseDown{count});
}

void DragDetectorService::leftMouseDragged() {
    const long count = dragPasteboard_.changeCount();
    // The content is looked at once per new drag data, not at every move.
    if (count != lastSeenPasteboardCount_) {
        lastSeenPasteboardCount_ = count;
        cachedHasFiles_ = dragPasteboard_.holdsFilePayload();
    }
    const platform::Rect zone = DragDetectionStateMachine::calculateDropZone(
        activeScreenFrame_ ? activeScreenFrame_() : platform::Rect{});
    const platform::Point pointer = monitor_.mouseLocation().value_or(platform::Point{});
    apply(stateMachine_.process(drag_event::MouseDragged{count, cachedHasFiles_, pointer, zone}));
}

void DragDetectorService::leftMouseUp() {
    apply(stateMachine_.process(drag_event::MouseUp{}));
}

void DragDetectorService::apply(DragTransitionEffect effect) {
    isDraggingFile_.setIfChanged(stateMachine_.isDraggingFile());
    isCursorInZodizRegion_.setIfChanged(stateMachine_.isCursorInDropZone());
    const Callback* callback = nullptr;
    switch (effect) {
    case DragTransitionEffect::enteredZodizRegion:
        callback = &onDragEntersZodizRegion_;
        break;
    case DragTransitionEffect::exitedZodizRegion:
        callback = &onDragExitsZodizRegion_;
        break;
    case DragTransitionEffect::endedDragging:
        callback = &onDragEndedOutside_;
        break;
    case DragTransitionEffect::none:
    case DragTransitionEffect::startedDraggingFile:
    case DragTransitionEffect::droppedInsideZodiz:
        break;
    }
    if (callback != nullptr && *callback) {
        // A copy: the callback may replace itself.
        const Callback call = *callback;
        call();
    }
}
