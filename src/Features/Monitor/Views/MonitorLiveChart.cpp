/*
 * Keeps one trace and a hover position, and turns them into a configuration for the layers and a
 * placed hover line and tooltip. A new trace, a theme or text scale change and a reduced motion
 * change run through configure(), which hands the layers a complete configuration and ends in
 * placeHover(). Pointer, leave and hide events change hoverX_ through setHoverX(), which also ends
 * there. The hovered sample is never stored: it is looked up from hoverX_, the trace, the width
 * and the clock whenever it is needed.
 */
#include "Features/Monitor/Views/MonitorLiveChart.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/Views/MonitorChartLayers.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr TavrinTextStyle kTooltipStyle{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
constexpr int kTooltipRise = 30;

// Writes a colour as style sheet text, for example "rgba(255, 128, 0, 0.500)" for half-transparent
// orange. QString::number uses a decimal point in every locale, which the style sheet syntax
// needs.
QString rgba(const TavrinRGB& color) {
    const QColor c = toQColor(color);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

} // namespace

MonitorLiveChart::MonitorLiveChart(MonitorTrace trace, Style style, std::optional<double> ceiling,
                                   double interval, std::string label, Describe describe, QWidget* parent)
    : QWidget(parent), trace_(std::move(trace)), style_(style), ceiling_(ceiling), interval_(interval),
      label_(std::move(label)), describe_(std::move(describe)) {
    setObjectName(QStringLiteral("monitorLiveChart"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setAccessibleName(QString::fromStdString(label_));

    layers_ = new MonitorChartLayers(this);
    hoverLine_ = new QWidget(this);
    hoverLine_->setObjectName(QStringLiteral("monitorChartHoverLine"));
    // The line appears right under the pointer; letting mouse events through keeps the moves
    // coming to the chart.
    hoverLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The line has no paint code: it is the filled background of a one pixel wide widget, coloured
    // by placeHover() through the palette's Window role.
    hoverLine_->setAutoFillBackground(true);
    hoverLine_->hide();

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            configure();
            update();
        }
    });
    motion_ = ViewTiming::subscribeReducesMotionChanges([this] { configure(); });
    // Comes last because configure() uses both layers_ and, through placeHover(), hoverLine_.
    configure();
}

MonitorLiveChart::~MonitorLiveChart() {
    // The tooltip is normally a child of the window, so it would outlive the chart. If the window
    // has already deleted it, the QPointer is null and the delete does nothing.
    delete tooltip_.data();
}

void MonitorLiveChart::setTrace(MonitorTrace trace) {
    if (trace == trace_) {
        return;
    }
    trace_ = std::move(trace);
    configure();
}

double MonitorLiveChart::maxValue() const {
    return ceiling_ ? *ceiling_ : targetScale(trace_, style_);
}

bool MonitorLiveChart::reducesMotion() const {
    return ViewTiming::reducesMotion();
}

QSize MonitorLiveChart::sizeHint() const {
    return {248, 120};
}

void MonitorLiveChart::configure() {
    const bool reduce = reducesMotion();
    // The delay grows with the sampling interval: at one sample every 2 s it is 3 s. Under reduced
    // motion it is 0 and animation is off.
    layers_->setConfiguration({
        .trace = trace_,
        .style = style_,
        .maxValue = maxValue(),
        .delay = reduce ? 0 : 1.5 * interval_,
        .animated = !reduce,
        .palette = MonitorChartPalette(ViewEnvironment::theme(this)),
    });
    const auto latest = trace_.latest();
    // Falls back to the measuring text while the trace has no latest sample, or when no describe
    // function was given.
    setAccessibleDescription(
        QString::fromStdString(latest && describe_ ? describe_(*latest) : loc("hub.monitor.measuring")));
    // The same x may now stand for another sample, and the theme colours may have changed, so a
    // shown hover is placed again.
    placeHover();
}

std::optional<MonitorTrace::Sample> MonitorLiveChart::hoveredSample() const {
    if (!hoverX_) {
        return std::nullopt;
    }
    return MonitorChartModel::sample(trace_, *hoverX_, width(), interval_, ViewTiming::clock().now(),
                                     reducesMotion());
}

// Reads the clock at the time of the call. The label itself takes this text only when placeHover()
// runs, so its age does not tick on its own.
QString MonitorLiveChart::tooltipText() const {
    const auto sample = hoveredSample();
    if (!sample) {
        return {};
    }
    const std::string description = describe_ ? describe_(*sample) : std::string();
    return QString::fromStdString(description + " \u00B7 " + ago(ViewTiming::clock().now() - sample->date));
}

