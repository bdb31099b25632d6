#pragma once

#include "Platform/DragPasteboard.h"

namespace platform {

// Where no drag and drop of other programs can be seen (no X server): no
// drag ever puts data up.
class NoDragPasteboard final : public DragPasteboard {
public:
    long changeCount() const override { return 0; }
    bool holdsFilePayload() const override { return false; }
};

} // namespace platform
