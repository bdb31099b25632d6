/*
 * Shows one reading as a card and keeps it in step with the reading, the theme and the text scale.
 * The constructor builds the widgets once; apply() then writes what depends on those three, and
 * the constructor, setReading() and the environment callback all go through it. Only setReading()
 * lets the bar glide. The bar's current value lives in the animator, and a frame subscription
 * copies it to the bar until it arrives. The texts are fitted again after each apply() and each
 * resize, since both their length and the room count.
 */
#include "Features/Monitor/Views/MetricGaugeCardView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kSymbolSize = 10;
constexpr int kCardPadding = 10;
constexpr double kValueShrink = 0.8;
constexpr double kDetailShrink = 0.85;

// Works on a copy. Callers pass the full-size style each time, so repeated fits do not shrink the
// text further and further.
TavrinTextStyle scaled(TavrinTextStyle style, double factor) {
    style.size *= factor;
    return style;
}

// How far a one-line text must shrink to fit, down to `floor`.
double fitFactor(double natural, double room, double floor) {
    // A text 125 wide in a room of 100 gets 0.8; one 200 wide would need 0.5 and stops at `floor`.
    // The first test also keeps a zero width out of the division.
    if (!(natural > room) || room <= 0) {
        return natural > room ? floor : 1;
    }
    return std::clamp(room / natural, floor, 1.0);
}

} // namespace

MetricGaugeCardView::MetricGaugeCardView(const QString& icon, const QString& title, const QString& value,
                                         const QString& unit, const QString& detail, double percentage,
                                         MetricLevel level, QWidget* parent)
    : QWidget(parent), reading_{icon, title, value, unit, detail, percentage, level} {
    setObjectName(QStringLiteral("metricGaugeCard"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);

    // The row's widgets have no parent yet; Qt gives them one when addLayout() joins the row to
    // the column.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(5);
    symbol_ = new SymbolImage(icon);
    symbol_->setPointSize(kSymbolSize);
    caption_ = new TavrinEyebrow(title);
    caption_->setLineLimit(1);
    badge_ = new TavrinBadge({}, TavrinBadgeKind::neutral);
    header->addWidget(symbol_, 0, Qt::AlignVCenter);
    header->addWidget(caption_, 0, Qt::AlignVCenter);
    header->addSpacing(2);
    header->addStretch(1);
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    valueRow_ = new QWidget;
    auto* row = new QHBoxLayout(valueRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    value_ = new PlainTextBlock(value, TavrinTextStyle::metricLarge, {});
    value_->setLineLimit(1);
    row->addWidget(value_, 0, Qt::AlignBottom);
    // Takes the spare width, which keeps the value and its unit together on the left.
    row->addStretch(1);
    column->addWidget(valueRow_);

    detail_ = new PlainTextBlock(detail, TavrinTextStyle::callout, {});
    detail_->setLineLimit(1);
    column->addWidget(detail_);

    bar_ = new TavrinProgressBar(percentage / 100, 4, false);
    column->addWidget(bar_);
    // Starts at the first reading, so the bar does not run up from 0 when the card appears.
    barValue_ = std::make_unique<ControlAnimator>(frameClock_, percentage / 100, MetricGauge::kBarFrameRate);

    // A frame only moves the bar, which repaints itself; the card's texts
    // and surface are drawn again only when they change.
    frameClock_.setRepaint([] {});
    card_ = new TavrinCard(content, kCardPadding, 14, false, false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // A theme or text scale change during a glide ends it: apply(false) puts the bar on its target
    // at once.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            apply(false);
        }
    });
    apply(false);
}

// Defined here because the header only declares `ControlAnimator`, and the `unique_ptr` needs the
// full type to delete it.
MetricGaugeCardView::~MetricGaugeCardView() = default;

QSize MetricGaugeCardView::sizeHint() const {
    // The fixed width keeps long texts from asking for a wider card; they are fitted to the width
    // it gets.
    return {150, QWidget::sizeHint().height()};
}

void MetricGaugeCardView::setReading(const Reading& reading) {
    if (reading == reading_) {
        return;
    }
    reading_ = reading;
    apply(true);
}

