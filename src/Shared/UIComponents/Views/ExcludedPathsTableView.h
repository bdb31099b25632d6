#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/ExcludedPathsList.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <string>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

// The paths the disk cleaner must never touch, one row each with a button
// that takes it off the list, or a small box saying there are none. It owns
// no data: it reads and writes the list through the host's binding, shows
// every path verbatim, and follows the list as it changes elsewhere. Adding
// paths is the host's. A removal writes the list once and lets the view's
// height glide to the new content. Main thread only; whatever the binding
// refers to must outlive the view.
class ExcludedPathsTableView final : public QWidget {
    Q_OBJECT

public:
    explicit ExcludedPathsTableView(ExcludedPathsList::Binding binding, QWidget* parent = nullptr);
    ~ExcludedPathsTableView() override;

    // Reads the list again; shows it anew only when it differs from what is shown.
    void refresh();

    ExcludedPathsList::Content content() const { return ExcludedPathsList::content(shown_); }
    const std::vector<std::string>& shownPaths() const { return shown_; }
    // The remove button of row `row`, none outside the rows.
    QAbstractButton* removeButton(int row) const;
    FrameClock& frameClock() { return frameClock_; }
    bool isAnimating() const { return height_.isAnimating(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void rebuild();
    void remove(const std::string& path);
    int contentHeight() const;

    ExcludedPathsList::Binding binding_;
    std::vector<std::string> shown_;
    QVBoxLayout* layout_;
    QWidget* block_ = nullptr;
    std::vector<QAbstractButton*> removeButtons_;
    FrameClock frameClock_;
    ControlAnimator height_;
    platform::Subscription heightFrames_;
    platform::Subscription changes_;
    platform::Subscription environment_;
};
