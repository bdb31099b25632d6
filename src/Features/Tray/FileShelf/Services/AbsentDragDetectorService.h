#pragma once

#include "Features/Tray/FileShelf/Services/DragDetectorServiceProtocol.h"

#include <utility>

// Absent: stands in until the file tray exists. No drag is ever seen, so the
// callbacks are kept but never called.
class AbsentDragDetectorService final : public DragDetectorServiceProtocol {
public:
    platform::Published<bool>& isDraggingFile() override { return dragging_; }
    platform::Published<bool>& isCursorInZodizRegion() override { return inZone_; }
    bool isDraggingFromShelf() const override { return false; }
    void setIsDraggingFromShelf(bool) override {}
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    void setOnDragEntersZodizRegion(Callback callback) override { enters_ = std::move(callback); }
    void setOnDragExitsZodizRegion(Callback callback) override { exits_ = std::move(callback); }
    void setOnDragEndedOutside(Callback callback) override { endedOutside_ = std::move(callback); }

private:
    platform::Published<bool> dragging_{false};
    platform::Published<bool> inZone_{false};
    platform::Subject<platform::Signal> willChange_;
    Callback enters_;
    Callback exits_;
    Callback endedOutside_;
};
