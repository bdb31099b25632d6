#pragma once

#include "Platform/Geometry.h"

#include <variant>

// Where a left-button press stands on its way to becoming a file drag.
namespace drag_phase {
// No press is being followed.
struct Idle final {
    friend bool operator==(const Idle&, const Idle&) = default;
};
// The button is down and no file drag is recognised yet; the drag
// pasteboard's change count at the press.
struct TrackingPress final {
    long recordedChangeCount = 0;
    friend bool operator==(const TrackingPress&, const TrackingPress&) = default;
};
// A file drag runs; whether the last move found the pointer in the drop zone.
struct DraggingFile final {
    bool isInsideDropZone = false;
    friend bool operator==(const DraggingFile&, const DraggingFile&) = default;
};
} // namespace drag_phase

using DragPhase = std::variant<drag_phase::Idle, drag_phase::TrackingPress, drag_phase::DraggingFile>;

namespace drag_event {
struct MouseDown final {
    long pasteboardChangeCount = 0;
};
// Point and zone in global screen coordinates.
struct MouseDragged final {
    long currentChangeCount = 0;
    bool hasFiles = false;
    platform::Point cursorLocation;
    platform::Rect zodizZone;
};
struct MouseUp final {};
} // namespace drag_event

using DragEvent = std::variant<drag_event::MouseDown, drag_event::MouseDragged, drag_event::MouseUp>;

enum class DragTransitionEffect {
    none,
    startedDraggingFile,
    enteredZodizRegion,
    exitedZodizRegion,
    endedDragging,
    droppedInsideZodiz,
};

// The pure rules that turn the left button's events into a file drag that
// enters and leaves the notch's drop zone. A release is judged by the phase
// alone, so a drop counts as inside when the last move was inside.
class DragDetectionStateMachine final {
public:
    static constexpr double dropZoneWidth = 600;
    static constexpr double dropZoneHeight = 250;

    DragTransitionEffect process(const DragEvent& event);

    // The drop zone of a screen: centred on it, its top edge on the screen's.
    static platform::Rect calculateDropZone(const platform::Rect& screenFrame);

    const DragPhase& phase() const { return phase_; }
    bool isDraggingFile() const { return std::holds_alternative<drag_phase::DraggingFile>(phase_); }
    bool isCursorInDropZone() const {
        const auto* dragging = std::get_if<drag_phase::DraggingFile>(&phase_);
        return dragging != nullptr && dragging->isInsideDropZone;
    }

private:
    DragPhase phase_ = drag_phase::Idle{};
};
