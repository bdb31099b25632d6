/*
 * Draws one share as a ring of fixed size, with its label shrunk to fit the middle. The caller
 * hands over the number and the words separately and nothing here checks that they agree. New
 * values and changes of the view environment both just ask for a repaint, and the paint reads the
 * theme afresh.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapShareRing.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr double kSide = 62;
constexpr double kLineWidth = 6;
constexpr double kMinimumArc = 0.01;
constexpr double kLabelInset = 8;
constexpr double kLabelMinimumScale = 0.7;

} // namespace

DiskMapShareRing::DiskMapShareRing(double share, QString label, QWidget* parent)
    : QWidget(parent), share_(share), label_(std::move(label)) {
    installAccessibleInterface<DiskMapShareRing, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(static_cast<int>(kSide), static_cast<int>(kSide));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

DiskMapShareRing::~DiskMapShareRing() = default;

void DiskMapShareRing::setValues(double share, QString label) {
    if (share == share_ && label == label_) {
        return;
    }
    share_ = share;
    label_ = std::move(label);
    update();
}

// Keeps the drawn part between 0.01 and 1 while share() still returns the raw value. A share of
// 0.002 gives 0.01, a sweep of 3.6 degrees; 1.3 gives one full turn.
double DiskMapShareRing::arc() const {
    return std::max(std::clamp(share_, 0.0, 1.0), kMinimumArc);
}

QSize DiskMapShareRing::sizeHint() const {
    return {static_cast<int>(kSide), static_cast<int>(kSide)};
}

void DiskMapShareRing::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the circle gives up one line width: 62 - 6 = 56, set 3
    // points in, and the stroke ends at the widget's edge.
    const double side = std::min(width(), height()) - kLineWidth;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);

    QPen track(toQColor(theme.track()), kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(track);
    painter.drawEllipse(circle);

    QPen accent(toQColor(theme.accent()), kLineWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(accent);
    // Qt measures angles in sixteenths of a degree, counter-clockwise from
    // three o'clock: start at twelve and sweep clockwise.
    painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(arc() * 360 * 16)));

    QFont font = tavrinFont(this, TavrinTextStyle::display(12));
    const QRectF room = rect().toRectF().adjusted(kLabelInset, 0, -kLabelInset, 0);
    const double natural = QFontMetricsF(font).horizontalAdvance(label_);
    // The label has 62 - 16 = 46 points. One 50 wide is scaled by 0.92; one 80 wide would need
    // 0.575 but stops at 0.7 and runs past the insets.
    if (natural > room.width() && natural > 0) {
        font.setPointSizeF(font.pointSizeF() * std::max(kLabelMinimumScale, room.width() / natural));
    }
    painter.setFont(font);
    painter.setPen(toQColor(theme.textPrimary()));
    painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, label_);
}
