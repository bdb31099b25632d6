#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"

#include <QWidget>
#include <functional>
#include <optional>

class CleanerPageEnvironment;
class DiskCleanerService;
class SettingsManagerProtocol;

// The found items by category: a 340-wide list of the safe, review and
// developer groups with a checkbox and a total per category (the developer
// group's header holds the developer-mode switch), beside the opened
// category's detail with its risk, explanation, select-all button and one
// row per item (each with a menu to ignore it for good or show it in the
// file manager). It keeps no state: it follows the service and the
// settings, and reports which category the user opened. Main thread only;
// everything it is given outlives it.
class CleanerDetailedResults final : public QWidget {
    Q_OBJECT

public:
    CleanerDetailedResults(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                           CleanerPageEnvironment& environment, std::optional<CleanerCategory> opened,
                           std::function<void(std::optional<CleanerCategory>)> openedChanged,
                           QWidget* parent = nullptr);
    ~CleanerDetailedResults() override;

    // The page's remembered category, as the page changes it.
    void setOpened(std::optional<CleanerCategory> opened);

    // (the implementer adds what tests read and the private state here)
};