void MonitorLiveChart::setHoverX(std::optional<double> x) {
    hoverX_ = x;
    placeHover();
}

void MonitorLiveChart::placeHover() {
    const auto sample = hoveredSample();
    if (!sample) {
        hoverLine_->hide();
        if (tooltip_) {
            tooltip_->hide();
        }
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    TavrinRGB lineColor = theme.brandColors.accent;
    lineColor.alpha *= 0.7;
    QPalette linePalette = hoverLine_->palette();
    linePalette.setColor(QPalette::Window, toQColor(lineColor));
    hoverLine_->setPalette(linePalette);
    // hoverX_ can be dereferenced from here on, because hoveredSample() returns nothing without
    // it. A position of 57.6 puts the line at 58.
    hoverLine_->setGeometry(static_cast<int>(std::lround(*hoverX_)), 0, 1, height());
    hoverLine_->show();
    hoverLine_->raise();

    QWidget* host = window();
    // Builds the label on the first hover, after its window has deleted it, and when the chart now
    // sits in another window; otherwise the same label is reused.
    if (!tooltip_ || tooltip_->parentWidget() != host) {
        delete tooltip_.data();
        tooltip_ = new QLabel(host);
        tooltip_->setObjectName(QStringLiteral("monitorChartTooltip"));
        tooltip_->setTextFormat(Qt::PlainText);
        tooltip_->setAttribute(Qt::WA_TransparentForMouseEvents);
        tooltip_->setWordWrap(false);
        auto* shadow = new QGraphicsDropShadowEffect(tooltip_);
        shadow->setOffset(0, 2);
        tooltip_->setGraphicsEffect(shadow);
    }
    // Set at each placement so that a reused label follows the theme: black at 31 of 255, about 12
    // %, on light themes and 89, about 35 %, on dark ones.
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(tooltip_->graphicsEffect())) {
        shadow->setBlurRadius(12);
        shadow->setColor(QColor(0, 0, 0, theme.isLight() ? 31 : 89));
    }
    tooltip_->setFont(tavrinFont(this, kTooltipStyle));
    tooltip_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 6px; padding: 3px 7px; }")
            .arg(rgba(theme.neutrals.textPrimary), rgba(theme.neutrals.cardRaised), rgba(theme.hairline())));
    tooltip_->setText(tooltipText());
    // Needs the font, style sheet and text set above, and must precede the next line, which reads
    // the resulting width to place the label.
    tooltip_->adjustSize();
    const double left = MonitorChartModel::tooltipLeft(*hoverX_, tooltip_->width(), width());
    // A chart that is itself the window has no room above it, so the tooltip stays at its top
    // edge. Otherwise its top lies kTooltipRise above the chart's: a chart at y 200 in the window
    // gets its tooltip at 170.
    if (host == this) {
        tooltip_->move(static_cast<int>(std::lround(left)), 0);
    } else {
        tooltip_->move(mapTo(host, QPoint(static_cast<int>(std::lround(left)), -kTooltipRise)));
    }
    tooltip_->show();
    tooltip_->raise();
}

void MonitorLiveChart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor hairline = toQColor(ViewEnvironment::theme(this).hairline());
    // The guides stand still while the curves glide over them.
    guides_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                 CachedPicture::Key().add(hairline), [this, &hairline](QPainter& guides) {
                     QPen pen(hairline, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
                     // Dash lengths count in pen widths; with a pen of width 1 they are 2 on and 4
                     // off.
                     pen.setDashPattern({2, 4});
                     pen.setMiterLimit(10);
                     guides.setPen(pen);
                     for (const double y : MonitorChartModel::guideYs(height())) {
                         guides.drawLine(QPointF(0, y), QPointF(width(), y));
                     }
                 });
}

void MonitorLiveChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layers_->setGeometry(rect());
    // The line's height and the sample under a given x both depend on the chart's size.
    placeHover();
}

void MonitorLiveChart::mouseMoveEvent(QMouseEvent* event) {
    setHoverX(event->position().x());
    // The base handler ignores the event, which lets it travel on to the parent widget.
    QWidget::mouseMoveEvent(event);
}

void MonitorLiveChart::leaveEvent(QEvent* event) {
    setHoverX(std::nullopt);
    QWidget::leaveEvent(event);
}

void MonitorLiveChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The new parent may belong to another window, and placeHover() then rebuilds the tooltip
    // there. Without a tooltip there is nothing to move.
    if (event->type() == QEvent::ParentChange && tooltip_) {
        placeHover();
    }
}

void MonitorLiveChart::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A chart that goes away under the pointer hears no leave: its tooltip
    // lives on the window and would stay behind.
    setHoverX(std::nullopt);
}
