/*
 * Paints the swatch itself in a strip kept clear at the left edge, while the title and value are
 * child text blocks placed by a layout. The row does not subscribe to the theme: whoever owns it
 * must call applyTheme after a change, which recolours the texts and asks for a repaint of the
 * swatch.
 */
#include "Features/Cleaner/Views/CleanerLegendRow.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kRowSpacing = 8;
constexpr int kMinimumGap = 8;
constexpr int kSwatchSide = 8;
// The used arc's colour on the ring.
constexpr double kUsedOpacity = 0.55;

const QString kDash = QStringLiteral("\u2014");

using LegendAccessible =
    CombinedAccessible<CleanerLegendRow, &CleanerLegendRow::label, QAccessible::StaticText>;

} // namespace

CleanerLegendRow::CleanerLegendRow(Swatch swatch, const QString& title, const TavrinTextStyle& titleStyle,
                                   const TavrinTextStyle& valueStyle, QWidget* parent)
    : QWidget(parent), swatch_(swatch) {
    installAccessibleInterface<CleanerLegendRow, LegendAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    // Keeps 8 + 8 = 16 pixels free: the swatch is painted from 0 to 8 and the title starts at 16.
    // The layout knows nothing of the swatch, so without this margin the title would cover it.
    row->setContentsMargins(kSwatchSide + kRowSpacing, 0, 0, 0);
    row->setSpacing(kRowSpacing);
    title_ = new PlainTextBlock(title, titleStyle, {}, this);
    title_->setLineLimit(1);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addSpacing(kMinimumGap);
    row->addStretch(1);
    value_ = new PlainTextBlock(kDash, valueStyle, {}, this);
    value_->setLineLimit(1);
    // Tells the layout not to stretch or squeeze the value, so the gap and the title absorb
    // changes in width.
    value_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(value_, 0, Qt::AlignVCenter);
    applyTheme();
}

CleanerLegendRow::~CleanerLegendRow() = default;

// Only a missing value shows the dash; an empty string is shown as empty. Leaving out isAccent
// means false, so such a call also takes back an accent set earlier.
void CleanerLegendRow::setValue(const std::optional<std::string>& value, bool isAccent) {
    value_->setText(value ? QString::fromStdString(*value) : kDash);
    if (isAccent != isAccent_) {
        isAccent_ = isAccent;
        applyTheme();
    }
}

QColor CleanerLegendRow::swatchColor() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    switch (swatch_) {
    case Swatch::used: {
        const TavrinRGB used = theme.textTertiary();
        // Scales the alpha the theme colour already has instead of replacing it: 0.8 becomes 0.8 *
        // 0.55 = 0.44.
        return toQColor(used.withAlpha(used.alpha * kUsedOpacity));
    }
    case Swatch::accent:
        return toQColor(theme.accent());
    case Swatch::free:
        break;
    }
    return toQColor(theme.track());
}

void CleanerLegendRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textSecondary());
    value_->setColor(isAccent_ ? theme.accentText() : theme.textPrimary());
    // The text blocks take their new colours above, but the swatch is painted by this widget and
    // changes only when it is repainted.
    update();
}

// Joins the texts as they are shown, so a row without a value yields its title, a comma and the
// dash.
QString CleanerLegendRow::label() const {
    return title_->text() + QStringLiteral(", ") + value_->text();
}

void CleanerLegendRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(swatchColor());
    // Centres the swatch vertically: a height of 20 puts it at y = 6. Dividing by 2.0 keeps half
    // pixels, so a height of 15 gives 3.5 and not 3.
    painter.drawEllipse(QRectF(0, (height() - kSwatchSide) / 2.0, kSwatchSide, kSwatchSide));
}
