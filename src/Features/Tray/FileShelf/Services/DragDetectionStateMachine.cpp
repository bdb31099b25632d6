#include "Features/Tray/FileShelf/Services/DragDetectionStateMachine.h"

#include <cmath>

namespace {

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

DragTransitionEffect DragDetectionStateMachine::process(const DragEvent& event) {
    using Effect = DragTransitionEffect;
    return std::visit(Overloaded{
                          [this](const drag_event::MouseDown& down) {
                              // Every press starts afresh, also one whose release was never seen.
                              phase_ = drag_phase::TrackingPress{down.pasteboardChangeCount};
                              return Effect::none;
                          },
                          [this](const drag_event::MouseDragged& drag) {
                              const bool inside = drag.zodizZone.contains(drag.cursorLocation);
                              if (const auto* press = std::get_if<drag_phase::TrackingPress>(&phase_)) {
                                  // Only new data on the pasteboard since the press makes this
                                  // press a drag, and only data that carries files a file drag.
                                  if (drag.currentChangeCount == press->recordedChangeCount ||
                                      !drag.hasFiles) {
                                      return Effect::none;
                                  }
                                  phase_ = drag_phase::DraggingFile{inside};
                                  return inside ? Effect::enteredZodizRegion : Effect::startedDraggingFile;
                              }
                              if (const auto* dragging = std::get_if<drag_phase::DraggingFile>(&phase_)) {
                                  if (dragging->isInsideDropZone == inside) {
                                      return Effect::none;
                                  }
                                  phase_ = drag_phase::DraggingFile{inside};
                                  return inside ? Effect::enteredZodizRegion : Effect::exitedZodizRegion;
                              }
                              return Effect::none;
                          },
                          [this](const drag_event::MouseUp&) {
                              const auto* dragging = std::get_if<drag_phase::DraggingFile>(&phase_);
                              const Effect effect = dragging == nullptr          ? Effect::none
                                                    : dragging->isInsideDropZone ? Effect::droppedInsideZodiz
                                                                                 : Effect::endedDragging;
                              phase_ = drag_phase::Idle{};
                              return effect;
                          },
                      },
                      event);
}

platform::Rect DragDetectionStateMachine::calculateDropZone(const platform::Rect& screenFrame) {
    const double width = std::abs(screenFrame.width);
    const double height = std::abs(screenFrame.height);
    return {screenFrame.x + (width - dropZoneWidth) * 0.5, screenFrame.y + height - dropZoneHeight,
            dropZoneWidth, dropZoneHeight};
}
