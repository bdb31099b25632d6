#include "Features/Monitor/Views/MonitorCPURing.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Monitor/ViewModels/MonitorRingsModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// The caption under the figure: the eyebrow's style and muted colour.
TavrinRGB captionColor(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.neutrals.textSecondary : theme.neutrals.textTertiary;
}

// A trimmed circle from `from` to `to` (fractions), clockwise from twelve o'clock.
void strokeArc(QPainter& painter, const QRectF& circle, double from, double to, const QColor& color,
               double lineWidth) {
    if (to <= from) {
        return;
    }
    QPen pen(color, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
    const int start = static_cast<int>(std::lround((90.0 - from * 360.0) * 16));
    const int span = -static_cast<int>(std::lround((to - from) * 360.0 * 16));
    painter.drawArc(circle, start, span);
}

// The centre: figure (or the measuring text) over the caption, 2 apart.
struct Centre final {
    QFont figureFont;
    QFont captionFont;
    QRectF figureRect;
    QRectF captionRect;
    QString figure;
    // Where the texts' letters can fall.
    QRectF bounds;
};

Centre centreLayout(const QRectF& circle, const QString& figure, bool hasReading, double scale) {
    const double lineWidth = MonitorRingsModel::cpuLineWidth;
    Centre centre;
    centre.figureFont =
        hasReading ? TavrinFont::font(TavrinTextStyle::metricOf(36, TavrinFontWeight::semibold), scale)
                   : TavrinFont::font(TavrinTextStyle::callout, scale);
    const double room = circle.width() - lineWidth;
    if (hasReading) {
        const double natural = QFontMetricsF(centre.figureFont).horizontalAdvance(figure);
        if (natural > room && natural > 0) {
            centre.figureFont.setPointSizeF(centre.figureFont.pointSizeF() * std::max(0.7, room / natural));
        }
    }
    centre.captionFont = TavrinFont::font(TavrinTextStyle::label, scale);
    const QFontMetricsF figureMetrics(centre.figureFont);
    const QFontMetricsF captionMetrics(centre.captionFont);
    const double total = figureMetrics.height() + 2 + captionMetrics.height();
    const double top = circle.center().y() - total / 2;
    centre.figureRect = QRectF(circle.left(), top, circle.width(), figureMetrics.height());
    centre.captionRect =
        QRectF(circle.left(), centre.figureRect.bottom() + 2, circle.width(), captionMetrics.height());
    centre.figure = figureMetrics.elidedText(figure, Qt::ElideRight, room);
    centre.bounds = QRectF(circle.center().x() - room / 2, top, room, total);
    return centre;
}

void paintCentre(QPainter& painter, const Centre& centre, const QColor& figureColor, const QString& caption,
                 const QColor& captionInk) {
    painter.setFont(centre.figureFont);
    painter.setPen(figureColor);
    painter.drawText(centre.figureRect, Qt::AlignCenter, centre.figure);
    painter.setFont(centre.captionFont);
    painter.setPen(captionInk);
    painter.drawText(centre.captionRect, Qt::AlignCenter, caption);
}

} // namespace

