#pragma once

#include "Features/Cleaner/Models/CleanerResult.h"
#include "Features/Cleaner/ViewModels/CleanerDoneRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class PlainTextBlock;
class SymbolImage;
class TavrinSecondaryButton;

namespace platform {
class Workspace;
} // namespace platform

// The card after a clean: how much space came back and how (moved to the
// Trash, or gone for good), how many items failed, and the next step: open
// the Trash, go back to what is still listed, or scan again. It changes
// nothing itself; its caller decides what dismiss and rescan do. Main
// thread only; the workspace must outlive it.
class CleanerDoneView final : public QWidget {
    Q_OBJECT

public:
    CleanerDoneView(CleanerResult result, bool hasItemsLeft, std::function<void()> dismiss,
                    std::function<void()> rescan, platform::Workspace& workspace, QWidget* parent = nullptr);
    // A picture of a result, as the cleaner's intro shows one: no button of
    // it does anything, the Trash's included.
    CleanerDoneView(CleanerResult result, bool hasItemsLeft, QWidget* parent = nullptr);
    ~CleanerDoneView() override;

    // Rebuilds the texts and buttons for another result or count.
    void setResult(CleanerResult result, bool hasItemsLeft);

    // Shows the user's Trash folder in the file manager; a failure is the
    // desktop's to report.
    static void openTrash(platform::Workspace& workspace);

    const CleanerDoneRules::Content& content() const { return content_; }
    // The checkmark on its disc, shown with the summary.
    QWidget* mark() const { return mark_; }
    PlainTextBlock* headline() const { return headline_; }
    PlainTextBlock* amount() const { return amount_; }
    PlainTextBlock* detailText() const { return detail_; }
    // The failure count with its warning sign.
    QWidget* failureRow() const { return failureRow_; }
    PlainTextBlock* failureText() const { return failureText_; }
    TavrinSecondaryButton* openTrashButton() const { return openTrash_; }
    TavrinSecondaryButton* reviewButton() const { return review_; }
    TavrinSecondaryButton* rescanButton() const { return rescan_; }

private:
    CleanerDoneView(CleanerResult result, bool hasItemsLeft, std::function<void()> dismiss,
                    std::function<void()> rescan, platform::Workspace* workspace, QWidget* parent);

    void apply();
    void applyTheme();

    CleanerResult result_;
    bool hasItemsLeft_ = false;
    CleanerDoneRules::Content content_;
    std::function<void()> dismiss_;
    std::function<void()> rescanAction_;
    // None: the Trash button does nothing.
    platform::Workspace* workspace_;
    QWidget* mark_ = nullptr;
    PlainTextBlock* headline_ = nullptr;
    PlainTextBlock* amount_ = nullptr;
    PlainTextBlock* detail_ = nullptr;
    QWidget* failureRow_ = nullptr;
    SymbolImage* failureIcon_ = nullptr;
    PlainTextBlock* failureText_ = nullptr;
    TavrinSecondaryButton* openTrash_ = nullptr;
    TavrinSecondaryButton* review_ = nullptr;
    TavrinSecondaryButton* rescan_ = nullptr;
    platform::Subscription environment_;
};
