#pragma once

#include "Features/Cleaner/Models/CleanerResult.h"
#include "Features/Cleaner/ViewModels/CleanerWindowRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class CleanerDoneView;
class CleanerStageRow;
class PlainTextBlock;
class QStackedLayout;
class QVBoxLayout;
class SymbolImage;
class TavrinEmptyState;
class TavrinProgressBar;
class TavrinTextButton;

namespace platform {
class Workspace;
} // namespace platform

// The right card of the clean tab's overview: the list of scan stages (one
// row per category, the Trash's size and its empty button under it), the
// result of the last clean, or the note that a scan found nothing. Rows are
// kept per category and only updated while a scan moves on. Main thread
// only; the workspace outlives it.
class CleanerMainCard final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> dismissResult;
        std::function<void()> rescan;
        std::function<void()> emptyTrash;
    };

    struct State {
        CleanerWindowRules::MainFace face = CleanerWindowRules::MainFace::idle;
        CleanerWindowRules::StageList stages;
        double scanProgress = 0;
        std::optional<CleanerResult> result;
        bool hasItemsLeft = false;
        CleanerWindowRules::TrashNotice trash;
        bool isCleaning = false;
        int minimumLargeFileMB = 100;
    };

    CleanerMainCard(platform::Workspace& workspace, Actions actions, QWidget* parent = nullptr);
    ~CleanerMainCard() override;

    void setState(const State& state);

    CleanerWindowRules::MainFace face() const { return face_; }
    PlainTextBlock* stageTitle() const { return title_; }
    TavrinProgressBar* progressBar() const { return progress_; }
    const std::vector<CleanerStageRow*>& stageRows() const { return rows_; }
    PlainTextBlock* trashText() const { return trashText_; }
    TavrinTextButton* emptyTrashButton() const { return emptyTrash_; }
    // Null until a result is shown.
    CleanerDoneView* doneView() const { return done_; }
    TavrinEmptyState* emptyState() const { return empty_; }

private:
    void applyTheme();
    QWidget* makeStageList();

    platform::Workspace& workspace_;
    Actions actions_;
    CleanerWindowRules::MainFace face_ = CleanerWindowRules::MainFace::idle;
    QStackedLayout* faces_ = nullptr;
    QWidget* stageList_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* subtitle_ = nullptr;
    TavrinProgressBar* progress_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<CleanerStageRow*> rows_;
    std::vector<QWidget*> separators_;
    SymbolImage* trashSymbol_ = nullptr;
    PlainTextBlock* trashText_ = nullptr;
    TavrinTextButton* emptyTrash_ = nullptr;
    QWidget* doneHolder_ = nullptr;
    CleanerDoneView* done_ = nullptr;
    TavrinEmptyState* empty_ = nullptr;
    QWidget* emptyHolder_ = nullptr;
    platform::Subscription environment_;
};