MonitorCPURing::MonitorCPURing(std::optional<double> system, std::optional<double> user, bool isHigh,
                               QWidget* parent, FrameClock* frames)
    : QWidget(parent), system_(system), user_(user), isHigh_(isHigh),
      ownClock_(frames != nullptr ? nullptr : std::make_unique<FrameClock>(this)),
      frameClock_(frames != nullptr ? *frames : *ownClock_),
      userArc_(frameClock_, MonitorRingsModel::cpuFractions(system, user).user),
      systemArc_(frameClock_, MonitorRingsModel::cpuFractions(system, user).system) {
    setAttribute(Qt::WA_TranslucentBackground);
    // A frame of the arcs changes only where their ends move.
    if (ownClock_) {
        ownClock_->setRepaint([this] { repaintArcs(); });
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    changed();
}

MonitorCPURing::~MonitorCPURing() = default;

void MonitorCPURing::setValues(std::optional<double> system, std::optional<double> user, bool isHigh) {
    if (system == system_ && user == user_ && isHigh == isHigh_) {
        return;
    }
    system_ = system;
    user_ = user;
    isHigh_ = isHigh;
    const auto arcs = MonitorRingsModel::cpuFractions(system_, user_);
    const auto curve = ViewTiming::reducesMotion()
                           ? std::nullopt
                           : std::optional<TavrinAnimationCurve>(TavrinMotion::standard());
    userArc_.moveTo(arcs.user, curve);
    systemArc_.moveTo(arcs.system, curve);
    if (!ownClock_ && isAnimating() && !arcFrames_.isActive()) {
        // A lent clock repaints nothing itself: each of its frames repaints
        // what moved of the arcs, the last one where they rest.
        arcFrames_ = frameClock_.subscribe([this](double) {
            repaintArcs();
            if (!isAnimating()) {
                arcFrames_.cancel();
            }
        });
    }
    changed();
}

void MonitorCPURing::changed() {
    // Formatted once per reading: the arcs' frames repaint the centre with it.
    centreText_ = QString::fromStdString(
        MonitorRingsModel::cpuCentreText(system_, user_, LocalizationManager::appLocale()));
    setAccessibleName(QString::fromStdString(
        MonitorRingsModel::cpuAccessibilityLabel(system_, user_, LocalizationManager::appLocale())));
    update();
}

QRectF MonitorCPURing::strokeCircle() const {
    const double lineWidth = MonitorRingsModel::cpuLineWidth;
    const double side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    return square.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
}

MonitorRingsModel::CPUFractions MonitorCPURing::shownArcs() const {
    return MonitorRingsModel::cpuShownArcs(userArc_.value(), systemArc_.value());
}

QRegion MonitorCPURing::arcChange(double leastShift) const {
    const QRectF circle = strokeCircle();
    QRegion change;
    for (const auto& box : MonitorRingsModel::cpuArcChange(
             {circle.x(), circle.y(), circle.width(), circle.height()}, MonitorRingsModel::cpuLineWidth,
             paintedArcs_, shownArcs(), leastShift)) {
        change += QRectF(box.x, box.y, box.width, box.height).toAlignedRect();
    }
    // Nothing is drawn outside the widget, and no paint reaches beyond it.
    return change & rect();
}

void MonitorCPURing::repaintArcs() {
    // While the arcs move, a frame that would shift them by less than half
    // a device pixel shows nothing new; the last frame draws where they rest.
    const QRegion change = arcChange(isAnimating() ? 0.5 / devicePixelRatioF() : 0);
    if (!change.isEmpty()) {
        update(change);
    }
}

QSize MonitorCPURing::sizeHint() const {
    return {176, 176};
}

void MonitorCPURing::paintEvent(QPaintEvent* event) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    const double lineWidth = MonitorRingsModel::cpuLineWidth;
    const QRectF circle = strokeCircle();
    const bool hasReading = user_.has_value();
    const QColor track = toQColor(theme.track());

    QPainter painter(this);
    // The track changes with the theme, never with the arcs' frames.
    track_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                CachedPicture::Key().add(track), [&](QPainter& base) {
                    base.setRenderHint(QPainter::Antialiasing);
                    QPen pen(track, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                    pen.setMiterLimit(10);
                    base.setPen(pen);
                    base.drawEllipse(circle);
                });

    // The arcs move only in a paint that reaches every place they change:
    // drawn anew in part, they would tear from the rest left on screen.
    const QRegion change = arcChange();
    if ((change - event->region()).isEmpty()) {
        paintedArcs_ = shownArcs();
    } else {
        update(change);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = toQColor(theme.accent());
    faint.setAlphaF(faint.alphaF() * 0.4F);
    strokeArc(painter, circle, paintedArcs_.user, paintedArcs_.total(), faint, lineWidth);
    strokeArc(painter, circle, 0, paintedArcs_.user, toQColor(theme.accent()), lineWidth);
    // A frame of the arcs stays on the stroke: the centre is laid out and
    // drawn only in a paint that reaches where its letters can fall.
    if (!event->region().intersects(centreReach(circle, hasReading, scale))) {
        return;
    }
    const QRect reach = centreReach(circle, hasReading, scale);
    const QString& figure = centreText_;
    const QString caption = QString::fromStdString(loc("perf.cpu"));
    const QColor figureColor = toQColor(MonitorRingsModel::cpuCentreColor(theme, hasReading, isHigh_));
    const QColor captionInk = toQColor(captionColor(theme));
    centre_.draw(painter, event->region(), reach.topLeft(), reach.size(), devicePixelRatioF(),
                 CachedPicture::Key()
                     .add(figure)
                     .add(caption)
                     .add(figureColor)
                     .add(captionInk)
                     .add(circle.x())
                     .add(circle.y())
                     .add(circle.width())
                     .add(scale)
                     .add(hasReading ? 1.0 : 0.0),
                 [&](QPainter& base) {
                     base.translate(-QPointF(reach.topLeft()));
                     base.setRenderHint(QPainter::Antialiasing);
                     base.setRenderHint(QPainter::TextAntialiasing);
                     paintCentre(base, centreLayout(circle, figure, hasReading, scale), figureColor, caption,
                                 captionInk);
                 });
}

QRect MonitorCPURing::centreReach(const QRectF& circle, bool hasReading, double scale) const {
    const std::array<double, 6> key{circle.x(),      circle.y(), circle.width(),
                                    circle.height(), scale,      hasReading ? 1.0 : 0.0};
    if (key != reachKey_) {
        // A figure too wide only shrinks: its full size bounds every one.
        reachKey_ = key;
        reach_ = centreLayout(circle, {}, hasReading, scale).bounds.toAlignedRect();
    }
    return reach_;
}
