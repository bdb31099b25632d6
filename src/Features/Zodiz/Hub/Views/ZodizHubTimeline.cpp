/*
 * Keeps a bar, two time texts and an accessible name in step with one clock and a duration fixed
 * at construction. Every write to them goes through refresh, which runs once when the line is
 * built, on clock changes and when the line becomes shown. Colours take a separate path,
 * applyTheme, because they depend on the view environment and not on the position.
 */
#include "Features/Zodiz/Hub/Views/ZodizHubTimeline.h"

#include "Features/Zodiz/Hub/ZodizHubClock.h"
#include "Features/Zodiz/Hub/ZodizHubRules.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Features/Zodiz/Music/Services/TimelineVisibilityGuard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ZodizHubTimeline::ZodizHubTimeline(AudioMediaServiceProtocol& audio, PlaybackClock& clock, double duration,
                                   double spacing, QWidget* parent)
    : QWidget(parent), audio_(audio), clock_(clock), duration_(duration),
      bar_(new TavrinProgressBar(0, 4, false, std::nullopt, this)),
      elapsed_(new PlainTextBlock({}, TavrinTextStyle::metric, {}, this)),
      total_(new PlainTextBlock({}, TavrinTextStyle::metric, {}, this)) {
    // Read as its position sentence; the bar and the two times are not
    // reached on their own.
    installAccessibleInterface<
        ZodizHubTimeline,
        CombinedAccessible<ZodizHubTimeline, &ZodizHubTimeline::spokenLabel, QAccessible::StaticText>>();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Layout spacing is a whole number, so a fractional gap is rounded: 4.6 becomes 5.
    column->setSpacing(static_cast<int>(std::lround(spacing)));
    column->addWidget(bar_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(elapsed_);
    row->addStretch(1);
    row->addWidget(total_);
    column->addLayout(row);

    time_ = clock_.currentTime().subscribeChanges([this](const double&) { refresh(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
    refresh();
}

ZodizHubTimeline::~ZodizHubTimeline() = default;

double ZodizHubTimeline::fraction() const {
    return ZodizHubRules::timelineFraction(clock_.currentTime().get(), duration_);
}

QString ZodizHubTimeline::elapsedText() const {
    return elapsed_->text();
}

QString ZodizHubTimeline::totalText() const {
    return total_->text();
}

// Returns what refresh last stored as the accessible name, so the sentence is as current as the
// last refresh.
QString ZodizHubTimeline::spokenLabel() const {
    return accessibleName();
}

void ZodizHubTimeline::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A second show event without a hide in between finds the guard in place, so the line is
    // counted only once.
    if (visible_ == nullptr) {
        visible_ = std::make_unique<TimelineVisibilityGuard>(audio_);
        // The service ticked the clock on appearing; show that position now.
        refresh();
    }
}

void ZodizHubTimeline::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Giving up the guard also lets the next show event take a new one and refresh again.
    visible_.reset();
}

void ZodizHubTimeline::refresh() {
    const double now = clock_.currentTime().get();
    bar_->setValue(fraction());
    elapsed_->setText(qText(ZodizHubClock::text(now)));
    total_->setText(qText(ZodizHubClock::text(duration_)));
    setAccessibleName(qText(ZodizHubRules::timelineAccessibilityLabel(now, duration_)));
}

// The text blocks are handed a colour, not the theme, so this has to run again after a theme
// change.
void ZodizHubTimeline::applyTheme() {
    const TavrinRGB ink = ViewEnvironment::theme(this).textTertiary();
    elapsed_->setColor(ink);
    total_->setColor(ink);
}
