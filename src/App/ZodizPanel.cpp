#include "App/ZodizPanel.h"

#include "App/NativeWindows.h"
#include "App/RebuildOnLanguageChange.h"
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"
#include "Platform/ScrollWheelMonitor.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

// Left alone by the window manager: none keeps a window it manages above a
// focused full-screen one, and none stacks one it does not manage. That
// also keeps the panel on every desktop and out of every window list.
ZodizPanel::ZodizPanel(const NativeWindows& native, platform::Rect contentRect,
                       std::unique_ptr<QWidget> content)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint),
      native_(native) {
    setObjectName(QStringLiteral("zodizPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Hover over the notch is followed without a button held.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        content_ = content.release();
        layout->addWidget(content_);
    }

    // The native window exists from here on: its hints and input region can be set before it is first shown.
    winId();
    scrollMonitor_ = native_.monitorScrollWheel(*this);
    windowHandle()->installEventFilter(this);
    setGeometry(native_.toQt(contentRect));
    applyInputRegion();
    auto compositing =
        native_.watchCompositing([this](bool compositing) { compositingChanged(compositing); });
    composited_ = compositing.compositing;
    compositingWatch_ = std::move(compositing.watch);
    applyBoundingRegion();
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this, &ZodizPanel::focusMoved);
}

ZodizPanel::~ZodizPanel() {
    // The widgets below go after this object's own part: the focus moves they cause are not ours to follow.
    disconnect(focusFollower_);
    disconnect(outlineFollower_);
    compositingWatch_.reset();
    if (animation_ != nullptr) {
        animation_->stop();
    }
}

ZodizPanelCoordinator::PanelFactory
ZodizPanel::factory(const NativeWindows& native, LocalizationManager& localization,
                    TavrinThemeResolver& themeResolver, ZodizOverlayViewModel& viewModel,
                    ZodizQuickActionServices quickActions, ZodizOverlayView::PageViews pageViews) {
    return [&native, &localization, &themeResolver, &viewModel, quickActions,
            pageViews](platform::Rect contentRect) -> std::shared_ptr<ZodizPanelWindow> {
        // The panel is made around the first overlay; each one built later follows it.
        auto panelOf = std::make_shared<QPointer<ZodizPanel>>();
        auto overlay = std::make_unique<RebuildOnLanguageChange>(
            localization,
            [&themeResolver, &viewModel, quickActions, pageViews, panelOf]() -> std::unique_ptr<QWidget> {
                auto view = std::make_unique<ZodizOverlayView>(
                    ZodizOverlayView::Dependencies{.viewModel = viewModel,
                                                   .zodizTheme = themeResolver.zodizThemePublisher(),
                                                   .quickActions = quickActions,
                                                   .pageViews = pageViews});
                if (*panelOf != nullptr) {
                    (*panelOf)->followOutline(*view);
                }
                return view;
            });
        RebuildOnLanguageChange* host = overlay.get();
        // The overlay view puts the notch theme, which follows the cover, on all it depicts.
        auto panel = std::make_shared<ZodizPanel>(native, contentRect, std::move(overlay));
        *panelOf = panel.get();
        if (auto* view = qobject_cast<ZodizOverlayView*>(host->content())) {
            panel->followOutline(*view);
        }
        return panel;
    };
}

platform::Rect ZodizPanel::frame() const {
    return native_.toSystem(shownFrame());
}

QEasingCurve ZodizPanel::frameCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

std::optional<QRect> ZodizPanel::animationTarget() const {
    if (move_) {
        return move_->to;
    }
    if (animation_ == nullptr || animation_->state() != QAbstractAnimation::Running) {
        return std::nullopt;
    }
    return animation_->endValue().toRect();
}

void ZodizPanel::setFrame(platform::Rect frame, double animationSeconds) {
    const QRect target = native_.toQt(frame);
    const auto running = animationTarget();
    if (running && *running == target) {
        return;
    }
    if (animation_ != nullptr) {
        animation_->stop();
        animation_->deleteLater();
        animation_ = nullptr;
    }
    const QRect shownBefore = shownFrame();
    moveFrames_.cancel();
    move_.reset();
    const int milliseconds = static_cast<int>(std::lround(std::max(0.0, animationSeconds) * 1000.0));
    if (milliseconds == 0 || target == shownBefore) {
        setGeometry(target);
        // A hidden widget hears of its new size only when shown.
        applyInputRegion();
        return;
    }
    if (outlineSource_ != nullptr && isAncestorOf(outlineSource_)) {
        Move move{shownBefore,           target,       outlineSource_->frameClock().now(),
                  milliseconds / 1000.0, std::nullopt, std::nullopt};
        // A change of size about the same top centre keeps the window at the
        // larger of the two frames until it ends: the notch draws its own
        // outline inside, so no frame on the way resizes the window, which
        // reallocates its picture and clears and repaints all of it.
        if (move.from.top() == move.to.top() &&
            move.from.left() + move.from.right() == move.to.left() + move.to.right()) {
            move.hold = move.from.united(move.to);
            move.at = move.from;
        }
        move_ = move;
        if (move_->hold && geometry() != *move_->hold) {
            setGeometry(*move_->hold);
        }
        followMove();
        return;
    }
    // From wherever the panel is now, so a change in mid-flight turns smoothly.
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(frameCurve());
    animation->setStartValue(geometry());
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this] { applyInputRegion(); });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZodizPanel::followMove() {
    moveFrames_.cancel();
    if (move_ && outlineSource_ != nullptr) {
        moveFrames_ = outlineSource_->frameClock().subscribe([this](double now) { stepMove(now); });
    }
}

