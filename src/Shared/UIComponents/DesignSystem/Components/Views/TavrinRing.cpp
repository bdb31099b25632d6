#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QConicalGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

TavrinRing::TavrinRing(double progress, Phase phase, std::optional<double> lineWidth, QWidget* parent)
    : QWidget(parent), progress_(progress), phase_(phase), lineWidth_(lineWidth) {
    installAccessibleInterface<TavrinRing, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            update(drawnRegion());
        }
    });
}

TavrinRing::~TavrinRing() = default;

void TavrinRing::setProgress(double progress) {
    // Two NaNs count as the same value, so handing one in again repaints nothing.
    const bool same = progress == progress_ || (std::isnan(progress) && std::isnan(progress_));
    if (same) {
        return;
    }
    progress_ = progress;
    // A change no one could see waits for the next one that shows (or any
    // other repaint), which then draws the latest value.
    if (!painted_ || !TavrinRingModel::looksTheSame(*painted_, progress_, ringGeometry().strokeDiameter,
                                                    devicePixelRatioF())) {
        update(drawnRegion());
    }
}

void TavrinRing::setPhase(Phase phase) {
    if (phase_ != phase) {
        phase_ = phase;
        update(drawnRegion());
    }
}

void TavrinRing::setLineWidth(std::optional<double> lineWidth) {
    if (lineWidth_ != lineWidth) {
        lineWidth_ = lineWidth;
        update(drawnRegion());
    }
}

QRegion TavrinRing::drawnRegion() const {
    const auto g = ringGeometry();
    // Track and arc (its round ends too) lie between these two circles,
    // with a pixel of antialiasing on either side.
    const double outer = g.strokeDiameter / 2 + g.lineWidth / 2 + 1;
    const double hole = g.strokeDiameter / 2 - g.lineWidth / 2 - 1;
    if (g.strokeDiameter <= 0 || g.lineWidth <= 0) {
        return {};
    }
    // Bands of rows, each the part of the band the ring crosses at its
    // left and right: a new arc then leaves what sits in the hole (a time,
    // a percentage) and the square's corners as they were drawn.
    constexpr int kRows = 8;
    QRegion drawn;
    const int top = static_cast<int>(std::floor(g.centerY - outer));
    const int bottom = static_cast<int>(std::ceil(g.centerY + outer));
    for (int y = top; y < bottom; y += kRows) {
        const double near = std::max({0.0, y - g.centerY, g.centerY - (y + kRows)});
        const double far = std::max(std::abs(y - g.centerY), std::abs(y + kRows - g.centerY));
        if (near >= outer) {
            continue;
        }
        const double reach = std::sqrt(outer * outer - near * near);
        const double inside = far < hole ? std::sqrt(hole * hole - far * far) : 0;
        const int left = static_cast<int>(std::floor(g.centerX - reach));
        const int right = static_cast<int>(std::ceil(g.centerX + reach));
        if (inside < 1) {
            drawn += QRect(left, y, right - left, kRows);
            continue;
        }
        const int innerLeft = static_cast<int>(std::ceil(g.centerX - inside));
        const int innerRight = static_cast<int>(std::floor(g.centerX + inside));
        drawn += QRect(left, y, innerLeft - left, kRows);
        drawn += QRect(innerRight, y, right - innerRight, kRows);
    }
    return drawn & rect();
}

TavrinRingModel::Geometry TavrinRing::ringGeometry() const {
    return TavrinRingModel::geometry(width(), height(), lineWidth_);
}

QSize TavrinRing::sizeHint() const {
    return {44, 44};
}

void TavrinRing::paintEvent(QPaintEvent* event) {
    const auto g = ringGeometry();
    if (g.strokeDiameter <= 0 || g.lineWidth <= 0) {
        return;
    }
    // A repaint of what lies in the hole (the time shown inside the ring)
    // has nothing of the ring to draw: not even the arc's round ends reach
    // in there, and the track and arc are costly to stroke for nothing.
    const double hole = g.strokeDiameter / 2 - g.lineWidth / 2 - 1;
    const auto inHole = [&](const QRect& rect) {
        const double dx = std::max(std::abs(rect.left() - g.centerX), std::abs(rect.right() + 1 - g.centerX));
        const double dy = std::max(std::abs(rect.top() - g.centerY), std::abs(rect.bottom() + 1 - g.centerY));
        return dx * dx + dy * dy < hole * hole;
    };
    if (hole > 0 && std::all_of(event->region().begin(), event->region().end(), inHole)) {
        return;
    }
    ++draws_;
    painted_ = progress_;
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    const QPointF centre(g.centerX, g.centerY);
    const QRectF circle(g.centerX - g.strokeDiameter / 2, g.centerY - g.strokeDiameter / 2, g.strokeDiameter,
                        g.strokeDiameter);

    const QColor trackColor = toQColor(theme.neutrals.track);
    track_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                CachedPicture::Key().add(trackColor).add(g.lineWidth), [&](QPainter& base) {
                    base.setRenderHint(QPainter::Antialiasing);
                    base.setBrush(Qt::NoBrush);
                    QPen track(trackColor, g.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                    track.setMiterLimit(10);
                    base.setPen(track);
                    base.drawEllipse(circle);
                });
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    const double trim = TavrinRingModel::trimEnd(progress_);
    if (trim <= 0) {
        return;
    }
    // The toolkit's conic gradient starts at three o'clock and runs counter-
    // clockwise; started at twelve, a stop a fraction t of the way clockwise
    // sits at 1 − t.
    const auto colors = TavrinRingModel::colors(theme, phase_);
    QConicalGradient gradient(centre, 90);
    QGradientStops stops;
    for (const auto& stop : TavrinRingModel::gradientStops(progress_)) {
        stops.push_back({1 - stop.position, toQColor(colors.first.blended(colors.second, stop.mix))});
    }
    std::reverse(stops.begin(), stops.end());
    gradient.setStops(stops);

    QPen arc(QBrush(gradient), g.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    arc.setMiterLimit(10);
    painter.setPen(arc);
    if (trim >= 1) {
        painter.drawEllipse(circle);
        return;
    }
    QPainterPath path;
    path.arcMoveTo(circle, 90);
    path.arcTo(circle, 90, -360 * trim);
    painter.drawPath(path);
}
