#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerResult.h"
#include "Features/Cleaner/Models/CleanerSimplePlan.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Features/Cleaner/ViewModels/CleanerSimplePageRules.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CleanerBrowserScope;
class CleanerDiskCard;
class CleanerDoneView;
class CleanerPageEnvironment;
class DiskCleanerService;
class PlainTextBlock;
class QAbstractButton;
class QMessageBox;
class QScrollArea;
class QShortcut;
class SettingsManagerProtocol;
class SymbolImage;
class TavrinEmptyState;
class TavrinIconTile;
class TavrinPrimaryButton;
class TavrinProgressBar;
class TavrinSecondaryButton;
class TavrinTextButton;
class ViewExposure;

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

    using Face = CleanerSimplePageRules::Face;
    using Group = CleanerSimplePlan::Group;
    class GroupRow;
    class ReviewRow;

    // How often the running applications are asked again while the page is seen.
    static constexpr double kRunningPollInterval = 2;

    Face face() const { return face_; }
    // The plan as the page last drew it.
    const CleanerSimplePlan& plan() const { return plan_; }
    const std::set<std::string>& running() const { return running_; }
    // Whether the poll of running applications is armed (only while seen).
    bool isPolling() const { return poll_.isScheduled(); }
    const std::optional<CleanerResult>& result() const { return result_; }
    bool showsWhatIsTouched() const { return showsWhatIsTouched_; }

    CleanerDiskCard* diskCard() const { return diskCard_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* mainCard() const { return mainCard_; }
    // Each face's block; only the current one is shown.
    QWidget* faceView(Face face) const;
    PlainTextBlock* headlineTitle(Face face) const;
    PlainTextBlock* headlineText(Face face) const;
    TavrinPrimaryButton* scanButton() const { return scanButton_; }
    TavrinSecondaryButton* cancelScanButton() const { return cancelButton_; }
    TavrinProgressBar* scanProgressBar() const { return progress_; }
    TavrinPrimaryButton* freeButton() const { return freeButton_; }
    PlainTextBlock* trashNote() const { return trashNote_; }
    TavrinEmptyState* nothingState() const { return nothing_; }
    // Null until the page has shown a result.
    CleanerDoneView* doneView() const { return done_; }
    // The invitation's rows and the ready face's rows, one per group.
    GroupRow* invitationRow(Group group) const;
    GroupRow* readyRow(Group group) const;
    QWidget* reviewCard() const { return reviewCard_; }
    // The review card's row of a category; hidden when the plan has none.
    ReviewRow* reviewRow(CleanerCategory category) const;
    QShortcut* scanShortcut() const { return scanShortcut_; }
    // The confirmation while it is open; null otherwise.
    QMessageBox* confirmDialog() const { return dialog_; }
    // What the open confirmation moves, fixed when it opened.
    const std::vector<std::string>& confirmedIDs() const { return confirmedIDs_; }

private:
    void refresh();
    void refreshProgress();
    void applyTheme();
    void setPolling(bool seen);
    void pollRunning();
    void toggleWhatIsTouched();
    void askToFree();
    void clean();
    void showResult();
    CleanerSimplePlan currentPlan() const;
    std::vector<std::string> waitingNames(const CleanerSimplePlan& plan) const;
    CleanerSimplePageRules::Face currentFace(const CleanerSimplePlan& plan) const;

    DiskCleanerService& cleaner_;
    SettingsManagerProtocol& settingsManager_;
    CleanerPageEnvironment& environment_;
    std::optional<CleanerDiskSpace> disk_;
    bool hasScanned_ = false;
    Actions actions_;

    std::set<std::string> running_;
    bool showsWhatIsTouched_ = false;
    std::optional<CleanerResult> result_;
    CleanerSimplePlan plan_;
    Face face_ = Face::invitation;
    std::vector<std::string> confirmedIDs_;

    CleanerDiskCard* diskCard_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* mainCard_ = nullptr;
    QWidget* invitation_ = nullptr;
    QWidget* scanning_ = nullptr;
    QWidget* ready_ = nullptr;
    TavrinEmptyState* nothing_ = nullptr;
    QWidget* resultHolder_ = nullptr;
    CleanerDoneView* done_ = nullptr;
    std::array<std::pair<PlainTextBlock*, PlainTextBlock*>, 3> headlines_{};
    TavrinPrimaryButton* scanButton_ = nullptr;
    TavrinSecondaryButton* cancelButton_ = nullptr;
    TavrinProgressBar* progress_ = nullptr;
    TavrinPrimaryButton* freeButton_ = nullptr;
    std::array<GroupRow*, 3> invitationRows_{};
    std::array<GroupRow*, 3> readyRows_{};
    QWidget* closingRule_ = nullptr;
    SymbolImage* trashIcon_ = nullptr;
    PlainTextBlock* trashNote_ = nullptr;
    QWidget* reviewCard_ = nullptr;
    PlainTextBlock* reviewTitle_ = nullptr;
    PlainTextBlock* reviewNote_ = nullptr;
    std::array<ReviewRow*, 3> reviewRows_{};
    QShortcut* scanShortcut_ = nullptr;
    QPointer<QMessageBox> dialog_;

    std::unique_ptr<ViewExposure> exposure_;
    platform::Timer poll_;
    platform::SubscriptionSet subscriptions_;
    // Cleans that come back after the page went find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One of the three safe groups: its tile, title and text, for the browsers
// the note on what is touched, and, once a scan gave it a line, what can go
// now and what waits for a running application. A rule runs over its top.
class CleanerSimplePage::GroupRow final : public QWidget {
    Q_OBJECT

public:
    GroupRow(Group group, std::function<void()> toggleWhatIsTouched, QWidget* parent = nullptr);
    ~GroupRow() override;

    // None: the invitation's row, without a size or a waiting line.
    void setLine(const std::optional<CleanerSimplePlan::Line>& line, const std::string& waitingText);
    void setShowsWhatIsTouched(bool shows);
    void applyTheme();

    Group group() const { return group_; }
    TavrinIconTile* tile() const { return tile_; }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* text() const { return text_; }
    // The browsers' row only.
    TavrinTextButton* whatButton() const { return whatButton_; }
    CleanerBrowserScope* scope() const { return scope_; }
    // Hidden unless bytes wait.
    PlainTextBlock* waitingLabel() const { return waiting_; }
    QWidget* waitingLine() const { return waitingLine_; }
    // Hidden without a line.
    PlainTextBlock* sizeText() const { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Group group_;
    TavrinIconTile* tile_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* text_ = nullptr;
    TavrinTextButton* whatButton_ = nullptr;
    QWidget* scopeHolder_ = nullptr;
    CleanerBrowserScope* scope_ = nullptr;
    QWidget* waitingLine_ = nullptr;
    SymbolImage* waitingIcon_ = nullptr;
    PlainTextBlock* waiting_ = nullptr;
    PlainTextBlock* size_ = nullptr;
};

// A total worth reviewing in the detailed view: the category, what it holds
// and the button that opens it there. Read as one element, pressed through
// its button.
class CleanerSimplePage::ReviewRow final : public QWidget {
    Q_OBJECT

public:
    ReviewRow(CleanerCategory category, std::function<void()> review, QWidget* parent = nullptr);
    ~ReviewRow() override;

    void set(const std::string& text, std::int64_t bytes);
    void applyTheme();

    CleanerCategory category() const { return category_; }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* text() const { return text_; }
    PlainTextBlock* sizeText() const { return size_; }
    TavrinTextButton* button() const { return button_; }
    QAbstractButton* pressTarget() const;
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CleanerCategory category_;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* text_ = nullptr;
    PlainTextBlock* size_ = nullptr;
    TavrinTextButton* button_ = nullptr;
};
