/*
 * Draws a file's icon with its name below and no card behind them, as a widget through
 * paintEvent() or onto another painter through drawAt(). Both end in the private paintIcon(),
 * which relies on ZodizIntroFile for finding and painting the icon, including its fallback page
 * symbol.
 */
#include "Features/MainWindow/Views/ZodizIntroFileIcon.h"

#include "Features/MainWindow/Views/ZodizIntroFile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kIconSize = 34;
constexpr double kSpacing = 4;
constexpr TavrinTextStyle kNameStyle = TavrinTextStyle::system(10, TavrinFontWeight::regular);

} // namespace

ZodizIntroFileIcon::ZodizIntroFileIcon(const QString& type, const QString& name, QWidget* parent)
    : QWidget(parent), type_(type), name_(name), icon_(ZodizIntroFile::iconFor(type)) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<ZodizIntroFileIcon, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Layouts keep to sizeHint() in both directions; the size is not set here because its height
    // depends on the font.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ZodizIntroFileIcon::~ZodizIntroFileIcon() = default;

// Rounded up so the name's last partial pixel is not cut off: with a line of 12.4 the height is 34
// + 4 + 12.4 = 50.4, giving 51.
QSize ZodizIntroFileIcon::sizeHint() const {
    const double line = QFontMetricsF(tavrinFont(this, kNameStyle)).height();
    return {kWidth, static_cast<int>(std::ceil(kIconSize + kSpacing + line))};
}

void ZodizIntroFileIcon::drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const {
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter, theme);
    painter.restore();
}

void ZodizIntroFileIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter, ViewEnvironment::theme(this));
}

// Starts at the top edge without vertical centring. The spacing and font must match those in
// sizeHint(), or the name would no longer fit the widget.
void ZodizIntroFileIcon::paintIcon(QPainter& painter, const TavrinTheme& theme) const {
    ZodizIntroFile::paintIcon(painter, QRectF((kWidth - kIconSize) / 2, 0, kIconSize, kIconSize), icon_,
                              toQColor(theme.textSecondary()));
    const QFont font = tavrinFont(this, kNameStyle);
    const QFontMetricsF metrics(font);
    // The name may use the full width before it is shortened with an ellipsis.
    const QRectF line(0, kIconSize + kSpacing, kWidth, metrics.height());
    painter.setFont(font);
    painter.setPen(toQColor(theme.textSecondary()));
    painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(name_, Qt::ElideRight, line.width()));
}
