#pragma once

#include "Core/Architecture/Installation.h"
#include "Platform/Published.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

namespace platform {
class WindowCoverage;
}
class QWidget;
class QWindow;

// Whether anyone can see a view: it is shown, its window is mapped and
// exposed (a minimised window is not), and the desktop does not cover that
// window entirely. Every clock a view runs for what it shows asks this, so a
// hidden, minimised or covered window costs nothing. Owned by its view; main
// thread only.
class ViewExposure final : public QObject {
    Q_OBJECT

public:
    // `onChange` is told each time the answer changes, never from inside the
    // constructor.
    ViewExposure(QWidget* view, std::function<void(bool seen)> onChange);
    ~ViewExposure() override;
    ViewExposure(const ViewExposure&) = delete;
    ViewExposure& operator=(const ViewExposure&) = delete;

    bool isSeen() const { return seen_; }

    // What tells whether the desktop covers a window; without one, no window
    // counts as covered. `coverage` must outlive the installation.
    [[nodiscard]] static Installation installCoverage(platform::WindowCoverage& coverage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    bool computeSeen() const;
    void recompute();
    void recomputeLater();

    QPointer<QWidget> view_;
    QPointer<QWindow> window_;
    std::function<void(bool)> onChange_;
    platform::Subscription coverageWatch_;
    bool covered_ = false;
    // The window said it is not exposed (unmapped, minimised) since it was last shown.
    bool unexposed_ = false;
    bool seen_ = false;
    bool recomputePending_ = false;
    // Counts the view's shows; an exposure asked about before the last one is not asked any more.
    std::uint64_t exposeEpoch_ = 0;
    std::uint64_t pendingEpoch_ = 0;
};
