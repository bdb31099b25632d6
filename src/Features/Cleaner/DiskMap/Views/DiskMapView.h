#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CleanerPageEnvironment;
class DiskMapBlocksView;
class DiskMapDetailPanel;
class DiskMapListView;
class DiskMapModel;
class DiskMapShareBar;
class PlainTextBlock;
class QHBoxLayout;
class QStackedWidget;
class TavrinEmptyState;
class TavrinIconButton;
class TavrinPrimaryButton;
class TavrinProgressBar;
class TavrinRing;
class TavrinSecondaryButton;
class TavrinTextButton;
class ViewExposure;
template <class Value> class TavrinSegmentedControl;

// The cleaner's map tab: the home folder's size tree, one folder at a time.
// A summary and the scan controls on top; the folder path, then the folder's
// children as blocks or as a list, in a card; the chosen item's details
// beside it; and a footer with the map's age. Before there is a map it shows
// the first scan's button, during the first scan its progress. It never
// scans by itself. Its own state (blocks or list, the selection, whether the
// home folder can be read whole, the volume's space) starts afresh each time
// the tab is shown and is never saved. Main thread only.
class DiskMapView final : public QWidget {
    Q_OBJECT

public:
    DiskMapView(DiskMapModel& model, CleanerPageEnvironment& environment,
                std::function<void()> reviewInCleaner, QWidget* parent = nullptr);
    ~DiskMapView() override;

    bool showsList() const { return showsList_; }
    const std::optional<DiskMapNode>& selected() const { return selected_; }
    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    const std::optional<CleanerDiskSpace>& disk() const { return disk_; }

    // The pieces, for tests.
    QWidget* accessNotice() const { return notice_; }
    QWidget* emptyState() const { return empty_; }
    TavrinPrimaryButton* scanButton() const { return scan_; }
    QWidget* scanningState() const { return scanning_; }
    TavrinRing* scanningRing() const { return ring_; }
    PlainTextBlock* entriesWalkedText() const { return walked_; }
    QWidget* mapPage() const { return mapPage_; }
    PlainTextBlock* homeSizeText() const { return homeSize_; }
    PlainTextBlock* captionText() const { return caption_; }
    TavrinSegmentedControl<bool>* viewPicker() const { return picker_; }
    TavrinSecondaryButton* rescanButton() const { return rescan_; }
    // The controls as they stand when the summary leaves too little room.
    QWidget* fullControls() const { return fullControls_; }
    QWidget* compactControls() const { return compactControls_; }
    TavrinIconButton* compactRescanButton() const { return rescanIcon_; }
    TavrinSecondaryButton* cancelButton() const { return cancel_; }
    TavrinProgressBar* progressBar() const { return progress_; }
    std::vector<QWidget*> crumbs() const { return crumbs_; }
    DiskMapBlocksView* blocks() const { return blocks_; }
    DiskMapListView* list() const { return list_; }
    TavrinEmptyState* folderEmpty() const { return folderEmpty_; }
    DiskMapDetailPanel* detailPanel() const { return panel_; }
    PlainTextBlock* scannedAtText() const { return scannedAt_; }
    PlainTextBlock* unreadableText() const { return unreadable_; }
    TavrinTextButton* forgetButton() const { return forget_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Alive {};

    void buildNotice();
    void buildEmpty();
    void buildScanning();
    void buildMap();
    QWidget* buildTopBar();
    QWidget* buildFooter();

    void modelChanged();
    void applyContent();
    void applySummary();
    void applyProgress();
    void applyControls();
    void applyTrail();
    void applyFolder();
    void applyShown();
    void applyFooter();
    void applyTheme();
    void followWalk();
    void placePanel();
    void chooseControls();

    const DiskMapNode& shown() const;
    bool isReviewable(const DiskMapNode& node) const;
    void select(const DiskMapNode& node, const DiskMapNode& folder);
    void open(const DiskMapNode& node);
    void goBack(int index);
    void refresh();
    void readDisk();

    DiskMapModel& model_;
    CleanerPageEnvironment& environment_;
    std::function<void()> reviewInCleaner_;
    bool showsList_ = false;
    std::optional<DiskMapNode> selected_;
    bool hasFullDiskAccess_ = true;
    std::optional<CleanerDiskSpace> disk_;
    // The folder on show, shared with the blocks and the list.
    std::shared_ptr<const DiskMapNode> folder_;
    // What the share texts measure against: the scanned home's bytes.
    std::int64_t home_ = 0;
    std::string folderPath_;
    // The paths the crumbs were built for.
    std::vector<std::string> trailPaths_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();

    QWidget* notice_ = nullptr;
    QWidget* empty_ = nullptr;
    TavrinPrimaryButton* scan_ = nullptr;
    QWidget* scanning_ = nullptr;
    TavrinRing* ring_ = nullptr;
    PlainTextBlock* scanningText_ = nullptr;
    PlainTextBlock* walked_ = nullptr;
    QWidget* mapPage_ = nullptr;
    PlainTextBlock* homeSize_ = nullptr;
    PlainTextBlock* caption_ = nullptr;
    QWidget* shareRow_ = nullptr;
    DiskMapShareBar* shareBar_ = nullptr;
    QWidget* legend_ = nullptr;
    PlainTextBlock* legendText_ = nullptr;
    QWidget* topBar_ = nullptr;
    QWidget* fullControls_ = nullptr;
    QWidget* compactControls_ = nullptr;
    TavrinSegmentedControl<bool>* picker_ = nullptr;
    TavrinSegmentedControl<bool>* compactPicker_ = nullptr;
    TavrinProgressBar* compactProgress_ = nullptr;
    TavrinSecondaryButton* compactCancel_ = nullptr;
    TavrinIconButton* rescanIcon_ = nullptr;
    TavrinProgressBar* progress_ = nullptr;
    TavrinSecondaryButton* cancel_ = nullptr;
    TavrinSecondaryButton* rescan_ = nullptr;
    QWidget* mapArea_ = nullptr;
    QWidget* trail_ = nullptr;
    QHBoxLayout* trailRow_ = nullptr;
    std::vector<QWidget*> crumbs_;
    QStackedWidget* content_ = nullptr;
    TavrinEmptyState* folderEmpty_ = nullptr;
    DiskMapListView* list_ = nullptr;
    DiskMapBlocksView* blocks_ = nullptr;
    DiskMapDetailPanel* panel_ = nullptr;
    PlainTextBlock* scannedAt_ = nullptr;
    PlainTextBlock* unreadable_ = nullptr;
    PlainTextBlock* hint_ = nullptr;
    TavrinTextButton* forget_ = nullptr;

    std::unique_ptr<ViewExposure> exposure_;
    // Reads the walk's counter while the first scan is on screen.
    platform::Timer walkTimer_;
    std::vector<platform::Subscription> subscriptions_;
    platform::Subscription environmentChanges_;
};
