/*
 * Measures and paints a capsule with a title and an optional count, centred as one group. The on
 * state is the base button's checked flag, and look() turns it into colours and the title's text
 * style, so it affects the width as well. Setters therefore end in refresh() after storing their
 * value. sizeHint() and paintFace() use the same titleWidth() and countWidth(), which keeps the
 * drawn text within the size asked for.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

TavrinChip::TavrinChip(const QString& title, std::optional<std::int64_t> count, bool isOn, Action action,
                       QWidget* parent)
    : TavrinButtonBase(Style::plain, HoverMotion::immediate, parent), title_(title), count_(count) {
    // Checkable so assistive tools hear whether the filter is selected.
    setCheckable(true);
    // Must come after setCheckable(), as Qt ignores setChecked() on a button that is not
    // checkable, and before applyContent(), whose refresh should see the right title style.
    setChecked(isOn);
    setAction(std::move(action));
    applyContent();
}

void TavrinChip::setTitle(const QString& title) {
    title_ = title;
    applyContent();
}

void TavrinChip::setCount(std::optional<std::int64_t> count) {
    count_ = count;
    applyContent();
}

void TavrinChip::setOn(bool isOn) {
    // Works although nextCheckState() does nothing: that override only stops clicks from toggling
    // the chip.
    setChecked(isOn);
    // The strong title is wider: neighbours in a row make room.
    refresh();
}

TavrinChipLook TavrinChip::look() const {
    return TavrinChipStyle::look(theme(), isOn());
}

QString TavrinChip::countText() const {
    return QString::fromStdString(TavrinChipStyle::countText(count_));
}

void TavrinChip::applyContent() {
    const QString count = countText();
    // The button's text joins both parts, so a title "Open" with the count text "3" gives "Open
    // 3". paintFace() does not use it and draws the two parts separately, each in its own font.
    const QString label = count.isEmpty() ? title_ : title_ + QLatin1Char(' ') + count;
    setText(label);
    refresh();
}

QFont TavrinChip::titleFont() const {
    return tavrinFont(this, look().titleStyle);
}

QFont TavrinChip::countFont() const {
    return tavrinFont(this, TavrinChipStyle::countStyle);
}

double TavrinChip::titleWidth() const {
    return std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(title_));
}

std::optional<double> TavrinChip::countWidth() const {
    // Tests whether there is a count, not its value: a count of 0 is still measured, while no
    // count also leaves out the spacing.
    if (!count_) {
        return std::nullopt;
    }
    return std::ceil(QFontMetricsF(countFont()).horizontalAdvance(countText()));
}

QSize TavrinChip::sizeHint() const {
    return {static_cast<int>(std::ceil(TavrinChipStyle::width(titleWidth(), countWidth()))),
            static_cast<int>(TavrinChipStyle::height)};
}

QPainterPath TavrinChip::faceShape(const QRectF& bounds) const {
    // Half the height as radius makes both ends semicircles: a height of 24 gives 12.
    return ControlPainting::roundedShape(bounds, bounds.height() / 2);
}

void TavrinChip::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinChipLook colors = look();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawPath(faceShape(bounds));
    if (colors.border) {
        ControlPainting::strokeInside(painter, bounds, bounds.height() / 2, TavrinChipStyle::borderWidth,
                                      toQColor(*colors.border));
    }

    const double title = titleWidth();
    const auto count = countWidth();
    // For example, a title of 40, a spacing of 4 and a count of 12 make 56. In bounds 100 wide the
    // text then starts at 50 - 28 = 22.
    const double content = title + (count ? TavrinChipStyle::spacing + *count : 0);
    double x = bounds.center().x() - content / 2;
    const QColor ink = toQColor(colors.text);
    painter.setPen(ink);
    painter.setFont(titleFont());
    // One unit wider than measured, so a small difference in text width does not clip the end. The
    // step to the count uses the bare width.
    painter.drawText(QRectF(x, bounds.top(), title + 1, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     title_);
    if (count) {
        x += title + TavrinChipStyle::spacing;
        // Multiplied rather than set, so an opacity the caller has already put on the painter
        // still applies. restore() undoes it.
        painter.setOpacity(painter.opacity() * TavrinChipStyle::countOpacity);
        painter.setFont(countFont());
        painter.drawText(QRectF(x, bounds.top(), *count + 1, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, countText());
    }
    painter.restore();
}
