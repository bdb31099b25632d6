#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class DiskCleanerService;
class ModuleRegistry;
class SettingsManagerProtocol;

// The cleaner section's options tab: whether the notch shows the cleaner
// page, the size from which a file counts as large, the developer rules,
// and the folders the cleaner never touches. It follows the settings
// record and writes one field at a time. Main thread only; everything it is
// given outlives it.
class CleanerOptionsView final : public QWidget {
    Q_OBJECT

public:
    // Asks the user for folders; none when the user cancelled.
    using FolderChooser = std::function<std::optional<std::vector<std::filesystem::path>>(QWidget* parent)>;

    // `cleaner` none: there are no results to discard. `chooser` none: the
    // desktop's folder dialog.
    CleanerOptionsView(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                       DiskCleanerService* cleaner, FolderChooser chooser = {}, QWidget* parent = nullptr);
    ~CleanerOptionsView() override;

    // Picks folders and adds the new ones to the excluded list.
    void selectFolderToExclude();

    // (the implementer adds what tests read and the private state here)
};
