/*
 * Draws a checkable label button by hand, with the checked state deciding fill, label colour and
 * tool tip text. setActive sets that state, then renews the tool tip and asks for a repaint.
 * Changes of the view environment ask only for a repaint, as theme and font are read anew in
 * paintEvent.
 */
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroPresetButton.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

constexpr TavrinTextStyle kLabelStyle{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
constexpr int kHeight = 20;
constexpr double kRadius = 6;
constexpr double kShadowBlur = 1.5;
constexpr double kShadowOffset = 0.5;
constexpr double kLightShadowOpacity = 0.15;

} // namespace

ZodizPomodoroPresetButton::ZodizPomodoroPresetButton(int workMinutes, int breakMinutes, QWidget* parent)
    : QAbstractButton(parent), work_(workMinutes), break_(breakMinutes) {
    // setChecked has no effect on a button that is not checkable, so setActive depends on this.
    setCheckable(true);
    // A click leaves the keyboard focus where it is, and Tab skips the button.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setText(QString::fromStdString(loc("focus.zodiz.preset", workMinutes, breakMinutes)));
    setAccessibleName(text());
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    applyTexts();
}

ZodizPomodoroPresetButton::~ZodizPomodoroPresetButton() = default;

void ZodizPomodoroPresetButton::setActive(bool active) {
    // The row decides: a click never toggles the mark by itself.
    setChecked(active);
    // Comes after setChecked, since the help text is picked by isChecked().
    applyTexts();
    update();
}

void ZodizPomodoroPresetButton::applyTexts() {
    const std::string help =
        isChecked() ? loc("pomodoro.presetHelpActive") : loc("pomodoro.presetHelpInactive", work_, break_);
    setToolTip(plainToolTip(QString::fromStdString(help)));
}

QColor ZodizPomodoroPresetButton::labelColor() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    return toQColor(isChecked() ? theme.textPrimary() : theme.textSecondary());
}

QSize ZodizPomodoroPresetButton::sizeHint() const {
    const QFontMetricsF metrics(tavrinFont(this, kLabelStyle));
    // Rounds up so that no part of a pixel is cut, then adds 4 on each side of the centred label:
    // 31.2 gives 32 + 8 = 40.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 8, kHeight};
}

// The width may shrink to nothing in a tight row, while the height stays at 20.
QSize ZodizPomodoroPresetButton::minimumSizeHint() const {
    return {0, kHeight};
}

void ZodizPomodoroPresetButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const QRectF bounds(rect());
    if (isChecked()) {
        if (theme.appearance == TavrinAppearance::light) {
            // Shadow first, then fill, then label, each painted over the one before. The alpha is
            // 255 * 0.15 = 38.25, rounded to 38.
            ControlPainting::softShadow(painter, bounds, kRadius,
                                        QColor(0, 0, 0, std::lround(255 * kLightShadowOpacity)), kShadowBlur,
                                        kShadowOffset);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.controlOn()));
        painter.drawPath(ControlPainting::roundedShape(bounds, kRadius));
    }
    painter.setFont(tavrinFont(this, kLabelStyle));
    painter.setPen(labelColor());
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
}
