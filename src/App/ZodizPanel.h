#pragma once

#include "Core/Architecture/ZodizPanelCoordinator.h"
#include "Core/Architecture/ZodizPanelWindow.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"

#include <QEasingCurve>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>

class LocalizationManager;
class NativeWindows;
class QPropertyAnimation;
class TavrinThemeResolver;
class ZodizOverlayViewModel;

// The window that carries the notch overlay: frameless, above other windows,
// on every virtual desktop, out of the task bar, transparent, and never
// focused by being shown. Only the overlay itself takes clicks; the shadow
// margins on the left, the right and below let them through to whatever lies
// under the panel. A click on a control that takes focus (a text field) does
// give it the keyboard; when that control gives it up (Return, Escape) or the
// panel is hidden, the keyboard goes back to the window that had it, and a
// click in another window simply keeps it there. Without a compositing
// manager, transparent pixels would show black: the window is then cut to
// the notch's outline, and given back its whole rectangle (for the shadow)
// when a compositor starts. The user cannot move it: its owner places it.
// Main thread only.
class ZodizPanel final : public QWidget, public ZodizPanelWindow {
    Q_OBJECT
public:
    // The room around the overlay on the left, the right and below.
    static constexpr int kShadowMargin = static_cast<int>(DisplayManager::shadowMargin);

    // A panel at `contentRect` (global coordinates, origin bottom left) whose
    // whole area is `content`.
    ZodizPanel(const NativeWindows& native, platform::Rect contentRect, std::unique_ptr<QWidget> content);
    ~ZodizPanel() override;
    ZodizPanel(const ZodizPanel&) = delete;
    ZodizPanel& operator=(const ZodizPanel&) = delete;

    // The panels of the running application: the notch overlay view over
    // `viewModel`, built again from scratch whenever the language changes, in
    // the resolver's notch theme, its pages as `pageViews` builds them.
    // Everything given must outlive every panel made.
    static ZodizPanelCoordinator::PanelFactory
    factory(const NativeWindows& native, LocalizationManager& localization,
            TavrinThemeResolver& themeResolver, ZodizOverlayViewModel& viewModel,
            ZodizQuickActionServices quickActions, ZodizOverlayView::PageViews pageViews = {});

    // ZodizPanelWindow. The frame is where the notch is shown: while its size
    // changes the window itself holds the larger of the two frames.
    platform::Rect frame() const override;
    platform::ScrollWheelMonitor& scrollWheelMonitor() override { return *scrollMonitor_; }
    void setFrame(platform::Rect frame, double animationSeconds) override;
    void orderFrontRegardless() override;
    void orderOut() override;
    bool isVisible() const override { return QWidget::isVisible(); }

    QWidget* content() const { return content_; }
    // The part of the panel that takes clicks, in its own coordinates.
    QRect inputRect() const;
    // The notch's outline follows `view`'s (a view inside this panel) from
    // now on; without one it is the part that takes clicks.
    void followOutline(ZodizOverlayView& view);
    // What the panel covers in its own coordinates: the notch's outline.
    QRegion outlineRegion() const;
    // Whether a compositing manager draws the panel's transparent pixels;
    // without one the window is cut to the notch's outline.
    bool isComposited() const { return composited_; }
    // The frame a running animation ends at; none when still.
    std::optional<QRect> animationTarget() const;
    // Ease in and out: the cubic Bézier (0.42, 0) (0.58, 1).
    static QEasingCurve frameCurve();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyInputRegion();
    void applyBoundingRegion();
    void compositingChanged(bool compositing);
    void refuseFocusOnShow();
    void takeFocusForClickAt(const QPoint& position);
    // The keyboard goes back where it was before a click in a field took it.
    void handBackKeyboard();
    void focusMoved(QWidget* from, QWidget* to);
    // A move in flight on the overlay's frame clock.
    void followMove();
    void stepMove(double now);
    // The frame the notch is shown in: the window's, or where a move
    // holding the window still has come to.
    QRect shownFrame() const;

    const NativeWindows& native_;
    QPointer<QWidget> content_;
    QPointer<QPropertyAnimation> animation_;
    // A panel that carries the overlay moves on the overlay's own frames:
    // the window's new size and the notch's new place are then drawn in one
    // repaint, not in two a few milliseconds apart.
    struct Move final {
        QRect from;
        QRect to;
        double start = 0;
        double seconds = 0;
        // The window's frame while the move runs, when it holds still.
        std::optional<QRect> hold;
        // Where the move has come to, while the window holds still.
        std::optional<QRect> at;
    };
    std::optional<Move> move_;
    platform::Subscription moveFrames_;
    // What the window was last told takes clicks; the server is asked only on a change.
    std::optional<QRect> appliedInputRect_;
    std::unique_ptr<platform::ScrollWheelMonitor> scrollMonitor_;
    QPointer<ZodizOverlayView> outlineSource_;
    QMetaObject::Connection outlineFollower_;
    bool composited_ = true;
    std::unique_ptr<QObject> compositingWatch_;
    // What the window was last told it covers: unset until told, none for its whole rectangle.
    std::optional<std::optional<QRegion>> appliedBoundingRegion_;
    // The X window that had the keyboard when a click in a field took it; 0
    // while the panel does not hold it.
    std::uint32_t keyboardBefore_ = 0;
    bool holdsKeyboard_ = false;
    QMetaObject::Connection focusFollower_;
};
