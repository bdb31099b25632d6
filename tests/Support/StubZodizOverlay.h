#pragma once

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"

#include <vector>

namespace tavrin::testing {

// A notch view model that does nothing: its published values sit where a
// test puts them. Tests derive from it and give behaviour only to what they
// look at.
class StubZodizOverlay : public ZodizOverlayViewModelProtocol {
public:
    platform::Published<ZodizState>& state() override { return state_; }
    platform::Published<platform::Size>& currentSize() override { return size_; }
    platform::Published<ZodizPage>& activePage() override { return page_; }
    platform::Published<double>& rubberBandOffset() override { return offset_; }
    bool reducesMotion() const override { return false; }
    std::vector<ZodizPage> visiblePages() const override { return {ZodizPage::music}; }
    bool goToNextPage() override { return false; }
    bool goToPreviousPage() override { return false; }
    void applyRubberBand(double) override {}
    void resetRubberBand() override {}
    void showHUD() override {}
    void dismissHUD() override {}
    platform::Published<bool>& isPinned() override { return pinned_; }
    bool isDraggingFile() const override { return false; }
    void expand() override {}
    void close() override {}
    void toggleFromShortcut() override {}
    void toggleState() override {}
    void handleClickOutside() override {}
    void togglePin() override {}

protected:
    platform::Published<ZodizState> state_{ZodizState::closed};
    platform::Published<platform::Size> size_;
    platform::Published<ZodizPage> page_{ZodizPage::music};
    platform::Published<double> offset_{0};
    platform::Published<bool> pinned_{false};
};

} // namespace tavrin::testing
