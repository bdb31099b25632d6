/*
 * Draws one step of the intro as a slim capsule that can be clicked. The dot keeps its own index,
 * and setStep() compares that with the step shown to choose one of three looks. paintFace() turns
 * the look into a colour, and a repaint is asked for only when the look changes.
 */
#include "Features/MainWindow/Views/HubIntroStepDot.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubIntroText.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// With step 1 shown, dot 0 is earlier, dot 1 current and dot 2 later.
HubIntroStepDot::Look HubIntroStepDot::look(int dot, int step) {
    if (dot == step) {
        return Look::current;
    }
    return dot < step ? Look::earlier : Look::later;
}

HubIntroStepDot::HubIntroStepDot(int dot, Action action, QWidget* parent)
    : TavrinButtonBase(Style::plain, HoverMotion::immediate, parent), dot_(dot) {
    setObjectName(QStringLiteral("introDot%1").arg(dot));
    setCheckable(true);
    setAction(std::move(action));
    setAccessibleName(QString::fromStdString(
        loc("hub.intro.stepLabel", HubIntroText::stepNumber(dot), HubIntroText::kStepCount)));
    setFixedSize(sizeHint());
}

void HubIntroStepDot::setStep(int step) {
    const Look next = look(dot_, step);
    // Comes before the early return, so the checked state is set on each call, even when the look
    // stays the same.
    setChecked(next == Look::current);
    if (next == look_) {
        return;
    }
    look_ = next;
    update();
}

QSize HubIntroStepDot::sizeHint() const {
    // Rounded up, so a fractional height never cuts into the padding above and below the capsule.
    return {static_cast<int>(kWidth), static_cast<int>(std::ceil(kHeight + 2 * kPadding))};
}

void HubIntroStepDot::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinTheme t = theme();
    TavrinRGB color = look_ == Look::later ? t.track() : t.accent();
    if (look_ == Look::earlier) {
        // Scales the accent's own alpha, so a passed step is a fainter form of the current one.
        color.alpha *= kEarlierOpacity;
    }
    // Centred in the taller bounds; half the height as corner radius makes its ends round.
    const QRectF capsule(bounds.left(), bounds.center().y() - kHeight / 2, bounds.width(), kHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawRoundedRect(capsule, kHeight / 2, kHeight / 2);
}

QPainterPath HubIntroStepDot::faceShape(const QRectF& bounds) const {
    QPainterPath path;
    // The full rectangle, padding included, not just the capsule that is drawn.
    path.addRect(bounds);
    return path;
}
