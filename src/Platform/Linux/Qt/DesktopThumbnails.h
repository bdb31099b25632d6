#pragma once

#include "Platform/ImageCodec.h"
#include "Platform/Linux/Qt/FreedesktopThumbnailCache.h"
#include "Platform/Thumbnails.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

// Previews the way the Linux desktop makes them. Images are decoded here
// (QImageReader through the image codec, scaled while reading, upright,
// within its pixel limit); every other file, and any image that fails, is
// looked up in the shared thumbnail folder, else queued with the
// org.freedesktop.thumbnails.Thumbnailer1 service when the session has one
// and waited for (at most `thumbnailerWait`). Documents and videos are
// never decoded in this process. Icons come from the icon theme by the
// file's MIME type. Built on the main thread, which hears the thumbnailer's
// signals; the worker that waits for one wakes as soon as its request ends.
//
// The waits hold shared workers, so a thumbnailer that lets one go by
// without a word (it hangs, or is stuck on one file) is asked nothing more:
// every worker still waiting gives up, and further previews come from the
// folder alone until the thumbnailer is heard from again, another process
// takes its name, or `silenceRetry` has passed and one request tries again.
class DesktopThumbnails final : public QObject, public Thumbnails {
    Q_OBJECT

public:
    struct Options {
        std::filesystem::path cacheRoot; // $XDG_CACHE_HOME/thumbnails
        std::chrono::milliseconds thumbnailerWait{5000};
        std::chrono::milliseconds silenceRetry{60000};
        // Where the thumbnailer is asked; none asks no thumbnailer.
        std::optional<QDBusConnection> bus;
    };

    DesktopThumbnails(std::shared_ptr<const ImageCodec> codec, Options options);

    std::optional<RGBAImage> imageThumbnail(const std::filesystem::path& file,
                                            int maxPixelSide) const override;
    std::optional<RGBAImage> systemThumbnail(const std::filesystem::path& file,
                                             PixelSize size) const override;
    double screenScale() const override;
    std::optional<RGBAImage> iconForFile(const std::filesystem::path& file, int pixelSide) const override;

    // Whether the thumbnailer let a request go by unanswered and has not been
    // heard from since.
    bool isThumbnailerSilent() const;

private Q_SLOTS:
    // Connected by name: Qt offers D-Bus signals only to named slots.
    void onFinished(uint handle);
    void onError(uint handle, const QStringList& failedUris, int code, const QString& message);
    void onStarted(uint handle);
    void onReady(uint handle, const QStringList& uris);

private:
    struct Supported {
        bool asked = false;
        bool present = false;
        std::set<std::string> mimeTypes;
        std::set<std::string> flavors;
    };

    std::optional<QImage> fromThumbnailer(const std::filesystem::path& file, const std::string& mimeType,
                                          std::int64_t mtime, int neededSide) const;
    Supported supported() const;
    QDBusMessage call(const QString& method, const QList<QVariant>& arguments) const;
    void ended(uint handle);
    void onOwnerChanged();
    // The thumbnailer said something: it is alive.
    void heard();
    // Whether the thumbnailer may be asked now; while it is silent, once per
    // retry interval.
    bool mayAsk() const;
    // A request went by unanswered with nothing heard meanwhile.
    void fellSilent() const;

    std::shared_ptr<const ImageCodec> codec_;
    Options options_;
    FreedesktopThumbnailCache cache_;
    mutable std::mutex mutex_;
    mutable Supported supported_;
    // The requests the thumbnailer finished lately, whoever asked: the answer
    // may come before the worker that queued it has read its handle. With
    // them, what tells a silent thumbnailer: how often it was heard, and
    // since when it has been silent (each silence counted, to wake waiters).
    mutable std::mutex endedMutex_;
    mutable std::condition_variable endedChanged_;
    std::deque<uint> ended_;
    std::uint64_t heardCount_ = 0;
    mutable std::optional<std::chrono::steady_clock::time_point> silentSince_;
    mutable std::uint64_t silences_ = 0;
};

} // namespace platform
