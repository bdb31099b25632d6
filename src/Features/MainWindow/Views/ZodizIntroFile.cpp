/*
 * Draws a small file card, an icon above a name, either as a widget or straight onto another
 * painter. The paintEvent() and drawAt() paths both end in paintCard(), so the card looks the same
 * either way; they differ in where the theme and the position come from. The icon is looked up
 * once at construction. The static iconFor() and paintIcon() form a pair that other classes can
 * use too: the first may return a null icon, and the second draws a page symbol for it.
 */
#include "Features/MainWindow/Views/ZodizIntroFile.h"

#include "Core/Architecture/TavrinLog.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QMimeDatabase>
#include <QPaintDevice>
#include <QPainter>

#include <set>

namespace {

constexpr double kIconSize = 30;
constexpr double kSpacing = 6;
constexpr double kRadius = 8;
constexpr double kMovingBorder = 1.5;
constexpr double kNameInset = 6;
constexpr TavrinTextStyle kNameStyle = TavrinTextStyle::system(10, TavrinFontWeight::medium);

} // namespace

// The type has no setter, so the icon found here stays for the life of the card.
ZodizIntroFile::ZodizIntroFile(const QString& type, const QString& name, bool isMoving, QWidget* parent)
    : QWidget(parent), type_(type), name_(name), isMoving_(isMoving), icon_(iconFor(type)) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<ZodizIntroFile, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    // Pointer events pass through to whatever lies beneath the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kWidth, kHeight);
}

ZodizIntroFile::~ZodizIntroFile() = default;

// An unchanged value causes no repaint, so a caller may set it repeatedly.
void ZodizIntroFile::setMoving(bool isMoving) {
    if (isMoving == isMoving_) {
        return;
    }
    isMoving_ = isMoving;
    update();
}

QSize ZodizIntroFile::sizeHint() const {
    return {kWidth, kHeight};
}

QIcon ZodizIntroFile::iconFor(const QString& type) {
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    if (!mime.isValid()) {
        // Shared by all cards and not locked, so this must stay on the main thread. insert()
        // reports true only the first time a type is added, which limits the log to one line per
        // type.
        static std::set<QString> logged;
        if (logged.insert(type).second) {
            TavrinLog::ui().info("Tipo de archivo desconocido en una presentación: %{public}s",
                                 type.toStdString());
        }
        return {};
    }
    // The specific icon is tried before the generic one: for text/plain that is "text-plain", then
    // "text-x-generic". If the theme has neither, the result is null.
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(mime.genericIconName());
    }
    return icon;
}

void ZodizIntroFile::paintIcon(QPainter& painter, const QRectF& rect, const QIcon& icon,
                               const QColor& color) {
    if (icon.isNull()) {
        SymbolImage::paint(painter, rect, "doc", color);
        return;
    }
    // The icon is requested in device pixels to stay sharp: a rect of 30 × 30 at a ratio of 2 asks
    // for 60 × 60. A painter without a device counts as ratio 1.
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (rect.size() * ratio).toSize();
    QPixmap pixmap = icon.pixmap(pixels);
    // The icon may come back in another size than requested; it is then stretched to fill the
    // rect, without keeping its proportions.
    if (pixmap.size() != pixels) {
        pixmap = pixmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawPixmap(rect, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
}

// Saving and restoring also undoes the font and pen that paintCard() sets. The colours come from
// the given theme, but the font is still resolved through this widget.
void ZodizIntroFile::drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const {
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintCard(painter, theme);
    painter.restore();
}

void ZodizIntroFile::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintCard(painter, ViewEnvironment::theme(this));
}

void ZodizIntroFile::paintCard(QPainter& painter, const TavrinTheme& theme) const {
    const QRectF card(0, 0, kWidth, kHeight);
    if (isMoving_) {
        ControlPainting::fillOutlined(painter, card, kRadius, toQColor(theme.accentSoft()), kMovingBorder,
                                      toQColor(theme.accent()));
    } else {
        painter.fillPath(ControlPainting::roundedShape(card, kRadius), toQColor(theme.control()));
    }
    const QFont font = tavrinFont(this, kNameStyle);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    const double top = (kHeight - (kIconSize + kSpacing + lineHeight)) / 2;
    paintIcon(painter, QRectF((kWidth - kIconSize) / 2, top, kIconSize, kIconSize), icon_,
              toQColor(theme.textSecondary()));
    // The inset on both sides leaves 96 - 12 = 84 for the name; a longer one is cut with an
    // ellipsis at the end.
    const QRectF line(kNameInset, top + kIconSize + kSpacing, kWidth - 2 * kNameInset, lineHeight);
    painter.setFont(font);
    painter.setPen(toQColor(theme.textPrimary()));
    painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(name_, Qt::ElideRight, line.width()));
}
