/*
 * Draws a window picture: frame, title bar and divider at their own size, and below them a hidden
 * content widget painted through a scaled painter. The content is laid out once, in the
 * constructor, at the design size; the scale enters only in the derived sizes and while painting.
 * paintEvent and drawAt share paintWindow, but drawAt first puts its theme into the environment
 * and adds the shadow.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Style = TavrinIntroStageStyle;

// Negative sizes and scales become zero, so the code below has to deal with empty areas but not
// with inverted ones.
TavrinIntroWindow::TavrinIntroWindow(const QString& title, QSizeF size, double scale, QWidget* content,
                                     QWidget* parent)
    : QWidget(parent), title_(title), size_(std::max(0.0, size.width()), std::max(0.0, size.height())),
      scale_(std::max(0.0, scale)), content_(content) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<TavrinIntroWindow, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (content_ != nullptr) {
        content_->setParent(this);
        // Drawn into the picture only: a hidden widget takes no input.
        content_->hide();
        // Uses the design size, not the scaled one: a 400 by 300 design at scale 0.5 is still laid
        // out at 400 by 300, so its line breaks stay those of the full-size window.
        content_->setGeometry(0, 0, static_cast<int>(std::lround(size_.width())),
                              static_cast<int>(std::lround(size_.height())));
    }
    // Can be fixed once, because size and scale have no setters and the title does not affect the
    // size.
    const QSize fixed = sizeHint();
    setFixedSize(fixed);
}

TavrinIntroWindow::~TavrinIntroWindow() = default;

void TavrinIntroWindow::setTitle(const QString& title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    update();
}

QSizeF TavrinIntroWindow::windowSize() const {
    const platform::Size s = Style::windowSize({size_.width(), size_.height()}, scale_);
    return {s.width, s.height};
}

// Starts below the title bar and divider, which are not scaled. The size may be fractional, so
// paintWindow rounds it up to pixels.
QRectF TavrinIntroWindow::contentRect() const {
    const platform::Size s = Style::windowContentSize({size_.width(), size_.height()}, scale_);
    return {0, Style::titleBarHeight + Style::dividerHeight, s.width, s.height};
}

QSize TavrinIntroWindow::sizeHint() const {
    const QSizeF s = windowSize();
    // Rounded up so that a fractional frame fits inside the widget: 240.5 becomes 241.
    return {static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height()))};
}

void TavrinIntroWindow::drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) {
    // Must happen before painting, as the content takes its colours from the environment. The
    // comparison spares setting an equal theme on each frame. The theme stays set after the call,
    // which is why this method is not const.
    if (ViewEnvironment::theme(this) != theme) {
        ViewEnvironment::setTheme(this, theme);
    }
    painter.save();
    painter.translate(topLeft);
    const Style::Shadow shadow = Style::windowShadow(theme);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn before the window, which covers the inner part, and outside the clip that paintWindow
    // sets.
    ControlPainting::softShadow(painter, QRectF(QPointF(0, 0), windowSize()), Style::windowRadius,
                                QColor::fromRgbF(0, 0, 0, static_cast<float>(shadow.opacity)), shadow.blur,
                                shadow.offsetY);
    paintWindow(painter, theme);
    painter.restore();
}

void TavrinIntroWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWindow(painter, ViewEnvironment::theme(this));
}

// Works in two save and restore pairs: the first clips everything to the rounded shape, the second
// strokes the border without that clip.
void TavrinIntroWindow::paintWindow(QPainter& painter, const TavrinTheme& theme) {
    const QRectF frame(QPointF(0, 0), windowSize());
    if (frame.isEmpty()) {
        return;
    }
    painter.save();
    const QPainterPath shape = ControlPainting::roundedShape(frame, Style::windowRadius);
    painter.setClipPath(shape);
    painter.fillRect(frame, toQColor(theme.window()));

    // Title bar: the dots, the title centred over the whole bar.
    const QColor dot =
        toQColor(theme.textTertiary().withAlpha(theme.textTertiary().alpha * Style::dotOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    const double dotY = (Style::titleBarHeight - Style::dotSize) / 2;
    for (int i = 0; i < 3; ++i) {
        // Each dot starts one dot and one gap after the last: with an inset of 10, a size of 8 and
        // a spacing of 6, they would start at 10, 24 and 38.
        painter.drawEllipse(QRectF(Style::titleInset + i * (Style::dotSize + Style::titleSpacing), dotY,
                                   Style::dotSize, Style::dotSize));
    }
    const platform::Rect titleArea = Style::windowTitleRect(frame.width());
    if (!title_.isEmpty() && titleArea.width > 0) {
        const QFont font = tavrinFont(this, Style::titleStyle);
        painter.setFont(font);
        painter.setPen(toQColor(theme.textSecondary()));
        // Measured in the font it is drawn with; a title that fits comes back unchanged.
        const QString shown = QFontMetricsF(font).elidedText(title_, Qt::ElideRight, titleArea.width);
        painter.drawText(QRectF(titleArea.x, titleArea.y, titleArea.width, titleArea.height),
                         Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    painter.fillRect(QRectF(0, Style::titleBarHeight, frame.width(), Style::dividerHeight),
                     toQColor(theme.hairline()));

    // Content: laid out at the design size, drawn scaled, cut at its area.
    const QRectF area = contentRect();
    if (content_ != nullptr && !area.isEmpty() && !size_.isEmpty()) {
        // Taken from the device being painted on, not from this widget, because drawAt may paint
        // onto an image or another widget with a different ratio.
        const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        // Rounded up so the last partial pixel is covered: 250.5 points at ratio 1.5 are 375.75
        // pixels, so 376.
        const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                           static_cast<int>(std::ceil(area.height() * ratio)));
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The inner block ends this painter before the picture is drawn below.
            QPainter onPicture(&picture);
            onPicture.setRenderHint(QPainter::Antialiasing);
            // Scaling the painter, not a finished image, renders text and shapes directly at their
            // final size, which keeps them sharp.
            onPicture.scale(scale_, scale_);
            content_->render(&onPicture, {}, {}, QWidget::DrawChildren);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Intersecting keeps the rounded clip from above; replacing it would let the content stick
        // out at the window's lower corners.
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawImage(area.topLeft(), picture);
    }
    painter.restore();

    // Comes last, so that the content cannot cover the border.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ControlPainting::strokeInside(painter, frame, Style::windowRadius, 1, toQColor(theme.strongLine()));
    painter.restore();
}
