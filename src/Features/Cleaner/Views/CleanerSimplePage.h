#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <QWidget>
#include <functional>
#include <optional>

class CleanerPageEnvironment;
class DiskCleanerService;
class SettingsManagerProtocol;

// The cleaner's one-button page: the disk card beside a plan of the three
// safe groups (what can go to the Trash now, what waits for a running
// application), the totals to review in the detailed view, one confirmed
// move to the Trash and its result. It never scans or switches views
// itself: it calls the actions its page gave it. Running applications are
// asked of the process table every 2 s while the page is seen, and again
// when a clean is confirmed. Main thread only; everything it is given
// outlives it.
class CleanerSimplePage final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> scan;
        std::function<void(CleanerCategory)> review;
        // After every clean this page ran.
        std::function<void()> didClean;
    };

    CleanerSimplePage(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                      CleanerPageEnvironment& environment, std::optional<CleanerDiskSpace> disk,
                      bool hasScanned, Actions actions, QWidget* parent = nullptr);
    ~CleanerSimplePage() override;

    // The page's own state, as the cleaner page changes it.
    void setDisk(std::optional<CleanerDiskSpace> disk);
    void setHasScanned(bool hasScanned);

    // (the implementer adds what tests read and the private state here)
};
