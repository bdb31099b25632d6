/*
 * Shows progress and phase on a child ring. Progress goes through the glide, whose callback writes
 * each value to the ring, while the phase is applied directly together with the title texts.
 */
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroIconView.h"

#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <cmath>

namespace Rules = CompactPomodoroRules;

// Members are built in their declared order: the ring exists before the glide whose callback uses
// it, and the frame clock before the glide that takes it.
CompactPomodoroIconView::CompactPomodoroIconView(double progressRatio, PomodoroState currentState,
                                                 QWidget* parent)
    : QWidget(parent), state_(currentState),
      ring_(new TavrinRing(0, Rules::ringPhase(currentState), Rules::kRingLineWidth, this)),
      frameClock_(this), glide_(frameClock_, Rules::kRingGlideSeconds,
                                CompactPomodoroRules::ringSmallestStep(devicePixelRatioF()),
                                [this](double v) { ring_->setProgress(v); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const auto side = static_cast<int>(Rules::kRingSide);
    const auto margin = static_cast<int>(Rules::kRingMargin);
    // The margin counts twice, above and below: 14 + 2 * 2 gives the height of 18.
    setFixedSize(side, side + 2 * margin);
    ring_->setGeometry(0, margin, side, side);
    // The first value is set by a jump, later ones by a glide. NaN counts as 0, so it never
    // reaches the arc.
    glide_.jumpTo(std::isnan(progressRatio) ? 0 : progressRatio);
    applyState();
}

CompactPomodoroIconView::~CompactPomodoroIconView() = default;

void CompactPomodoroIconView::setValues(double progressRatio, PomodoroState currentState) {
    glide_.glideTo(std::isnan(progressRatio) ? 0 : progressRatio);
    // Progress may change far more often than the phase, so colour and texts are touched only for
    // a new state.
    if (!(currentState == state_)) {
        state_ = currentState;
        applyState();
    }
}

void CompactPomodoroIconView::applyState() {
    ring_->setPhase(Rules::ringPhase(state_));
    const QString title = QString::fromStdString(state_.localizedTitle());
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
}

QSize CompactPomodoroIconView::sizeHint() const {
    return {static_cast<int>(Rules::kRingSide), static_cast<int>(Rules::kRingSide + 2 * Rules::kRingMargin)};
}
