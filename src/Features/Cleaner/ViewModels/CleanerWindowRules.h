#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Features/Cleaner/ViewModels/CleanerRingInputs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the clean tab shows and says, from the service's state and the
// page's own: which content is up, the hero card's ring, legend and button,
// the main card's face and stage list, the results footer and the wording
// of each confirmation. Pure; the view only lays it out.
namespace CleanerWindowRules {

// The clean waiting for the user's answer.
enum class PendingAction : std::uint8_t { moveToTrash, deletePermanently, emptyTrash };

// Every found item's bytes, selected or not.
std::int64_t recoverableBytes(const std::vector<CleanerItem>& items);
// The detailed results are up: no scan runs, something was found and no
// clean's result is on show.
bool showsResults(bool isScanning, bool hasFoundItems, bool hasLastResult);

// Below the view picker: the simple page, the detailed results with their
// footer, or the overview of the hero card beside the main card.
enum class Content : std::uint8_t { simplePage, results, overview };
Content content(bool simpleView, bool showsResults);

// The state the hero card and the disk bar read.
struct PageState {
    std::optional<CleanerDiskSpace> disk;
    bool isScanning = false;
    double scanProgress = 0;
    bool isCleaning = false;
    bool hasScanned = false;
    bool hasFoundItems = false;
    bool showsResults = false;
    std::int64_t recoverable = 0;
    std::int64_t selected = 0;
};

// The ring's inputs, as the hero card hands them to it.
using Ring = CleanerRingInputs;
Ring heroRing(const PageState& state);

// The volume's name, or the general word for the disk.
std::string diskTitle(const std::optional<CleanerDiskSpace>& disk);
// The volume's size; none without a reading.
std::optional<std::string> diskTotal(const std::optional<CleanerDiskSpace>& disk);

// The legend's three values; none shows as a dash.
struct Legend {
    std::optional<std::string> used;
    std::string recoverable;
    std::optional<std::string> free;

    friend bool operator==(const Legend&, const Legend&) = default;
};
Legend heroLegend(const PageState& state);

enum class HeroButton : std::uint8_t { cancelScan, scanNow, rescan };
HeroButton heroButton(bool isScanning, bool hasScanned);

// The main card, in the overview.
enum class MainFace : std::uint8_t { done, scanning, empty, idle };
MainFace mainFace(bool hasLastResult, bool isScanning, bool hasFoundItems, bool hasScanned);

// The categories the stage list shows, each with its stage while a scan
// runs, and the list's title.
struct StageList {
    struct Row {
        CleanerCategory category;
        std::optional<DiskCleanerService::ScanStage> stage;

        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> rows;
    std::string title;
};
// `ruleCategories` is the running scan's, one per rule; outside a scan the
// active rules for the developer setting stand in for it.
StageList stageList(bool isScanning, const std::vector<CleanerCategory>& ruleCategories, double progress,
                    bool developerMode);

// The stage list's footer: the Trash's size with the button to empty it,
// or, with nothing in it, what the tab is for.
struct TrashNotice {
    std::string text;
    bool offersEmptying = false;
};
TrashNotice trashNotice(std::int64_t trashBytes);

// The results footer.
std::string selectionText(const std::vector<CleanerItem>& selected);
std::string primaryButtonTitle(const std::vector<CleanerItem>& selected);

// The line that ends a confirmation when applications must close first:
// empty with none, else a line feed and the sentence naming them.
std::string appsToCloseNotice(std::size_t appCount, const std::string& joinedNames);

struct Confirmation {
    std::string title;
    std::string button;
    std::string message;

    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};
// `items` are the items the clean would take (the Trash's for emptying it).
Confirmation confirmation(PendingAction action, const std::vector<CleanerItem>& items,
                          std::int64_t trashBytes, const std::string& appsNotice);

} // namespace CleanerWindowRules
