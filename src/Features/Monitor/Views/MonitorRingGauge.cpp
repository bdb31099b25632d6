/*
 * Shows one measurement as a ring with a title, a figure and a detail line beside it, all inside a
 * card. Inputs flow through apply(), which sets the ring's fields, the texts, the colours and the
 * spoken name together. The figure's size is settled separately by fitFigure(), which runs after
 * each apply(), on a text scale change and whenever the figure label is resized. figureStyle_
 * links the two: apply() chooses the unshrunk style there and fitFigure() starts from it.
 */
#include "Features/Monitor/Views/MonitorRingGauge.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorRingsModel.h"
#include "Features/Monitor/Views/MonitorTextFit.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A figure too wide for its line shrinks this far, then is cut.
constexpr double kFigureMinimumScale = 0.75;

} // namespace

// Draws a cached full circle as the track and over it an arc for the reading. The fields are plain
// data with no setters, so whoever changes them must call update() for the change to show.
class MonitorRingGauge::Ring final : public QWidget {
    Q_OBJECT

public:
    explicit Ring(QWidget* parent) : QWidget(parent) {
        setFixedSize(static_cast<int>(MonitorRingsModel::gaugeRingSide),
                     static_cast<int>(MonitorRingsModel::gaugeRingSide));
        setAttribute(Qt::WA_TranslucentBackground);
    }

    double fraction = 0;
    bool isWarning = false;
    int trackPaintCount() const { return track_.paintCount(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        const double line = MonitorRingsModel::gaugeLineWidth;
        const QRectF circle = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        // The colour is part of the cache key below, so a new theme redraws the track while a new
        // reading does not.
        const QColor track = toQColor(theme.track());
        // The track stays while the arc follows the readings.
        track_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                    CachedPicture::Key().add(track), [&](QPainter& base) {
                        base.setRenderHint(QPainter::Antialiasing);
                        base.setPen(QPen(track, line, Qt::SolidLine, Qt::FlatCap));
                        base.drawEllipse(circle);
                    });
        // Skipping the arc at 0 keeps the round caps from leaving a mark at the top of an empty
        // ring.
        if (fraction > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPen arc(toQColor(MonitorRingsModel::gaugeArcColor(theme, isWarning)), line, Qt::SolidLine,
                     Qt::RoundCap);
            arc.setMiterLimit(10);
            painter.setPen(arc);
            // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. The
            // arc starts at 90 degrees, the top, and the negative span runs clockwise: 0.25 gives
            // -1440, a quarter turn that ends at three o'clock.
            painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
        }
    }

private:
    CachedPicture track_;
};

MonitorRingGauge::MonitorRingGauge(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    installAccessibleInterface<
        MonitorRingGauge,
        CombinedAccessible<MonitorRingGauge, &MonitorRingGauge::spokenLabel, QAccessible::StaticText>>();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    ring_ = new Ring(content);
    row->addWidget(ring_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    title_ = new TavrinEyebrow(inputs_.title, std::nullopt, content);
    figure_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    figure_->setLineLimit(1);
    // The layout decides the label's width, so the gauge watches its resizes to fit the figure
    // again.
    figure_->installEventFilter(this);
    detail_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    detail_->setLineLimit(1);
    // Equal stretches above and below keep the text lines centred as a group beside the ring, also
    // while the detail is hidden.
    texts->addStretch(1);
    texts->addWidget(title_);
    texts->addWidget(figure_);
    texts->addWidget(detail_);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(16, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            // apply() ends up fitting the figure as well, so a change of both theme and text scale
            // needs just this branch.
            apply();
        } else if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            fitFigure();
        }
    });
    apply();
}

MonitorRingGauge::~MonitorRingGauge() = default;

void MonitorRingGauge::setInputs(Inputs inputs) {
    if (inputs == inputs_) {
        return;
    }
    inputs_ = std::move(inputs);
    apply();
}

QString MonitorRingGauge::figureText() const {
    return figure_->text();
}

QString MonitorRingGauge::figureShownText() const {
    // The first line as laid out at the present width, which can be a cut form of figureText();
    // value(0) gives an empty string if there are no lines.
    return figure_->lines(figure_->width()).value(0);
}

double MonitorRingGauge::figureTextSize() const {
    // The size now in use, not the one in figureStyle_: a figure of 22 shrunk to the limit of 0.75
    // reports 16.5.
    return figure_->textStyle().size;
}

int MonitorRingGauge::figureWidth() const {
    return figure_->width();
}

bool MonitorRingGauge::showsDetail() const {
    return !detail_->isHidden();
}

QRect MonitorRingGauge::ringGeometry() const {
    // The ring sits several widgets deep in the card, so its origin is mapped into the gauge's own
    // coordinates.
    return QRect(ring_->mapTo(this, QPoint(0, 0)), ring_->size());
}

bool MonitorRingGauge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == figure_ && event->type() == QEvent::Resize) {
        fitFigure();
    }
    // Passes the resize on as well; the filter watches events and does not consume them.
    return QWidget::eventFilter(watched, event);
}

void MonitorRingGauge::fitFigure() {
    // Always starts from the full style and not from the label's current one, so a shrunk figure
    // can grow back when there is room.
    monitorFitText(figure_, figureStyle_, kFigureMinimumScale);
}

void MonitorRingGauge::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const bool measured = inputs_.value.has_value();
    ring_->fraction = MonitorRingsModel::gaugeFraction(inputs_.value);
    ring_->isWarning = inputs_.isWarning;
    ring_->update();
    title_->setText(inputs_.title);
    if (measured) {
        figure_->setText(inputs_.figure);
        // Stored here but not yet given to the label; the fitFigure() call after the branches does
        // that. Both branches must set it, or a first reading would keep the style of the
        // measuring text.
        figureStyle_ = TavrinTextStyle::metricOf(22, TavrinFontWeight::semibold);
        figure_->setColor(theme.textPrimary());
    } else {
        figure_->setText(QString::fromStdString(loc("hub.monitor.measuring")));
        figureStyle_ = TavrinTextStyle::callout;
        figure_->setColor(theme.textTertiary());
    }
    fitFigure();
    detail_->setText(inputs_.detail);
    detail_->setColor(MonitorRingsModel::gaugeDetailColor(theme, inputs_.isWarning));
    // Without a value the detail stays hidden even if the inputs carry one, and the spoken name
    // below leaves it out too.
    detail_->setVisible(measured);
    QStringList spoken{inputs_.title, figure_->text()};
    if (measured && !inputs_.detail.isEmpty()) {
        spoken << inputs_.detail;
    }
    // A measured gauge is read as "Memory, 42 %, 8 GB", for example; before the first value it is
    // the title followed by the measuring text.
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

#include "MonitorRingGauge.moc"
