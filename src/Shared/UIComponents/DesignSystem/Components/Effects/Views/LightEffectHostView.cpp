#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>

namespace {

double channel(double value) {
    return std::clamp(value, 0.0, 1.0);
}

QPainterPath bottomRoundedPath(const QRectF& rect, double radius) {
    const double r = std::min({radius, rect.width() / 2, rect.height()});
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - r);
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

} // namespace

LightEffectHostView::LightEffectHostView(std::unique_ptr<LightEffectModel> model, bool shaped,
                                         QWidget* parent)
    : QWidget(parent), model_(std::move(model)), shaped_(shaped), frameClock_(this) {
    // Decorative only: clicks go to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

LightEffectHostView::~LightEffectHostView() {
    // The trigger's late relaunch reaches into this view; end it first.
    relaunchTrigger_.reset();
}

QColor LightEffectHostView::toQColor(const TavrinRGB& color) {
    return toQColor(color, color.alpha);
}

QColor LightEffectHostView::toQColor(const TavrinRGB& color, double alpha) {
    return QColor::fromRgbF(static_cast<float>(channel(color.red)), static_cast<float>(channel(color.green)),
                            static_cast<float>(channel(color.blue)), static_cast<float>(channel(alpha)));
}

void LightEffectHostView::setInputs(const std::vector<TavrinRGB>& colors, double opacity, bool isActive) {
    model_->update(colors, opacity, isActive);
    refreshFrameClock();
    update();
}

void LightEffectHostView::setClipRadius(double radius) {
    clipRadius_ = std::max(0.0, radius);
    update();
}

void LightEffectHostView::setPresentationOpacity(double opacity) {
    presentationOpacity_ = std::clamp(opacity, 0.0, 1.0);
    update();
}

bool LightEffectHostView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Shown in a window: watch it and build everything afresh, as the
        // animations of a newly placed view start from the beginning.
        if (shaped_) {
            attachToWindow();
            model_->relaunch();
        }
        layOut();
        break;
    case QEvent::Hide:
        if (relaunchTrigger_) {
            relaunchTrigger_->attach(nullptr);
        }
        break;
    default:
        break;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        // The frame clock reconsiders itself on show; make sure we are subscribed.
        refreshFrameClock();
    }
    return handled;
}

void LightEffectHostView::attachToWindow() {
    if (!relaunchTrigger_) {
        relaunchTrigger_ = std::make_unique<AnimationRelaunchTrigger>([this] { relaunch(); });
    }
    QWidget* top = window();
    relaunchTrigger_->attach(top != nullptr ? top->windowHandle() : nullptr);
}

void LightEffectHostView::relaunch() {
    model_->relaunch();
    layOut();
    update();
}

void LightEffectHostView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void LightEffectHostView::layOut() {
    model_->layout({static_cast<double>(width()), static_cast<double>(height())});
    refreshFrameClock();
}

void LightEffectHostView::refreshFrameClock() {
    if (model_->hasMotion()) {
        if (!frames_.isActive()) {
            frames_ = frameClock_.subscribe([this](double) {
                // Retired particles may all have been dropped since the last
                // frame: then there is nothing left to animate.
                if (!model_->hasMotion()) {
                    frames_.cancel();
                }
            });
        }
    } else {
        frames_.cancel();
    }
}

void LightEffectHostView::paintEvent(QPaintEvent* /*event*/) {
    // A layout pass before drawing: harmless at an unchanged size, and it
    // covers a widget painted before it was ever shown.
    layOut();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (clipRadius_ > 0) {
        painter.setClipPath(bottomRoundedPath(QRectF(rect()), clipRadius_));
    }
    painter.setOpacity(presentationOpacity_);
    paintEffect(painter, frameClock_.now());
}
