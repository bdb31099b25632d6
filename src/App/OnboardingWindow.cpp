#include "App/OnboardingWindow.h"

#include "App/NativeWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

// The shadow's darkness right beside the content, out of 255.
constexpr int kShadowDepth = 72;
constexpr int kSeparatorWidth = 1;

// The content's own outline over a compositor: a card with rounded corners.
QPainterPath cardShape(const QRectF& content) {
    QPainterPath shape;
    shape.addRoundedRect(content, OnboardingWindow::kCornerRadius, OnboardingWindow::kCornerRadius);
    return shape;
}

} // namespace

// The separator line of an opaque window, laid over the content so that no
// content covers it; it takes no clicks and is nothing to screen readers.
class OnboardingWindowEdge final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingWindowEdge(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(QPen(OnboardingWindow::separatorColor(window()->palette()), kSeparatorWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

OnboardingWindow::OnboardingWindow(const NativeWindows& native, bool translucent, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), native_(native), translucent_(translucent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    const QMargins margins = shadowMargins();
    setFixedSize(kSize.grownBy(margins));
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        // Without a compositor a translucent window shows garbage behind it.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
    }
    auto* layout = new QVBoxLayout(this);
    // The content takes the whole window; without a compositor the separator
    // line is drawn over its edge.
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    if (!translucent_) {
        edge_ = new OnboardingWindowEdge(this);
        edge_->setGeometry(rect());
        edge_->raise();
    }
}

QMargins OnboardingWindow::shadowMargins() const {
    if (!translucent_) {
        return {};
    }
    return {kShadowReach, kShadowReach - kShadowDrop, kShadowReach, kShadowReach + kShadowDrop};
}

void OnboardingWindow::paintShadow(QPainter& painter, const QRect& content, const QMargins& margins) {
    const int reach = std::max({margins.left(), margins.top(), margins.right(), margins.bottom()});
    if (reach <= 0 || content.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outside;
    outside.addRect(QRectF(content.marginsAdded(margins)));
    painter.setClipPath(outside.subtracted(cardShape(QRectF(content))));
    // The shadow is the content's shape, dropped a little, blurred by rings
    // that fade outwards with the square of their distance.
    const QRectF core = QRectF(content).translated(0, (margins.bottom() - margins.top()) / 2.0);
    painter.fillPath(cardShape(core), QColor(0, 0, 0, kShadowDepth));
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < reach; ++ring) {
        const double fade = 1.0 - static_cast<double>(ring) / reach;
        QColor shade(0, 0, 0, static_cast<int>(std::lround(kShadowDepth * fade * fade)));
        painter.setPen(QPen(shade, 1.0));
        const double grow = ring + 0.5;
        painter.drawRoundedRect(core.adjusted(-grow, -grow, grow, grow), kCornerRadius + grow,
                                kCornerRadius + grow);
    }
    painter.restore();
}

QColor OnboardingWindow::separatorColor(const QPalette& palette) {
    const QColor ground = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    constexpr double kShare = 0.4;
    const auto mix = [](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * kShare)); };
    return QColor(mix(ground.red(), text.red()), mix(ground.green(), text.green()),
                  mix(ground.blue(), text.blue()));
}

void OnboardingWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (translucent_) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (shadow_.size() != pixels) {
            shadow_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            shadow_.setDevicePixelRatio(ratio);
            shadow_.fill(Qt::transparent);
            QPainter shadowPainter(&shadow_);
            paintShadow(shadowPainter, contentRect(), shadowMargins());
        }
        painter.drawImage(QPoint(0, 0), shadow_);
        return;
    }
    // The background is filled by the widget (autoFillBackground), the
    // separator line by the edge over the content.
}

void OnboardingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (translucent_ && windowHandle() != nullptr) {
        // The shadow is no part of the window to the user: presses there go
        // to whatever lies below, and do not count as inside for the click monitor.
        native_.setInputRegion(*windowHandle(), inputRegion());
    }
}

QRegion OnboardingWindow::inputRegion() const {
    if (!translucent_) {
        return QRegion(rect());
    }
    return QRegion(cardShape(QRectF(contentRect())).toFillPolygon().toPolygon());
}

void OnboardingWindow::setContent(std::unique_ptr<QWidget> content) {
    content_.set(*layout(), std::move(content));
    if (edge_ != nullptr) {
        edge_->raise();
    }
}

void OnboardingWindow::removeContent() {
    content_.remove(*layout());
}

void OnboardingWindow::closeFromContent() {
    closing_ = true;
    close();
    closing_ = false;
}

void OnboardingWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Consent and the module choice are only ever ended by the content.
        event->ignore();
        return;
    }
    if (onWillClose) {
        onWillClose();
    }
    event->accept();
}

void OnboardingWindow::mousePressEvent(QMouseEvent* event) {
    // Presses the content does not take land here: the background moves the window.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!inputRegion().contains(event->position().toPoint())) {
        // The shadow is no part of the window to the user.
        event->ignore();
        return;
    }
    // The move waits until the pointer goes somewhere. A window manager asked
    // to move the window on the press alone would, after a quick tap (a
    // touchpad's press and release come at once), find the button already up
    // and take the user's next click for the end of the move.
    pressPoint_ = event->globalPosition().toPoint();
    dragOffset_.reset();
    event->accept();
}

void OnboardingWindow::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) == 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint pointer = event->globalPosition().toPoint();
    if (pressPoint_) {
        if ((pointer - *pressPoint_).manhattanLength() < QApplication::startDragDistance()) {
            event->accept();
            return;
        }
        const QPoint pressedAt = *std::exchange(pressPoint_, std::nullopt);
        if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        dragOffset_ = pressedAt - frameGeometry().topLeft();
    }
    if (dragOffset_) {
        move(pointer - *dragOffset_);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void OnboardingWindow::mouseReleaseEvent(QMouseEvent* event) {
    pressPoint_.reset();
    dragOffset_.reset();
    QWidget::mouseReleaseEvent(event);
}

#include "OnboardingWindow.moc"
