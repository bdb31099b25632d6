#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

class ClipboardMonitorService;
struct ClipboardRemoval;
class TavrinToast;

// The offer to undo the clipboard's pending removal: nothing (and no room)
// while the service has none; otherwise one info toast saying what went
// ("clipboard.removed.text", ".image" or ".many" with the count) with an
// undo button that calls the service's undoRemoval(). The toast is built for
// one removal id: a newer removal fades the old toast out and a new one in,
// rather than changing the text in place; the fade takes the standard motion
// (the short ease under reduce motion).
//
// `isWindow` picks the host's look: the hub window's toast (drawn in the
// opposite appearance) or the notch's plain toast. No timer of its own: its
// whole life follows the service's pendingRemoval. The host places it; it
// adds no padding or background. Main thread only; the service must outlive
// it.
class ClipboardUndoToast final : public QWidget {
    Q_OBJECT

public:
    ClipboardUndoToast(ClipboardMonitorService& clipboardService, bool isWindow, QWidget* parent = nullptr);
    ~ClipboardUndoToast() override;

    // The message of a removal.
    static std::string text(const ClipboardRemoval& removal);

    bool isWindow() const { return isWindow_; }
    // The id of the removal the current toast offers; none while nothing is pending.
    std::optional<std::string> shownRemovalID() const { return shownID_; }
    // The toast of the current removal (inside the window's toast when
    // `isWindow`); null while nothing is pending.
    TavrinToast* toast() const;
    // The outer widget of the current toast, and of one on its way out.
    QWidget* banner() const { return banner_; }
    QWidget* leavingBanner() const { return leaving_; }
    bool isAnimating() const;
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void undo();
    void place();
    void followFrames();
    void dropSettledEffect();

    ClipboardMonitorService& clipboardService_;
    bool isWindow_;
    std::optional<std::string> shownID_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> leaving_;
    FrameClock frameClock_;
    ControlAnimator entering_;
    ControlAnimator leavingOpacity_;
    platform::Subscription frames_;
    platform::Subscription service_;
};
