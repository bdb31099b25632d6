/*
 * Draws a spinner whose position follows from the time passed since it was shown. Showing it notes
 * the start time and subscribes to the frame clock, hiding it cancels, and painting hands the
 * elapsed time to the button row's shared drawing code.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>

namespace {

// Share of the widget's side that is drawn on: a side of 20, say, gives spokes across 14.
constexpr double kSpokeScale = 0.7;
// One spoke a step, twelve to a turn each second.
constexpr double kRate = 12;

} // namespace

UninstallerSpinner::UninstallerSpinner(QWidget* parent) : QWidget(parent), clock_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    const int side = static_cast<int>(UninstallerScreenLayout::kSpinnerSide);
    setFixedSize(side, side);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

UninstallerSpinner::~UninstallerSpinner() = default;

QSize UninstallerSpinner::sizeHint() const {
    return size();
}

void UninstallerSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A repeated show event while already turning keeps the old start time, so the spokes don't
    // jump back.
    if (!spinning_.isActive()) {
        start_ = clock_.now();
        // The callback is empty because paintEvent reads the clock itself; the subscription is
        // what asks for frames.
        spinning_ = clock_.subscribe([](double) {}, kRate);
    }
}

void UninstallerSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spinning_.cancel();
}

void UninstallerSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TavrinButtonRow::paintSpinner(
        painter, QRectF(rect()).center(), UninstallerScreenLayout::kSpinnerSide * kSpokeScale,
        toQColor(ViewEnvironment::theme(this).textSecondary()), clock_.now() - start_);
}
