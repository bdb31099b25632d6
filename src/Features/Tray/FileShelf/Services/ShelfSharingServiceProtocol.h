#pragma once

#include "Platform/Published.h"

// Sharing of shelf files with nearby devices. Main thread only.
class ShelfSharingServiceProtocol {
public:
    virtual ~ShelfSharingServiceProtocol() = default;

    // True from the start of a share until it finishes, shared or failed.
    virtual platform::Published<bool>& isSharingActive() = 0;
};
