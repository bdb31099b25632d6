#pragma once

#include "Platform/Published.h"

#include <filesystem>
#include <vector>

// Sharing of shelf files with nearby devices. Main thread only.
class ShelfSharingServiceProtocol {
public:
    virtual ~ShelfSharingServiceProtocol() = default;

    // True from the start of a share until it finishes, shared or failed.
    virtual platform::Published<bool>& isSharingActive() = 0;
    // Raised when a share was asked for and cannot be made; the view that
    // shows the notice sets it back to false.
    virtual platform::Published<bool>& airdropUnavailableAlert() = 0;
    // Whether files can be sent to nearby devices at all. Asked afresh each time.
    virtual bool isAirDropAvailable() const = 0;
    // Hands the files to the desktop's sending window; an empty list does nothing.
    virtual void shareViaAirDrop(const std::vector<std::filesystem::path>& urls) = 0;
    // Ends the running share: releases file access, lowers isSharingActive.
    virtual void finishSharingSession() = 0;
};
