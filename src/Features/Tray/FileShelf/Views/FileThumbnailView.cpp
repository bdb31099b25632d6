/*
 * Shows a file's thumbnail, with its icon standing in until an image is known. The constructor and
 * setFileURL() take a cached image at once, while showEvent() starts a request to the shared
 * service and hideEvent() drops it. The answer reaches deliver() only while request_ still holds
 * the token made for it. paintEvent() draws whichever of image or icon is there, so each change of
 * state ends in update().
 */
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"

#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QMimeDatabase>
#include <QPainter>

namespace {

std::optional<QImage> toImage(const ThumbnailImagePtr& thumbnail) {
    if (!thumbnail) {
        return std::nullopt;
    }
    // This pointer aims at the pixels but shares ownership of the whole thumbnail, so the pixels
    // stay valid for as long as a copy of it is held.
    return toQImage(std::shared_ptr<const platform::RGBAImage>(thumbnail, &thumbnail->pixels));
}

ThumbnailService* service() {
    return ThumbnailService::hasShared() ? &ThumbnailService::shared() : nullptr;
}

} // namespace

// What a running request answers to. The view holds the only strong
// reference; the service's completion holds a weak one, so an answer that
// comes after the view went (or asked again) finds nobody and is dropped.
struct FileThumbnailView::Request {
    // A plain pointer is enough, because the token expires when the view's request_ is destroyed.
    FileThumbnailView* view;
};

FileThumbnailView::FileThumbnailView(std::filesystem::path fileURL, QIcon defaultIcon, QSize size,
                                     QWidget* parent)
    : QWidget(parent), fileURL_(std::move(fileURL)), defaultIcon_(std::move(defaultIcon)), size_(size) {
    setObjectName(QStringLiteral("fileThumbnailView"));
    setFixedSize(size_);
    // Mouse events pass through to the widget beneath, so the thumbnail takes no clicks or drags
    // itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    takeCached();
}

FileThumbnailView::~FileThumbnailView() = default;

void FileThumbnailView::setFileURL(std::filesystem::path fileURL, QIcon defaultIcon) {
    defaultIcon_ = std::move(defaultIcon);
    // The same file keeps its image and any running request; only the fallback icon may have
    // changed.
    if (fileURL == fileURL_) {
        update();
        return;
    }
    fileURL_ = std::move(fileURL);
    // Must come before startRequest(), which does nothing while request_ is set. It also keeps a
    // late answer for the former file from being shown for the new one.
    cancelRequest();
    // Cleared before the cache lookup, since takeCached() leaves the image alone on a miss and the
    // former file's picture would stay. A hidden view then waits for showEvent() to ask.
    thumbnailImage_.reset();
    takeCached();
    if (isVisible()) {
        startRequest();
    }
    update();
}

void FileThumbnailView::setThumbnailSize(QSize size) {
    if (size == size_) {
        return;
    }
    // No new request is needed: thumbnails are asked for at a fixed size, and only the scale at
    // painting changes.
    size_ = size;
    setFixedSize(size_);
    update();
}

QIcon FileThumbnailView::fileIcon(const std::filesystem::path& fileURL) {
    // By name only: reading the content could block on a FIFO in the shelf.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(fileURL.string()),
                                                           QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    if (icon.isNull()) {
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    }
    return icon;
}

void FileThumbnailView::takeCached() {
    if (ThumbnailService* thumbnails = service()) {
        if (auto image =
                toImage(thumbnails->cachedThumbnail(fileURL_, ShelfCardRules::thumbnailRequestSize))) {
            thumbnailImage_ = std::move(image);
        }
    }
}

void FileThumbnailView::startRequest() {
    ThumbnailService* thumbnails = service();
    // One request at a time. An image already taken from the cache does not stop a new one.
    if (thumbnails == nullptr || request_) {
        return;
    }
    // Stored before the service is called, so the token is already valid if the answer comes
    // within that call.
    request_ = std::make_shared<Request>(Request{this});
    std::weak_ptr<Request> token = request_;
    thumbnails->thumbnail(fileURL_, ShelfCardRules::thumbnailRequestSize,
                          [token](const ThumbnailImagePtr& thumbnail) {
                              if (const auto request = token.lock()) {
                                  request->view->deliver(toImage(thumbnail));
                              }
                          });
}

void FileThumbnailView::cancelRequest() {
    // Only the token is released. The service is not told, and its completion later finds the weak
    // reference expired.
    request_.reset();
}

void FileThumbnailView::deliver(std::optional<QImage> image) {
    // Ends the request whether or not an image came, so a later show can ask again. The
    // completion's own locked reference keeps the Request alive until this call returns.
    request_.reset();
    // No answer keeps what is shown: the icon or an earlier image.
    if (image) {
        thumbnailImage_ = std::move(image);
        update();
    }
}

void FileThumbnailView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startRequest();
}

void FileThumbnailView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    cancelRequest();
}

void FileThumbnailView::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(0, 0, size_.width(), size_.height());
    const QPainterPath shape = ControlPainting::roundedShape(bounds, ShelfCardRules::thumbnailCornerRadius);
    painter.fillPath(shape, toQColor(theme.control()));
    painter.setClipPath(shape);
    if (thumbnailImage_ && !thumbnailImage_->isNull()) {
        // Scaled to fill, the overflow cut off by the frame.
        const QImage& image = *thumbnailImage_;
        // The larger ratio covers the frame in both directions. A 200 by 100 image in a 50 by 50
        // frame gets scale 0.5, is drawn 100 by 50 and loses 25 on each side. The null test above
        // keeps the divisors from being zero.
        const double scale = std::max(bounds.width() / image.width(), bounds.height() / image.height());
        const QSizeF drawn(image.width() * scale, image.height() * scale);
        painter.drawImage(QRectF(bounds.center().x() - drawn.width() / 2,
                                 bounds.center().y() - drawn.height() / 2, drawn.width(), drawn.height()),
                          image);
    } else {
        const double inset = ShelfCardRules::iconInset;
        const QRectF area = bounds.adjusted(inset, inset, -inset, -inset);
        // The largest centred square inside the inset, held at zero when the insets use up a very
        // small frame.
        const double side = std::max(0.0, std::min(area.width(), area.height()));
        const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        if (!defaultIcon_.isNull()) {
            defaultIcon_.paint(&painter, square.toAlignedRect());
        } else {
            SymbolImage::paint(painter, square, "doc", toQColor(theme.textTertiary()));
        }
    }
    // The clip is lifted before the frame line is drawn, so the line's edge is not cut by the clip
    // path; it goes last to lie over the image.
    painter.setClipping(false);
    ControlPainting::strokeInside(painter, bounds, ShelfCardRules::thumbnailCornerRadius, 1,
                                  toQColor(ShelfCardRules::frameLineColor(theme)));
}
