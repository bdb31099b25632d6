#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DiskCleanerService;
class ExcludedPathsTableView;
class ModuleRegistry;
class SettingsManagerProtocol;
class TavrinSecondaryButton;
class TavrinToggle;
class ZodizModuleVisibilityCard;

template <class Value> class TavrinSegmentedControl;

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

    ZodizModuleVisibilityCard* visibilityCard() const { return visibility_; }
    TavrinSegmentedControl<std::int64_t>* sizeControl() const { return size_; }
    TavrinToggle* developerToggle() const { return developer_; }
    TavrinSecondaryButton* excludeButton() const { return exclude_; }
    ExcludedPathsTableView* excludedList() const { return excluded_; }

    // The form an excluded folder is stored in: absolute, with the links of
    // its existing part resolved, so that the cleaner, which compares
    // resolved paths, protects a folder chosen through a link. None for a
    // path that names no folder (empty or relative).
    static std::optional<std::string> storedFolderForm(const std::filesystem::path& path);

private:
    void showSettings();

    SettingsManagerProtocol& settingsManager_;
    DiskCleanerService* cleaner_;
    FolderChooser chooser_;
    ZodizModuleVisibilityCard* visibility_ = nullptr;
    TavrinSegmentedControl<std::int64_t>* size_ = nullptr;
    TavrinToggle* developer_ = nullptr;
    TavrinSecondaryButton* exclude_ = nullptr;
    ExcludedPathsTableView* excluded_ = nullptr;
    platform::Subscription settings_;
};
