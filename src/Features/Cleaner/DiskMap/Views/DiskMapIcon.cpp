/*
 * Picks a desktop icon from a path's extension or the folder flag, keeps it, and draws it as a
 * centred square. The lookup runs at construction and when the path or kind changes; a new side or
 * a repaint reuses the stored icon. Lookup and drawing are static, so they also work without a
 * widget.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>
#include <cmath>

// icon_ is looked up from the members because `path` has been moved from by then. This relies on
// path_ and isFolder_ being declared before icon_.
DiskMapIcon::DiskMapIcon(std::string path, bool isFolder, double size, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), isFolder_(isFolder), size_(size),
      icon_(iconFor(path_, isFolder_)) {
    installAccessibleInterface<DiskMapIcon, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so a fractional size fits: 20.5 gives a widget of 21, and paintEvent centres the
    // square with 0.25 on each side.
    const int side = static_cast<int>(std::ceil(size_));
    setFixedSize(side, side);
}

DiskMapIcon::~DiskMapIcon() = default;

void DiskMapIcon::setPath(std::string path, bool isFolder) {
    if (path == path_ && isFolder == isFolder_) {
        return;
    }
    path_ = std::move(path);
    isFolder_ = isFolder;
    icon_ = iconFor(path_, isFolder_);
    update();
}

void DiskMapIcon::setSide(double size) {
    if (size == size_) {
        return;
    }
    size_ = size;
    const int side = static_cast<int>(std::ceil(size_));
    setFixedSize(side, side);
    update();
}

QIcon DiskMapIcon::iconFor(const std::string& path, bool isFolder) {
    const QMimeDatabase mimes;
    // By name only: the file could be a FIFO, or on a disk that sleeps.
    const QMimeType type =
        isFolder ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
                 : mimes.mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension);
    // Goes from exact to general: a .txt name asks for text-plain, then text-x-generic, then the
    // fixed names below.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    if (icon.isNull()) {
        icon = QIcon::fromTheme(isFolder ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
    }
    if (icon.isNull()) {
        // Only a QApplication has a widget style. Under another kind of application the cast gives
        // null and the icon stays null, which paint() skips.
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            icon = app->style()->standardIcon(isFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
        }
    }
    return icon;
}

void DiskMapIcon::paint(QPainter& painter, const QRectF& rect, const QIcon& icon) {
    if (icon.isNull() || rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(rect.width() * ratio)),
                       static_cast<int>(std::ceil(rect.height() * ratio)));
    // The size is already in device pixels (20 points at ratio 2 ask for 40), so 1.0 keeps the
    // icon from scaling it again.
    const QPixmap pixmap = icon.pixmap(pixels, 1.0);
    if (pixmap.isNull()) {
        return;
    }
    // Themes may answer a smaller size than asked: stretch it to the square.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect, pixmap, QRectF(pixmap.rect()));
    painter.restore();
}

QSize DiskMapIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void DiskMapIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Never larger than the widget, even if a layout or caller has made it smaller than size_.
    const double side = std::min({size_, static_cast<double>(width()), static_cast<double>(height())});
    paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), icon_);
}
