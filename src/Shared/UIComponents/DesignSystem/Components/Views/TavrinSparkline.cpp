/*
 * Draws a series of values as a line over a filled area. The model scales the values and their
 * maximum to points in the widget's current size, and both shapes are built from those same
 * points, so they cannot drift apart. No points are kept between paints, so a resize needs no
 * handling of its own.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinSparklineModel.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace Model = TavrinSparklineModel;

namespace {

// Only a hint: the size policy lets the widget grow both ways, and the points follow the size it
// really gets.
constexpr int kPreferredWidth = 120;
constexpr int kPreferredHeight = 26;

} // namespace

TavrinSparkline::TavrinSparkline(std::vector<double> values, double maxValue, QString label, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), maxValue_(maxValue), label_(std::move(label)) {
    // One picture with a name and nothing inside it to visit.
    installAccessibleInterface<TavrinSparkline, CombinedAccessible<TavrinSparkline, &TavrinSparkline::label,
                                                                   QAccessible::Graphic>>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            update();
        }
    });
}

TavrinSparkline::~TavrinSparkline() = default;

// Replaces the whole series together with its maximum, so no paint ever scales new values by an
// old maximum.
void TavrinSparkline::setValues(std::vector<double> values, double maxValue) {
    values_ = std::move(values);
    maxValue_ = maxValue;
    update();
}

void TavrinSparkline::setLabel(const QString& label) {
    // Stored before the event is sent, since tools answer it by reading the name again. The label
    // is not drawn, so there is no repaint.
    label_ = label;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Worked out as in paintEvent, from the size at the time of the call, so the result is out of date
// after a resize or new values.
std::vector<QPointF> TavrinSparkline::linePoints() const {
    std::vector<QPointF> result;
    for (const auto& point :
         Model::points(values_, maxValue_, {static_cast<double>(width()), static_cast<double>(height())})) {
        result.emplace_back(point.x, point.y);
    }
    return result;
}

QSize TavrinSparkline::sizeHint() const {
    return {kPreferredWidth, kPreferredHeight};
}

void TavrinSparkline::paintEvent(QPaintEvent*) {
    const auto points =
        Model::points(values_, maxValue_, {static_cast<double>(width()), static_cast<double>(height())});
    // Without points nothing is drawn, and the reads of the first point below rely on this check.
    if (points.empty()) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath area;
    // The model takes the height as well, to close the shape below the line.
    const auto outline = Model::area(points, height());
    area.moveTo(outline.front().x, outline.front().y);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        area.lineTo(outline[i].x, outline[i].y);
    }
    area.closeSubpath();
    // Filled before the line is stroked, so that the line lies on top at its full width.
    painter.fillPath(area, toQColor(Model::fillColor(theme)));

    QPainterPath line;
    line.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        line.lineTo(points[i].x, points[i].y);
    }
    QPen pen(toQColor(Model::lineColor(theme)));
    pen.setWidthF(Model::kLineWidth);
    // Round caps and joins keep sharp peaks from ending in long spikes; the caps reach half the
    // line's width beyond the first and last points.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setMiterLimit(Model::kMiterLimit);
    painter.strokePath(line, pen);
}
