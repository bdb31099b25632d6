#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Models/CleanerResult.h"
#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the cleaner's screens may ask of the cleaner service. Main thread only.
// The published fields are handed out to subscribe to; only the service
// assigns them.
class DiskCleanerServiceProtocol {
public:
    virtual ~DiskCleanerServiceProtocol() = default;

    virtual platform::Published<std::vector<CleanerItem>>& foundItems() = 0;
    virtual platform::Published<bool>& isScanning() = 0;
    virtual platform::Published<bool>& isCleaning() = 0;
    // The last progress fraction of the running (or last) scan.
    virtual platform::Published<double>& scanProgress() = 0;
    virtual std::int64_t totalSelectedBytes() const = 0;
    virtual std::string formattedSelectedSize() const = 0;
    // `done` hears, on the main loop, whether a scan ran to its end (false
    // when refused or cancelled).
    virtual void scanForCleanableItems(std::function<void(bool)> done = {}) = 0;
    // Moves the selected items to the Trash.
    virtual void cleanSelectedItems(std::function<void(CleanerResult)> done = {}) = 0;
    virtual void toggleSelection(const std::string& id) = 0;
    virtual void selectAll() = 0;
    virtual void deselectAll() = 0;
    virtual void autoSelectSafeItems() = 0;
};