void MetricGaugeCardView::apply(bool animates) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    symbol_->setSystemName(reading_.icon);
    symbol_->setColor(toQColor(theme.textSecondary()));
    caption_->setText(reading_.title);
    badge_->setText(QString::fromStdString(MetricGauge::badgeText(reading_.percentage)));
    badge_->setKind(MetricGauge::badgeKind(reading_.level));
    value_->setText(reading_.value);
    value_->setColor(theme.textPrimary());
    if (reading_.unit.isEmpty()) {
        // Deleting the widget also takes it out of the row's layout. The pointer must become null,
        // since fitTexts() and unitText() go by it.
        delete unit_;
        unit_ = nullptr;
    } else {
        if (unit_ == nullptr) {
            unit_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
            unit_->setLineLimit(1);
            // Position 1 lies between the value and the stretch; appended at the end, the unit
            // would be pushed to the right edge.
            static_cast<QHBoxLayout*>(valueRow_->layout())->insertWidget(1, unit_, 0, Qt::AlignBottom);
        }
        unit_->setText(reading_.unit);
        unit_->setColor(theme.textSecondary());
    }
    detail_->setText(reading_.detail);
    detail_->setColor(theme.textSecondary());
    bar_->setOverrideColor(toQColor(MetricGauge::levelColor(theme, reading_.level)));

    const double target = reading_.percentage / 100;
    // Noted before anything changes. A bar already moving is sent on to a new target however small
    // the difference; at rest, going from 40 to 40.5 percent on a bar 130 wide is 0.65 of a point
    // and is drawn at once.
    const bool moving = barFrames_.isActive();
    // A card not on screen yet shows its first reading as it is; so does a
    // bar at rest whose fill would move by less than a point.
    if (animates && isVisible() && barValue_->target() != target &&
        (moving || MetricGauge::barGlides(barValue_->value(), target, bar_->width()))) {
        barValue_->animateTo(target, TavrinMotion::standard(ViewTiming::reducesMotion()));
        // A move that gets a new target keeps its running subscription.
        if (!barFrames_.isActive()) {
            barFrames_ = frameClock_.subscribe(
                [this](double) {
                    // Read anew on each frame, because the target can change while this
                    // subscription runs.
                    const double to = barValue_->target();
                    if (!barValue_->isAnimating() ||
                        MetricGauge::barSettled(barValue_->value(), to, bar_->width())) {
                        // Lands exactly on the target; the line after the block still draws this
                        // last value.
                        barValue_->jumpTo(to);
                        barFrames_.cancel();
                    }
                    bar_->setValue(barValue_->value());
                },
                MetricGauge::kBarFrameRate);
        }
    } else if (!animates || !isVisible() || !moving) {
        // The case that skips both branches is a visible card in mid-glide whose percentage stayed
        // the same: its texts change and the glide goes on.
        barValue_->jumpTo(target);
        barFrames_.cancel();
    }
    bar_->setValue(barValue_->value());
    setAccessibleName(reading_.title + QLatin1Char(' ') +
                      QString::fromStdString(MetricGauge::badgeText(reading_.percentage)));
    setAccessibleDescription(reading_.value +
                             (reading_.unit.isEmpty() ? QString() : QLatin1Char(' ') + reading_.unit) +
                             QStringLiteral(", ") + reading_.detail);
    fitTexts();
}

void MetricGaugeCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTexts();
}

void MetricGaugeCardView::fitTexts() {
    // The card's own width less its padding: the inner rows are laid out
    // only after this runs.
    const int room = width() - 2 * kCardPadding;
    // Without room there is nothing to fit, and the styles stay as they are until a later resize.
    if (room <= 0) {
        return;
    }
    // Measured on a separate block at full size, because `value_` may already be shrunk. The probe
    // has no parent, so it is given this card's text scale by hand.
    PlainTextBlock probe(reading_.value, TavrinTextStyle::metricLarge, {});
    ViewEnvironment::setTextScale(&probe, ViewEnvironment::textScale(this));
    double natural = probe.naturalWidth();
    if (unit_ != nullptr) {
        PlainTextBlock unitProbe(reading_.unit, TavrinTextStyle::callout, {});
        ViewEnvironment::setTextScale(&unitProbe, ViewEnvironment::textScale(this));
        // The 3 is the value row's spacing and must change with it.
        natural += 3 + unitProbe.naturalWidth();
    }
    // Value and unit share one factor, so their sizes keep their proportion: 90 + 3 + 20 is 113,
    // which in a room of 100 gives about 0.88.
    const double valueFactor = fitFactor(natural, room, kValueShrink);
    value_->setTextStyle(scaled(TavrinTextStyle::metricLarge, valueFactor));
    if (unit_ != nullptr) {
        unit_->setTextStyle(scaled(TavrinTextStyle::callout, valueFactor));
    }
    // The detail has a row of its own and shrinks independently of the value.
    PlainTextBlock detailProbe(reading_.detail, TavrinTextStyle::callout, {});
    ViewEnvironment::setTextScale(&detailProbe, ViewEnvironment::textScale(this));
    detail_->setTextStyle(
        scaled(TavrinTextStyle::callout, fitFactor(detailProbe.naturalWidth(), room, kDetailShrink)));
}
