#pragma once

#include "Features/Cleaner/Models/CleanerResult.h"

#include <QWidget>
#include <functional>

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
    ~CleanerDoneView() override;

    // Rebuilds the texts and buttons for another result or count.
    void setResult(CleanerResult result, bool hasItemsLeft);

    // Shows the user's Trash folder in the file manager; a failure is the
    // desktop's to report.
    static void openTrash(platform::Workspace& workspace);

    // (the implementer adds what tests read and the private state here)
};
