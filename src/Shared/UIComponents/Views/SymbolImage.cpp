/*
 * Draws a named symbol as one character of the icon font, or as an outline square when the name or
 * the font is missing. The widget keeps only name, size and colour; its paint event hands them to
 * the static paint, which other views can call with their own painter. The font family is looked
 * up once and shared by every symbol.
 */
#include "Shared/UIComponents/Views/SymbolImage.h"

#include "Core/Architecture/TavrinLog.h"
#include "Shared/UIComponents/Views/SymbolNameTable.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr const char* kIconFontFiles[] = {
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "/usr/share/fonts/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "/usr/local/share/fonts/MaterialIcons-Regular.ttf",
};

// The first file that loads and names a family wins; addApplicationFont gives -1 for one it cannot
// load. An installed copy of the family is tried last.
QString loadIconFamily() {
    for (const char* file : kIconFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        if (id >= 0) {
            const auto families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                return families.first();
            }
        }
    }
    if (QFontDatabase::families().contains(QStringLiteral("Material Icons"))) {
        return QStringLiteral("Material Icons");
    }
    TavrinLog::ui().error("No se encontró la fuente de símbolos");
    return {};
}

// insert reports true only for a new name, so repeated repaints do not fill the log. The set has
// no lock.
void logUnknownOnce(std::string_view systemName) {
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(systemName)).second) {
        TavrinLog::ui().error("Símbolo desconocido: %{public}s", std::string(systemName));
    }
}

// Rounds to whole pixels and keeps at least 1, since Qt rejects a pixel size of 0: 16.5 gives 17,
// 0.3 gives 1.
QFont pointFont(const QString& family, double pointSize) {
    QFont font(family);
    // Design points are device-independent pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize))));
    // Without merging, Qt does not borrow a missing character from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

SymbolImage::SymbolImage(const QString& systemName, QWidget* parent)
    : QWidget(parent), systemName_(systemName) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SymbolImage::~SymbolImage() = default;

void SymbolImage::setSystemName(const QString& systemName) {
    if (systemName_ != systemName) {
        systemName_ = systemName;
        update();
    }
}

void SymbolImage::setPointSize(double pointSize) {
    if (pointSize_ != pointSize && pointSize > 0) {
        pointSize_ = pointSize;
        // The size hint follows the point size, so the layout has to ask again.
        updateGeometry();
        update();
    }
}

void SymbolImage::setColor(const QColor& color) {
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QSize SymbolImage::sizeHint() const {
    const int side = static_cast<int>(std::ceil(pointSize_));
    return {side, side};
}

bool SymbolImage::isKnown(std::string_view systemName) {
    return SymbolNameTable::glyph(systemName).has_value();
}

QString SymbolImage::iconFontFamily() {
    // An empty result is kept too: a failed search is neither repeated nor logged again.
    static const QString family = loadIconFamily();
    return family;
}

QFont SymbolImage::iconFont(double pointSize) {
    return pointFont(iconFontFamily(), pointSize);
}

void SymbolImage::paint(QPainter& painter, const QRectF& rect, std::string_view systemName,
                        const QColor& color) {
    if (rect.isEmpty()) {
        return;
    }
    const auto glyph = SymbolNameTable::glyph(systemName);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!glyph || iconFontFamily().isEmpty()) {
        if (!glyph) {
            logUnknownOnce(systemName);
        }
        // A visible stand-in: a rounded outline square of about the glyph's size.
        const double side = std::min(rect.width(), rect.height()) * 0.7;
        // In a 20×20 rect the side is 14, the pen 1.4 wide and the corner radius 2.8. The square
        // is then inset by half the pen, so the stroke stays inside it.
        const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        QPen pen(color);
        pen.setWidthF(std::max(1.0, side / 10));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            square.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2),
            side / 5, side / 5);
        painter.restore();
        return;
    }
    painter.setFont(iconFont(std::min(rect.width(), rect.height())));
    painter.setPen(color);
    const char32_t codepoint = glyph->codepoint;
    painter.drawText(rect, Qt::AlignCenter, QString::fromUcs4(&codepoint, 1));
    painter.restore();
}

void SymbolImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = color_.isValid() ? color_ : palette().color(QPalette::WindowText);
    // The temporary string lives until paint returns, which the view passed to it needs.
    paint(painter, QRectF(rect()), systemName_.toStdString(), color);
}
