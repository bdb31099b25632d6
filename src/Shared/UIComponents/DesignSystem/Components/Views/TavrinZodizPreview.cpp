/*
 * Draws a miniature closed notch, painting the still parts itself and leaving the focus ring and
 * the playing bars to child widgets. State and environment changes go through rebuild(), which
 * creates, updates or deletes those children to suit the state and then fixes the widget's size.
 * paintEvent() draws the strip, cover, clock or dot. Both take their geometry from frames(), so
 * children and painted parts line up without any stored layout.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinZodizPreview.h"

#include "Shared/UIComponents/DesignSystem/Components/ContinuousCornerOutline.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

namespace L = TavrinZodizPreviewLayout;

// One element named by the caller's label; the ring and the bars inside are
// part of the picture, not controls of their own.
using PreviewAccessible =
    CombinedAccessible<TavrinZodizPreview, &TavrinZodizPreview::label, QAccessible::Graphic>;

QRectF toQRect(const platform::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A rounded rectangle reaching past the top edge, seen through the strip:
// square at the top, the bottom corners rounded with continuous corners.
QRectF reachingAbove(const QRectF& rect, double bottomRadius) {
    // The shape grows upwards by twice the radius: with a radius of 10 it starts 20 above the
    // strip, which leaves room for corner curves longer than the radius to stay out of sight.
    return rect.adjusted(0, -bottomRadius * 2, 0, 0);
}

} // namespace

TavrinZodizPreview::TavrinZodizPreview(Status state, QString label, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), label_(std::move(label)) {
    installAccessibleInterface<TavrinZodizPreview, PreviewAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Every kind of change rebuilds, since the theme feeds the colours and the font feeds the
    // width of the clock.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { rebuild(); });
    rebuild();
}

TavrinZodizPreview::~TavrinZodizPreview() = default;

void TavrinZodizPreview::setState(Status state) {
    state_ = std::move(state);
    rebuild();
}

void TavrinZodizPreview::setLabel(QString label) {
    label_ = std::move(label);
    // The label is not drawn, so a new one needs no repaint, only a notice to assistive tools when
    // they are active.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

TavrinZodizPreviewLayout::Frames TavrinZodizPreview::frames() const {
    double timeWidth = 0;
    if (state_.kind == Kind::focus) {
        // Measured in the font that paintEvent() draws with; the two must stay the same or the
        // text will not fit its frame. Rounding up, say from 31.2 to 32, keeps the last digit from
        // being cut.
        timeWidth = std::ceil(QFontMetricsF(tavrinFont(this, L::kTimeStyle)).horizontalAdvance(state_.time));
    }
    return L::layout(state_.kind, timeWidth);
}

void TavrinZodizPreview::rebuild() {
    const L::Frames layout = frames();
    const L::Colors palette = L::colors(ViewEnvironment::theme(this));
    if (state_.kind == Kind::focus) {
        const auto phase = state_.isRest ? TavrinRing::Phase::rest : TavrinRing::Phase::work;
        if (ring_ == nullptr) {
            ring_ = new TavrinRing(state_.progress, phase, L::kRingLineWidth, this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            ring_->show();
        }
        // An existing ring is updated rather than replaced, so a progress change keeps the same
        // widget.
        ring_->setProgress(state_.progress);
        ring_->setPhase(phase);
        ring_->setGeometry(toQRect(layout.leading).toRect());
    } else if (ring_ != nullptr) {
        delete ring_;
        // Cleared because ring() hands this pointer out and the next rebuild tests it to decide
        // whether to create a ring.
        ring_ = nullptr;
    }
    // The layout decides whether there are bars: they exist exactly while it returns a trailing
    // frame.
    if (layout.trailing) {
        if (indicator_ == nullptr) {
            indicator_ = new AudioWaveformView(true, this);
            indicator_->show();
        }
        // Set on each rebuild, so the bars follow both the playing state and a new theme's colour.
        indicator_->setState(state_.isPlaying, toQColor(palette.bars));
        // The compact bars keep their own size, centred on the frame.
        const QSize bars = indicator_->sizeHint();
        const QPointF centre = toQRect(*layout.trailing).center();
        // Rounded to whole pixels: with the centre at 180 and bars 13 wide, the left edge is 173.5
        // and becomes 174.
        indicator_->setGeometry(static_cast<int>(std::lround(centre.x() - bars.width() / 2.0)),
                                static_cast<int>(std::lround(centre.y() - bars.height() / 2.0)), bars.width(),
                                bars.height());
    } else if (indicator_ != nullptr) {
        delete indicator_;
        indicator_ = nullptr;
    }
    // Comes after the children because the width can change with the clock text; the fixed size
    // makes the layout follow it.
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

QSize TavrinZodizPreview::sizeHint() const {
    return {static_cast<int>(std::ceil(frames().width)), static_cast<int>(L::kHeight)};
}

void TavrinZodizPreview::paintEvent(QPaintEvent*) {
    const L::Frames layout = frames();
    const L::Colors palette = L::colors(ViewEnvironment::theme(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(0, 0, layout.width, L::kHeight);
    {
        const QRectF shape = reachingAbove(bounds, L::kBottomRadius);
        const QColor line = toQColor(palette.line);
        painter.save();
        // Cuts away the part of the tall shape above the strip, which is what makes the top
        // corners square.
        painter.setClipRect(bounds);
        painter.fillPath(ControlPainting::roundedShape(shape, L::kBottomRadius), toQColor(palette.surface));
        // The outline inside the edge: sides and bottom from the tall shape,
        // the top edge between them, so the corners are not drawn twice.
        ControlPainting::strokeInside(painter, shape, L::kBottomRadius, L::kLineWidth, line);
        painter.fillRect(QRectF(L::kLineWidth, 0, bounds.width() - 2 * L::kLineWidth, L::kLineWidth), line);
        painter.restore();
    }

    const QRectF leading = toQRect(layout.leading);
    switch (state_.kind) {
    case Kind::music: {
        const QPainterPath cover = ControlPainting::roundedShape(leading, L::kCoverRadius);
        // A missing image and a null one both fall back to the gradient.
        if (state_.artwork && !state_.artwork->isNull()) {
            const auto crop = L::aspectFillCrop(state_.artwork->width(), state_.artwork->height());
            painter.save();
            painter.setClipPath(cover);
            // The crop is in the image's own pixels and is scaled onto the cover's frame; the clip
            // path rounds its corners.
            painter.drawImage(leading, *state_.artwork, toQRect(crop));
            painter.restore();
        } else {
            QLinearGradient gradient(leading.topLeft(), leading.bottomRight());
            gradient.setColorAt(0, toQColor(palette.coverStart));
            gradient.setColorAt(1, toQColor(palette.coverEnd));
            painter.fillPath(cover, gradient);
        }
        break;
    }
    case Kind::focus:
        // Only the clock is drawn here, as the ring is a child widget that paints itself.
        if (layout.time) {
            painter.setFont(tavrinFont(this, L::kTimeStyle));
            painter.setPen(toQColor(palette.time));
            painter.drawText(toQRect(*layout.time), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             state_.time);
        }
        break;
    case Kind::idle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(palette.dot));
        // In this state the leading frame is the dot's own box.
        painter.drawEllipse(leading);
        break;
    }
}
