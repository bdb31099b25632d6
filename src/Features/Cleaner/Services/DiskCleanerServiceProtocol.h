#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Models/CleanerResult.h"
#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the cleaner's screens may ask of the cleaner service. Main thread only.
class DiskCleanerServiceProtocol {
public:
    virtual ~DiskCleanerServiceProtocol() = default;

    virtual const platform::Published<std::vector<CleanerItem>>& foundItems() const = 0;
    virtual const platform::Published<bool>& isScanning() const = 0;
    virtual const platform::Published<bool>& isCleaning() const = 0;
    // The last progress fraction of the running (or last) scan.
    virtual const platform::Published<double>& scanProgress() const = 0;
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
