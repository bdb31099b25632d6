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
#include <QPainter>
#include <QPainterPath>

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

} // namespace

MonitorCPURing::MonitorCPURing(std::optional<double> system, std::optional<double> user, bool isHigh,
                               QWidget* parent)
    : QWidget(parent), system_(system), user_(user), isHigh_(isHigh), frameClock_(this),
      userArc_(frameClock_, MonitorRingsModel::cpuFractions(system, user).user),
      systemArc_(frameClock_, MonitorRingsModel::cpuFractions(system, user).system) {
    setAttribute(Qt::WA_TranslucentBackground);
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
    changed();
}

QString MonitorCPURing::centreText() const {
    return QString::fromStdString(
        MonitorRingsModel::cpuCentreText(system_, user_, LocalizationManager::appLocale()));
}

void MonitorCPURing::changed() {
    setAccessibleName(QString::fromStdString(
        MonitorRingsModel::cpuAccessibilityLabel(system_, user_, LocalizationManager::appLocale())));
    update();
}

QSize MonitorCPURing::sizeHint() const {
    return {176, 176};
}

void MonitorCPURing::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const double lineWidth = MonitorRingsModel::cpuLineWidth;
    const double side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    const QRectF circle = square.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);

    QPen track(toQColor(theme.track()), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    track.setMiterLimit(10);
    painter.setPen(track);
    painter.drawEllipse(circle);

    // The system arc follows the user arc, and together they never overrun the circle.
    const double userArc = std::clamp(userArc_.value(), 0.0, 1.0);
    const double systemArc = std::clamp(systemArc_.value(), 0.0, 1.0 - userArc);
    QColor faint = toQColor(theme.accent());
    faint.setAlphaF(faint.alphaF() * 0.4F);
    strokeArc(painter, circle, userArc, userArc + systemArc, faint, lineWidth);
    strokeArc(painter, circle, 0, userArc, toQColor(theme.accent()), lineWidth);

    // The centre: figure (or the measuring text) over the caption, 2 apart.
    const bool hasReading = user_.has_value();
    QFont figureFont =
        hasReading ? TavrinFont::font(TavrinTextStyle::metricOf(36, TavrinFontWeight::semibold), scale)
                   : TavrinFont::font(TavrinTextStyle::callout, scale);
    const QString figure = centreText();
    const double room = circle.width() - lineWidth;
    if (hasReading) {
        const double natural = QFontMetricsF(figureFont).horizontalAdvance(figure);
        if (natural > room && natural > 0) {
            figureFont.setPointSizeF(figureFont.pointSizeF() * std::max(0.7, room / natural));
        }
    }
    const QFont captionFont = TavrinFont::font(TavrinTextStyle::label, scale);
    const QFontMetricsF figureMetrics(figureFont);
    const QFontMetricsF captionMetrics(captionFont);
    const double total = figureMetrics.height() + 2 + captionMetrics.height();
    const double top = circle.center().y() - total / 2;
    const QRectF figureRect(circle.left(), top, circle.width(), figureMetrics.height());
    const QRectF captionRect(circle.left(), figureRect.bottom() + 2, circle.width(), captionMetrics.height());

    painter.setFont(figureFont);
    painter.setPen(toQColor(MonitorRingsModel::cpuCentreColor(theme, hasReading, isHigh_)));
    painter.drawText(figureRect, Qt::AlignCenter, figureMetrics.elidedText(figure, Qt::ElideRight, room));
    painter.setFont(captionFont);
    painter.setPen(toQColor(captionColor(theme)));
    painter.drawText(captionRect, Qt::AlignCenter, QString::fromStdString(loc("perf.cpu")));
}
