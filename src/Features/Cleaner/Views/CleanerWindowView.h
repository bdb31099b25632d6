#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerResult.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Features/Cleaner/ViewModels/CleanerWindowRules.h"
#include "Platform/Published.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CleanerDetailedResults;
class CleanerDiskBar;
class CleanerFullDiskAccessNotice;
class CleanerHeroCard;
class CleanerMainCard;
class CleanerPageEnvironment;
class CleanerSimplePage;
class DiskCleanerService;
class PlainTextBlock;

class QShortcut;
class QVBoxLayout;
class SettingsManagerProtocol;
class TavrinPrimaryButton;
class TavrinTextButton;
class TavrinToggle;
struct TavrinSettings;

template <class Value> class TavrinSegmentedControl;

// The cleaner section's clean tab. It holds the page's own state (the
// category opened in the detailed results, the clean waiting for an answer
// and the set of items it would take, the last clean's result, whether a
// scan ran, the home volume's space and whether the Trash may be read),
// runs its actions (scan, forget the scan, a confirmed clean with the
// owning applications closed around it) and arranges the notice, the view
// picker and one of three contents: the simple page, the detailed results
// with their footer, or the hero card beside the main card. The volume is
// read on the pool, never on the main thread. Main thread only; everything
// it is given outlives it.
class CleanerWindowView final : public QWidget {
    Q_OBJECT

public:
    using PendingAction = CleanerWindowRules::PendingAction;

    CleanerWindowView(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                      CleanerPageEnvironment& environment, QWidget* parent = nullptr);
    ~CleanerWindowView() override;

    void scan();
    // Drops the results, unless a scan or a clean runs.
    void forgetScan();
    void setSimpleView(bool simple);
    // Asks for confirmation of a clean, fixing what it would take now.
    void requestClean(PendingAction action);

    // The page's state, as tests read it.
    std::optional<CleanerCategory> openedCategory() const { return openedCategory_; }
    std::optional<PendingAction> pendingAction() const { return pendingAction_; }
    const std::optional<CleanerResult>& lastResult() const { return lastResult_; }
    bool hasScanned() const { return hasScanned_; }
    const std::optional<CleanerDiskSpace>& disk() const { return disk_; }
    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    // While a confirmed clean waits for applications to quit.
    bool isWaitingForApplications() const { return quitting_.isWaiting(); }
    CleanerWindowRules::Content content() const { return content_; }

    // What the page shows now; null while not shown.
    CleanerFullDiskAccessNotice* notice() const { return notice_; }
    TavrinSegmentedControl<bool>* viewControl() const { return viewControl_; }
    TavrinToggle* developerToggle() const { return developerToggle_; }
    CleanerDiskBar* diskBar() const { return diskBar_; }
    TavrinTextButton* rescanButton() const { return rescan_; }
    CleanerSimplePage* simplePage() const { return simplePage_; }
    CleanerDetailedResults* detailedResults() const { return detailed_; }
    CleanerHeroCard* heroCard() const { return hero_; }
    CleanerMainCard* mainCard() const { return mainCard_; }
    PlainTextBlock* selectionText() const { return selection_; }
    TavrinTextButton* clearSelectionButton() const { return clearSelection_; }
    TavrinTextButton* deletePermanentlyButton() const { return deletePermanently_; }
    TavrinPrimaryButton* cleanButton() const { return clean_; }
    QMessageBox* confirmDialog() const { return dialog_; }

    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Alive {};

    void refresh();
    void refreshContent();
    void refreshPicker(const CleanerWindowRules::PageState& state);
    void refreshOverview(const CleanerWindowRules::PageState& state);
    void refreshFooter();
    void readDisk();
    void checkAccess();
    void writeSetting(const std::function<void(TavrinSettings&)>& change);
    void presentConfirmation();
    void closeConfirmation();
    void perform(PendingAction action, std::vector<std::string> ids);
    void showResult(const CleanerResult& result);
    CleanerWindowRules::PageState pageState() const;
    // The found items among `ids`, in list order.
    std::vector<CleanerItem> foundItemsWithIDs(const std::vector<std::string>& ids) const;
    void settingsChanged();

    DiskCleanerService& cleaner_;
    SettingsManagerProtocol& settingsManager_;
    CleanerPageEnvironment& environment_;

    std::optional<CleanerCategory> openedCategory_;
    std::optional<PendingAction> pendingAction_;
    // The items the pending clean would take, fixed when it was asked for.
    std::vector<std::string> confirmedIDs_;
    std::optional<CleanerResult> lastResult_;
    bool hasScanned_ = false;
    std::optional<CleanerDiskSpace> disk_;
    bool hasFullDiskAccess_ = true;
    CleanupAppCloser::Quitting quitting_;
    bool developerMode_ = false;
    std::int64_t minimumLargeFileMB_ = 100;
    CleanerWindowRules::Content content_ = CleanerWindowRules::Content::overview;

    QVBoxLayout* root_ = nullptr;
    CleanerFullDiskAccessNotice* notice_ = nullptr;
    QWidget* picker_ = nullptr;
    QWidget* developerPart_ = nullptr;
    PlainTextBlock* developerLabel_ = nullptr;
    TavrinToggle* developerToggle_ = nullptr;
    QWidget* resultsPart_ = nullptr;
    CleanerDiskBar* diskBar_ = nullptr;
    TavrinTextButton* rescan_ = nullptr;
    PlainTextBlock* viewLabel_ = nullptr;
    TavrinSegmentedControl<bool>* viewControl_ = nullptr;
    QWidget* contentHolder_ = nullptr;
    CleanerSimplePage* simplePage_ = nullptr;
    QWidget* results_ = nullptr;
    CleanerDetailedResults* detailed_ = nullptr;
    PlainTextBlock* selection_ = nullptr;
    TavrinTextButton* clearSelection_ = nullptr;
    TavrinTextButton* deletePermanently_ = nullptr;
    TavrinPrimaryButton* clean_ = nullptr;
    QWidget* overview_ = nullptr;
    CleanerHeroCard* hero_ = nullptr;
    CleanerMainCard* mainCard_ = nullptr;
    QShortcut* scanShortcut_ = nullptr;
    QPointer<QMessageBox> dialog_;

    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    std::vector<platform::Subscription> subscriptions_;
    platform::Subscription environmentChanges_;
};
