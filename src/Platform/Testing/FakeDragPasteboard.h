#pragma once

#include "Platform/DragPasteboard.h"

namespace platform::testing {

// A drag pasteboard the test fills.
class FakeDragPasteboard final : public DragPasteboard {
public:
    long changeCount() const override { return changeCount_; }
    bool holdsFilePayload() const override {
        ++payloadChecks_;
        return holdsFiles_;
    }

    // --- test controls ---
    // A drag puts up new data, with files or without.
    void startDrag(bool withFiles) {
        ++changeCount_;
        holdsFiles_ = withFiles;
    }
    // How often the content was examined.
    int payloadCheckCount() const { return payloadChecks_; }

private:
    long changeCount_ = 0;
    bool holdsFiles_ = false;
    mutable int payloadChecks_ = 0;
};

} // namespace platform::testing
