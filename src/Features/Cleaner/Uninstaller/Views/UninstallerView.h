#pragma once

#include <QWidget>

#include <memory>

class AppUninstallerService;
class CleanerPageEnvironment;
class PlainTextBlock;
class QMessageBox;
class TavrinEmptyState;
class TavrinIconButton;
class UninstallerAppList;
class UninstallerDetailPanel;
class UninstallerOrphanList;
class UninstallerSpinner;
class TavrinSegmentedControlView;
struct UninstallerScreen;

// The cleaner page's uninstall tab: the application list and its detail
// panel, or the orphan list, over the shared service. It asks the service
// to load when it comes into view (and when the program becomes active),
// and runs nothing while nothing changes. Every removal is asked first in
// the program's confirmation box. Main thread only.
class UninstallerView final : public QWidget {
    Q_OBJECT

public:
    UninstallerView(AppUninstallerService& service, CleanerPageEnvironment& environment,
                    QWidget* parent = nullptr);
    ~UninstallerView() override;

    // The screen's state and its pieces, for tests.
    const UninstallerScreen& screen() const;
    PlainTextBlock* subtitle() const;
    TavrinSegmentedControlView* modeControl() const;
    TavrinIconButton* refreshButton() const;
    UninstallerSpinner* refreshSpinner() const;
    TavrinEmptyState* loadingState() const;
    QWidget* appsPage() const;
    UninstallerAppList* appList() const;
    UninstallerDetailPanel* detailPanel() const;
    UninstallerOrphanList* orphanList() const;
    // The confirmation on screen; null when none is.
    QMessageBox* confirmation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
