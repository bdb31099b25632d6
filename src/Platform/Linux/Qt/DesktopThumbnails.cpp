#include "Platform/Linux/Qt/DesktopThumbnails.h"

#include "Platform/Files.h"

#include <QApplication>
#include <QColorSpace>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace platform {

namespace {

// An image file larger than this is no photo to preview on a shelf card.
constexpr std::size_t kMaxImageFileBytes = 256 * 1024 * 1024;
const QString kThumbnailerService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString kThumbnailerPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");

RGBAImage rgbaOf(QImage image) {
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    image = image.convertToFormat(QImage::Format_RGBA8888);
    RGBAImage out;
    out.width = image.width();
    out.height = image.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y), image.constScanLine(y),
                    rowBytes);
    }
    return out;
}

// The modification time of a regular file (after links); none for anything
// else, which is then never opened.
std::optional<std::int64_t> regularFileMTime(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(st.st_mtime);
}

QImage fitted(QImage image, PixelSize size) {
    if (size.width > 0 && size.height > 0 && (image.width() > size.width || image.height() > size.height)) {
        image = image.scaled(size.width, size.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QDBusMessage thumbnailerCall(const QString& method, const QList<QVariant>& arguments, int timeoutMs) {
    auto call =
        QDBusMessage::createMethodCall(kThumbnailerService, kThumbnailerPath, kThumbnailerService, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMs);
}

} // namespace

DesktopThumbnails::DesktopThumbnails(std::shared_ptr<const ImageCodec> codec, Options options)
    : codec_(std::move(codec)), options_(std::move(options)), cache_(options_.cacheRoot) {}

std::optional<RGBAImage> DesktopThumbnails::imageThumbnail(const std::filesystem::path& file,
                                                           int maxPixelSide) const {
    // readFile opens without blocking and refuses anything but a regular file.
    const auto bytes = files::readFile(file, kMaxImageFileBytes);
    if (!bytes || !codec_) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                             bytes->size());
    return codec_->decodeOriented(view, maxPixelSide);
}

std::optional<RGBAImage> DesktopThumbnails::systemThumbnail(const std::filesystem::path& file,
                                                            PixelSize size) const {
    const auto mtime = regularFileMTime(file);
    if (!mtime) {
        return std::nullopt;
    }
    const int neededSide = std::max(size.width, size.height);
    if (auto image = cache_.lookup(file, *mtime, neededSide)) {
        return rgbaOf(fitted(std::move(*image), size));
    }
    if (!options_.useThumbnailer || cache_.hasFailed(file, *mtime)) {
        return std::nullopt;
    }
    const auto mimeType = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string())).name();
    if (auto image = fromThumbnailer(file, mimeType.toStdString(), *mtime, neededSide)) {
        return rgbaOf(fitted(std::move(*image), size));
    }
    return std::nullopt;
}

DesktopThumbnails::Supported DesktopThumbnails::supported() const {
    std::lock_guard lock(mutex_);
    if (supported_.asked) {
        return supported_;
    }
    supported_.asked = true;
    const int timeoutMs = static_cast<int>(options_.thumbnailerWait.count());
    const auto types = thumbnailerCall(QStringLiteral("GetSupported"), {}, timeoutMs);
    if (types.type() != QDBusMessage::ReplyMessage || types.arguments().size() < 2) {
        return supported_;
    }
    const auto schemes = types.arguments().at(0).toStringList();
    const auto mimeTypes = types.arguments().at(1).toStringList();
    for (qsizetype i = 0; i < std::min(schemes.size(), mimeTypes.size()); ++i) {
        if (schemes.at(i) == QStringLiteral("file")) {
            supported_.mimeTypes.insert(mimeTypes.at(i).toStdString());
        }
    }
    const auto flavors = thumbnailerCall(QStringLiteral("GetFlavors"), {}, timeoutMs);
    if (flavors.type() == QDBusMessage::ReplyMessage && !flavors.arguments().isEmpty()) {
        for (const auto& flavor : flavors.arguments().at(0).toStringList()) {
            supported_.flavors.insert(flavor.toStdString());
        }
    }
    supported_.present = true;
    return supported_;
}

std::optional<QImage> DesktopThumbnails::fromThumbnailer(const std::filesystem::path& file,
                                                         const std::string& mimeType, std::int64_t mtime,
                                                         int neededSide) const {
    const auto support = supported();
    if (!support.present || !support.mimeTypes.contains(mimeType)) {
        return std::nullopt;
    }
    std::optional<FreedesktopThumbnailCache::Flavor> flavor;
    for (const auto& candidate : FreedesktopThumbnailCache::flavorsFor(neededSide)) {
        if (support.flavors.contains(candidate.folder)) {
            flavor = candidate;
            break;
        }
    }
    if (!flavor) {
        return std::nullopt;
    }
    const auto uri = FreedesktopThumbnailCache::thumbnailURI(file);
    const auto deadline = std::chrono::steady_clock::now() + options_.thumbnailerWait;
    const auto queued = thumbnailerCall(
        QStringLiteral("Queue"),
        {QStringList{QString::fromStdString(uri)}, QStringList{QString::fromStdString(mimeType)},
         QString::fromLatin1(flavor->folder), QStringLiteral("foreground"), 0U},
        static_cast<int>(options_.thumbnailerWait.count()));
    if (queued.type() != QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    // The answer is a file in the shared folder; waiting for it there needs
    // no event loop on this worker thread.
    const auto png = cache_.thumbnailPath(uri, *flavor);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (auto image = FreedesktopThumbnailCache::readValid(png, uri, mtime)) {
            return image;
        }
        if (cache_.hasFailed(file, mtime)) {
            break;
        }
    }
    return std::nullopt;
}

double DesktopThumbnails::screenScale() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return 2;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 2;
}

std::optional<RGBAImage> DesktopThumbnails::iconForFile(const std::filesystem::path& file,
                                                        int pixelSide) const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr || pixelSide <= 0) {
        return std::nullopt;
    }
    // By name only: the main thread reads nothing of the file itself.
    std::error_code error;
    const bool folder = std::filesystem::is_directory(file, error);
    const QMimeDatabase mimes;
    const QMimeType type =
        folder ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
               : mimes.mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    if (icon.isNull()) {
        icon = QIcon::fromTheme(folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
    }
    if (icon.isNull()) {
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            icon = app->style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
        }
    }
    const QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(pixelSide, pixelSide), 1.0).toImage();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    return rgbaOf(image);
}

} // namespace platform