void ZodizPanel::stepMove(double now) {
    if (!move_) {
        moveFrames_.cancel();
        return;
    }
    const double t = std::clamp((now - move_->start) / move_->seconds, 0.0, 1.0);
    const double p = frameCurve().valueForProgress(t);
    const auto between = [p](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * p)); };
    const QRect& a = move_->from;
    const QRect& b = move_->to;
    const QRect at(QPoint(between(a.left(), b.left()), between(a.top(), b.top())),
                   QPoint(between(a.right(), b.right()), between(a.bottom(), b.bottom())));
    if (t >= 1) {
        move_.reset();
        moveFrames_.cancel();
        setGeometry(at);
    } else if (move_->hold) {
        move_->at = at;
    } else {
        setGeometry(at);
    }
    applyInputRegion();
}

QRect ZodizPanel::shownFrame() const {
    return move_ && move_->hold && move_->at ? *move_->at : geometry();
}

void ZodizPanel::orderFrontRegardless() {
    if (!QWidget::isVisible()) {
        refuseFocusOnShow();
        show();
    }
    raise();
}

void ZodizPanel::orderOut() {
    if (holdsKeyboard_ && QGuiApplication::focusWindow() == windowHandle()) {
        handBackKeyboard();
    }
    hide();
    refuseFocusOnShow();
}

QRect ZodizPanel::inputRect() const {
    const QRect shown = shownFrame().translated(-geometry().topLeft());
    return {shown.left() + kShadowMargin, shown.top(), std::max(0, shown.width() - 2 * kShadowMargin),
            std::max(0, shown.height() - kShadowMargin)};
}

void ZodizPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyInputRegion();
    applyBoundingRegion();
}

void ZodizPanel::followOutline(ZodizOverlayView& view) {
    disconnect(outlineFollower_);
    outlineSource_ = &view;
    outlineFollower_ =
        connect(&view, &ZodizOverlayView::outlineChanged, this, &ZodizPanel::applyBoundingRegion);
    // A window cut to the outline shows no shadow: none is painted.
    view.background()->setShadowShown(composited_);
    applyBoundingRegion();
    // A move in flight goes on with the new overlay's frames.
    followMove();
}

QRegion ZodizPanel::outlineRegion() const {
    if (outlineSource_ == nullptr || !isAncestorOf(outlineSource_)) {
        return QRegion(inputRect());
    }
    return outlineSource_->outlineRegion().translated(outlineSource_->mapTo(this, QPoint(0, 0)));
}

void ZodizPanel::compositingChanged(bool compositing) {
    composited_ = compositing;
    if (outlineSource_ != nullptr && isAncestorOf(outlineSource_)) {
        outlineSource_->background()->setShadowShown(compositing);
    }
    applyBoundingRegion();
    // What was cut away, the shadow, is drawn again.
    update();
}

void ZodizPanel::applyBoundingRegion() {
    QWindow* window = windowHandle();
    if (window == nullptr) {
        return;
    }
    const std::optional<QRegion> region =
        composited_ ? std::nullopt : std::optional<QRegion>(outlineRegion());
    if (appliedBoundingRegion_ && *appliedBoundingRegion_ == region) {
        return;
    }
    appliedBoundingRegion_ = region;
    native_.setBoundingRegion(*window, region);
}

void ZodizPanel::applyInputRegion() {
    QWindow* window = windowHandle();
    const QRect region = inputRect();
    if (window == nullptr || region == appliedInputRect_) {
        return;
    }
    appliedInputRect_ = region;
    native_.setInputRegion(*window, QRegion(region));
}

void ZodizPanel::refuseFocusOnShow() {
    // A click on a text field may have let the panel take the keyboard; the
    // next showing must not take it again.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    }
}

bool ZodizPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress) {
        takeFocusForClickAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void ZodizPanel::takeFocusForClickAt(const QPoint& position) {
    for (QWidget* widget = childAt(position); widget != nullptr && widget != this;
         widget = widget->parentWidget()) {
        if ((widget->focusPolicy() & Qt::ClickFocus) != 0) {
            if (!holdsKeyboard_) {
                keyboardBefore_ = native_.keyboardFocus();
                holdsKeyboard_ = true;
            }
            windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            activateWindow();
            return;
        }
    }
}

void ZodizPanel::focusMoved(QWidget* from, QWidget* to) {
    if (!holdsKeyboard_ || from == nullptr || !isAncestorOf(from) || (to != nullptr && isAncestorOf(to))) {
        return;
    }
    if (QGuiApplication::focusWindow() == windowHandle()) {
        // The field let go (Return, Escape): the keyboard goes back.
        handBackKeyboard();
    } else {
        // A click elsewhere took it: it stays there.
        holdsKeyboard_ = false;
        keyboardBefore_ = 0;
        refuseFocusOnShow();
    }
}

void ZodizPanel::handBackKeyboard() {
    const std::uint32_t before = keyboardBefore_;
    holdsKeyboard_ = false;
    keyboardBefore_ = 0;
    refuseFocusOnShow();
    if (before != 0 && before != static_cast<std::uint32_t>(winId())) {
        native_.giveKeyboardTo(before);
    }
}
