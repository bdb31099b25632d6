/*
 * Follows the core's cleanup progress and passes it to a child ring, gliding from one value to the
 * next. follow() tells three cases apart: no progress hides the ring, the first progress places
 * the arc at once, and a later different one starts a glide. glide_ is built on frameClock_ and
 * writes each step straight into ring_.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupRingObserver.h"

#include "Core/Modules/TavrinContext.h"
#include "Features/ZodizOverlay/ViewModels/ZodizCleanupIndicatorRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"

#include <cmath>

namespace Rules = ZodizCleanupIndicatorRules;

ZodizCleanupRingObserver::ZodizCleanupRingObserver(TavrinContext& context, QWidget* parent)
    : QWidget(parent), ring_(new TavrinRing(0, TavrinRing::Phase::work, Rules::kRingLineWidth, this)),
      frameClock_(this),
      glide_(frameClock_, Rules::kRingGlideSeconds, Rules::ringSmallestStep(devicePixelRatioF()),
             [this](double v) { ring_->setProgress(v); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const auto side = static_cast<int>(Rules::kRingSide);
    const auto margin = static_cast<int>(Rules::kRingMargin);
    // Set in by the margin at the top; sizeHint() counts the same margin twice, so it is left free
    // below too.
    ring_->setGeometry(0, margin, side, side);
    ring_->hide();
    subscription_ = context.cleanupProgress.subscribe([this](const std::optional<double>& p) { follow(p); });
}

ZodizCleanupRingObserver::~ZodizCleanupRingObserver() = default;

void ZodizCleanupRingObserver::follow(const std::optional<double>& progress) {
    // NaN never equals itself, so without the second test a repeated NaN would count as a new
    // value and start the glide again.
    const bool same =
        progress == progress_ || (progress && progress_ && std::isnan(*progress) && std::isnan(*progress_));
    // Read before progress_ is overwritten on the next line, as it tells an appearing ring from a
    // moving one.
    const bool wasShown = progress_.has_value();
    progress_ = progress;
    if (!progress) {
        setAccessibleName({});
        ring_->hide();
        updateGeometry();
        return;
    }
    setAccessibleName(QString::fromStdString(Rules::ringLabel(*progress)));
    const double arc = Rules::ringProgress(*progress);
    if (!wasShown) {
        // A ring that appears starts where the cleanup stands.
        glide_.jumpTo(arc);
        ring_->show();
        updateGeometry();
    } else if (!same) {
        glide_.glideTo(arc);
    }
}

QSize ZodizCleanupRingObserver::sizeHint() const {
    if (!progress_) {
        return {0, 0};
    }
    return {static_cast<int>(Rules::kRingSide), static_cast<int>(Rules::kRingSide + 2 * Rules::kRingMargin)};
}
