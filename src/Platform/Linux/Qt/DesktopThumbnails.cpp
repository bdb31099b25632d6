/*
 * Turns files into preview images and icons: pictures are decoded in this process, anything else
 * comes from the shared thumbnail cache or from a D-Bus service that writes into it. A worker
 * enters at systemThumbnail, tries the cache, then goes to fromThumbnailer, which queues a request
 * and blocks on a condition variable. The D-Bus slots record ended requests and signs of life
 * under endedMutex_ and wake those waiters. The same mutex guards the silence state, which decides
 * whether the service may be asked at all. What the service supports is kept separately under
 * mutex_.
 */
#include "Platform/Linux/Qt/DesktopThumbnails.h"

#include "Platform/Files.h"
#include "Platform/Linux/Qt/QtImageCodec.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <sys/stat.h>

namespace platform {

namespace {

// An image file larger than this is no photo to preview on a shelf card.
constexpr std::size_t kMaxImageFileBytes = 64 * 1024 * 1024;
const QString kThumbnailerService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString kThumbnailerPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");

// The modification time of a regular file (after links); none for anything
// else, which is then never opened.
std::optional<std::int64_t> regularFileMTime(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    // Whole seconds. systemThumbnail passes this one value to the cache lookup, the failure check
    // and the final read, so all three judge the same state of the file.
    return static_cast<std::int64_t>(st.st_mtime);
}

// Shrinks to fit inside `size` and never enlarges: 512x256 into 128x128 becomes 128x64, while
// 64x64 stays as it is. A size with a zero or negative side leaves the image untouched.
QImage fitted(QImage image, PixelSize size) {
    if (size.width > 0 && size.height > 0 && (image.width() > size.width || image.height() > size.height)) {
        image = image.scaled(size.width, size.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}
// How many ended handles are kept before the oldest is dropped. A waiter whose handle was pushed
// out before it looked would wait until its deadline, so this must stay well above the number of
// requests in flight.
constexpr std::size_t kRememberedEnds = 256;

} // namespace

// cache_ is built from options_, not from the moved-from parameter, so options_ has to stay
// declared before cache_ in the class.
DesktopThumbnails::DesktopThumbnails(std::shared_ptr<const ImageCodec> codec, Options options)
    : codec_(std::move(codec)), options_(std::move(options)), cache_(options_.cacheRoot) {
    if (options_.bus && options_.bus->isConnected()) {
        // Finished and Error both end a request; Started and Ready only prove that the service is
        // alive.
        options_.bus->connect(kThumbnailerService, kThumbnailerPath, kThumbnailerService,
                              QStringLiteral("Finished"), this, SLOT(onFinished(uint)));
        options_.bus->connect(kThumbnailerService, kThumbnailerPath, kThumbnailerService,
                              QStringLiteral("Error"), this, SLOT(onError(uint, QStringList, int, QString)));
        options_.bus->connect(kThumbnailerService, kThumbnailerPath, kThumbnailerService,
                              QStringLiteral("Started"), this, SLOT(onStarted(uint)));
        options_.bus->connect(kThumbnailerService, kThumbnailerPath, kThumbnailerService,
                              QStringLiteral("Ready"), this, SLOT(onReady(uint, QStringList)));
        // A thumbnailer started afresh deserves to be asked again.
        auto* watcher = new QDBusServiceWatcher(kThumbnailerService, *options_.bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DesktopThumbnails::onOwnerChanged);
    }
}

QDBusMessage DesktopThumbnails::call(const QString& method, const QList<QVariant>& arguments) const {
    auto message =
        QDBusMessage::createMethodCall(kThumbnailerService, kThumbnailerPath, kThumbnailerService, method);
    message.setArguments(arguments);
    // Blocks the calling thread for up to thumbnailerWait. It needs a bus; systemThumbnail checks
    // for one before any path leads here.
    return options_.bus->call(message, QDBus::Block, static_cast<int>(options_.thumbnailerWait.count()));
}

void DesktopThumbnails::onFinished(uint handle) {
    ended(handle);
}

// A failed request ends like a finished one: the waiter wakes and learns from the thumbnail file
// whether there is anything to show.
void DesktopThumbnails::onError(uint handle, const QStringList&, int, const QString&) {
    ended(handle);
}

void DesktopThumbnails::onStarted(uint) {
    heard();
}

void DesktopThumbnails::onReady(uint, const QStringList&) {
    heard();
}

void DesktopThumbnails::onOwnerChanged() {
    // A change of owner lifts the silence but is not a word from the service, so heardCount_ stays
    // as it is.
    std::lock_guard lock(endedMutex_);
    silentSince_.reset();
}

void DesktopThumbnails::heard() {
    std::lock_guard lock(endedMutex_);
    ++heardCount_;
    silentSince_.reset();
}

bool DesktopThumbnails::isThumbnailerSilent() const {
    std::lock_guard lock(endedMutex_);
    return silentSince_.has_value();
}

bool DesktopThumbnails::mayAsk() const {
    std::lock_guard lock(endedMutex_);
    if (!silentSince_) {
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    // With a retry of 60 s and silence since second 0, a request at 30 is refused. One at 61
    // passes and moves the mark to 61, so the next try comes no sooner than 121 unless the silence
    // is lifted first.
    if (now - *silentSince_ < options_.silenceRetry) {
        return false;
    }
    // This request tries again; the others keep away until it is answered.
    silentSince_ = now;
    return true;
}

void DesktopThumbnails::fellSilent() const {
    {
        std::lock_guard lock(endedMutex_);
        silentSince_ = std::chrono::steady_clock::now();
        // Waiters compare this count with the one they noted before queueing, so one worker's
        // timeout releases them all.
        ++silences_;
    }
    endedChanged_.notify_all();
}

void DesktopThumbnails::ended(uint handle) {
    {
        // The handle is stored before anyone is woken, and whether or not a waiter exists yet,
        // because the signal can overtake the reply to Queue.
        std::lock_guard lock(endedMutex_);
        ++heardCount_;
        silentSince_.reset();
        ended_.push_back(handle);
        if (ended_.size() > kRememberedEnds) {
            ended_.pop_front();
        }
    }
    endedChanged_.notify_all();
}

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
    // The larger side decides which thumbnail is big enough: 200x120 asks for 200. fitted then
    // brings the result down to the requested box.
    const int neededSide = std::max(size.width, size.height);
    if (auto image = cache_.lookup(file, *mtime, neededSide)) {
        return rgbaImageFrom(fitted(std::move(*image), size));
    }
    // The cache was tried first, so existing thumbnails are served without any bus. A failure on
    // record for this modification time also stops here, before the MIME lookup and any D-Bus
    // call.
    if (!options_.bus || !options_.bus->isConnected() || cache_.hasFailed(file, *mtime)) {
        return std::nullopt;
    }
    // The default match mode may look into the file's content, unlike the name-only match in
    // iconForFile.
    const auto mimeType = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string())).name();
    if (auto image = fromThumbnailer(file, mimeType.toStdString(), *mtime, neededSide)) {
        return rgbaImageFrom(fitted(std::move(*image), size));
    }
    return std::nullopt;
}

DesktopThumbnails::Supported DesktopThumbnails::supported() const {
    // Held across the blocking calls below, so workers arriving meanwhile wait for this one answer
    // instead of asking again.
    std::lock_guard lock(mutex_);
    if (supported_.asked) {
        return supported_;
    }
    supported_.asked = true;
    const auto types = call(QStringLiteral("GetSupported"), {});
    if (types.type() != QDBusMessage::ReplyMessage || types.arguments().size() < 2) {
        return supported_;
    }
    const auto schemes = types.arguments().at(0).toStringList();
    const auto mimeTypes = types.arguments().at(1).toStringList();
    // The answer is two parallel lists: scheme i belongs to MIME type i. The shorter length bounds
    // the loop, and only pairs for local files are kept.
    for (qsizetype i = 0; i < std::min(schemes.size(), mimeTypes.size()); ++i) {
        if (schemes.at(i) == QStringLiteral("file")) {
            supported_.mimeTypes.insert(mimeTypes.at(i).toStdString());
        }
    }
    const auto flavors = call(QStringLiteral("GetFlavors"), {});
    if (flavors.type() == QDBusMessage::ReplyMessage && !flavors.arguments().isEmpty()) {
        for (const auto& flavor : flavors.arguments().at(0).toStringList()) {
            supported_.flavors.insert(flavor.toStdString());
        }
    }
    // Reached even if GetFlavors failed; the flavor set is then empty and fromThumbnailer stops
    // when it finds no match.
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
    // The first flavor the service also offers wins, so the order given by flavorsFor is the order
    // of preference.
    for (const auto& candidate : FreedesktopThumbnailCache::flavorsFor(neededSide)) {
        if (support.flavors.contains(candidate.folder)) {
            flavor = candidate;
            break;
        }
    }
    if (!flavor) {
        return std::nullopt;
    }
    // Asked after the checks that need no request, because during a silence a positive answer uses
    // up the single try of the interval.
    if (!mayAsk()) {
        return std::nullopt;
    }
    const auto uri = FreedesktopThumbnailCache::thumbnailURI(file);
    // Set before Queue is called, so the time that call takes counts against the same wait.
    const auto deadline = std::chrono::steady_clock::now() + options_.thumbnailerWait;
    std::uint64_t heardBefore = 0;
    std::uint64_t silencesBefore = 0;
    {
        // Noted before queueing: anything heard while the Queue call is still running then already
        // counts as a sign of life.
        std::lock_guard lock(endedMutex_);
        heardBefore = heardCount_;
        silencesBefore = silences_;
    }
    const auto queued =
        call(QStringLiteral("Queue"),
             {QStringList{QString::fromStdString(uri)}, QStringList{QString::fromStdString(mimeType)},
              QString::fromLatin1(flavor->folder), QStringLiteral("foreground"), 0U});
    if (queued.type() != QDBusMessage::ReplyMessage || queued.arguments().isEmpty()) {
        // Only an unanswered call counts as silence. Any other error is an answer, and costs just
        // this one preview.
        if (queued.type() == QDBusMessage::ErrorMessage &&
            (queued.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
             queued.errorName() == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))) {
            fellSilent();
        }
        return std::nullopt;
    }
    const uint handle = queued.arguments().at(0).toUInt();
    {
        std::unique_lock lock(endedMutex_);
        const bool answered = endedChanged_.wait_until(lock, deadline, [&] {
            return std::find(ended_.begin(), ended_.end(), handle) != ended_.end() ||
                   silences_ != silencesBefore;
        });
        // Looked up again because the wait also ends when another worker declares the service
        // silent, which says nothing about this handle.
        const bool finished = std::find(ended_.begin(), ended_.end(), handle) != ended_.end();
        // Busy with other requests is no silence; not a word since ours was queued is.
        const bool silent = !finished && !answered && heardCount_ == heardBefore;
        // fellSilent takes the same non-recursive mutex, so calling it with the lock still held
        // would deadlock.
        lock.unlock();
        if (silent) {
            fellSilent();
        }
    }
    // Whatever the thumbnailer said, the answer is the file it wrote.
    return FreedesktopThumbnailCache::readValid(cache_.thumbnailPath(uri, *flavor), uri, mtime);
}

double DesktopThumbnails::screenScale() const {
    // Without a GUI application there is no screen to ask. That case, a missing primary screen and
    // a ratio of zero all fall back to 2.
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
    // With the error_code overload a path that cannot be examined counts as no folder instead of
    // throwing.
    const bool folder = std::filesystem::is_directory(file, error);
    const QMimeDatabase mimes;
    const QMimeType type =
        folder ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
               : mimes.mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension);
    // Falls back step by step: the type's own icon, its generic icon, a plain folder or text icon,
    // and last the widget style's icon, which exists only under a QApplication.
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
    // The ratio of 1.0 makes pixelSide real pixels: 64 gives at most 64x64, whatever the screen's
    // scale.
    const QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(pixelSide, pixelSide), 1.0).toImage();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    return rgbaImageFrom(image);
}

} // namespace platform
