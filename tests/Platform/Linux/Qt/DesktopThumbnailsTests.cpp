/*
 * Exercises the desktop's shared preview cache, the decoding of image files and the requests sent
 * to a thumbnailer over D-Bus. The first tests run with no bus, so a preview can come only from
 * PNGs that the fixture plants under a temporary cache root. The later ones put a fake thumbnailer
 * on a private bus, sharing that root with the code under test: a request is queued, the fake
 * writes a PNG and signals the end, and the caller then reads the cache. Those calls block, so
 * they run on a worker thread while the test's thread processes the events that carry the signals.
 */
#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/ImageFixtures.h"
#include "PrivateBusTest.h"
#include "Support/FoundationFixtures.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMimeDatabase>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using platform::DesktopThumbnails;
using platform::FreedesktopThumbnailCache;
using tavrin::testing::TempDir;

TEST(FreedesktopThumbnailCache, NamesFilesAsTheDesktopsThumbnailersDo) {
    // Escaping works on bytes, not characters: é is two UTF-8 bytes and becomes %C3%A9, and a lone
    // 0xFF, which is no valid UTF-8, still becomes %FF. The spelling matters because the file name
    // in the cache is the MD5 of this string; one character escaped differently would miss every
    // preview other programs stored for that path.
    const struct {
        std::string path;
        std::string uri;
    } cases[] = {
        {"/tmp/a b.pdf", "file:///tmp/a%20b.pdf"},
        {"/tmp/!$&'()*+,-.=:@_~", "file:///tmp/!$&'()*+,-.=:@_~"},
        {"/tmp/#%;?[]\"", "file:///tmp/%23%25%3B%3F%5B%5D%22"},
        {"/tmp/\xc3\xa9\xff", "file:///tmp/%C3%A9%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreedesktopThumbnailCache::thumbnailURI(c.path), c.uri);
    }
    // The MD5 of "file:///home/jens/photos/me.png", as the folder's own example has it.
    EXPECT_EQ(FreedesktopThumbnailCache("/c").thumbnailPath("file:///home/jens/photos/me.png",
                                                            FreedesktopThumbnailCache::kFlavors[0]),
              "/c/normal/c6ee772d9e49320e97ec29a7eb5b1697.png");

    // Joins the folder names in the order they would be tried, each followed by a space, so one
    // string comparison checks both the choice and the order.
    const auto folders = [](int side) {
        std::string out;
        for (const auto& flavor : FreedesktopThumbnailCache::flavorsFor(side)) {
            out += std::string(flavor.folder) + " ";
        }
        return out;
    };
    // A side of 100 starts at the smallest folder and goes up, since larger previews can be scaled
    // down. A side of 384 starts at x-large and then falls back to ever smaller ones; 2000 gets
    // the same descending order, the biggest preview being the closest.
    EXPECT_EQ(folders(100), "normal large x-large ");
    EXPECT_EQ(folders(384), "x-large large normal ");
    EXPECT_EQ(folders(2000), "x-large large normal ");
}

class DesktopThumbnailsTest : public tavrin::testing::QtImageCodecTest {
protected:
    TempDir dir;
    std::shared_ptr<platform::QtImageCodec> sharedCodec = std::make_shared<platform::QtImageCodec>();
    // Built from dir and sharedCodec, so it has to be declared after them: members are initialised
    // in declaration order. With no bus there is no thumbnailer to ask, and a miss in the cache is
    // the final answer.
    DesktopThumbnails thumbnails{sharedCodec, {.cacheRoot = dir / "thumbnails", .bus = std::nullopt}};

    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Whole seconds, the same resolution the Thumb::MTime text carries.
    static std::int64_t mtimeOf(const std::filesystem::path& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_mtime;
    }
    // A cached preview of `file` in `folder` carrying these texts.
    void cachePreview(const std::filesystem::path& file, const char* folder, const std::string& uri,
                      std::int64_t mtime, int side = 256) {
        // Twice as wide as high, 256x128 by default, so that a later fit into a box shows which
        // side limited it.
        QImage preview = halves(side, side / 2);
        preview.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(uri));
        preview.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
        // The PNG's name comes from the real URI of `file`, while the text inside carries the
        // `uri` argument. A caller can thus plant a preview that is found under the right name but
        // claims to belong to another file.
        const auto png = FreedesktopThumbnailCache(dir / "thumbnails")
                             .thumbnailPath(FreedesktopThumbnailCache::thumbnailURI(file), {folder, side});
        std::filesystem::create_directories(png.parent_path());
        ASSERT_TRUE(preview.save(QString::fromStdString(png.string()), "PNG"));
    }
};

TEST_F(DesktopThumbnailsTest, TakesACachedPreviewOnlyWhileItStillNamesTheFile) {
    const auto file = write("report.pdf", Bytes{'%', 'P', 'D', 'F'});
    const auto uri = FreedesktopThumbnailCache::thumbnailURI(file);
    const auto mtime = mtimeOf(file);

    // All three previews go to the same PNG, each replacing the last, so only the texts differ
    // between the refused and the accepted cases.
    cachePreview(file, "large", uri, mtime - 10);
    EXPECT_FALSE(thumbnails.systemThumbnail(file, {384, 256})) << "stale MTime";
    cachePreview(file, "large", "file:///elsewhere.pdf", mtime);
    EXPECT_FALSE(thumbnails.systemThumbnail(file, {384, 256})) << "another file's URI";

    cachePreview(file, "large", uri, mtime);
    // A 256x128 preview in a 192x128 box is limited by its width: 192/256 is 0.75, and 128 * 0.75
    // gives a height of 96.
    const auto preview = thumbnails.systemThumbnail(file, {192, 128});
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::make_pair(preview->width, preview->height), std::make_pair(192, 96)) << "fitted";
    EXPECT_GT(preview->pixel(10, 10)[0], 200);
}

TEST_F(DesktopThumbnailsTest, DecodesImagesScaledAndUpright) {
    // The longer side is brought to 96: 96/400 is 0.24, and 300 * 0.24 gives 72.
    const auto photo = write("photo.jpg", encoded(halves(400, 300), "JPEG"));
    const auto small = thumbnails.imageThumbnail(photo, 96);
    ASSERT_TRUE(small);
    EXPECT_EQ(std::make_pair(small->width, small->height), std::make_pair(96, 72));

    // Stored as 40x20 and shown turned, so width and height swap. The limit of 100 is above both
    // sides, and the result stays 20x40 because small images are not enlarged.
    const auto turned = thumbnails.imageThumbnail(write("turned.jpg", turnedJpeg(halves(40, 20))), 100);
    ASSERT_TRUE(turned);
    EXPECT_EQ(std::make_pair(turned->width, turned->height), std::make_pair(20, 40));

    // Only the start of a PNG signature: a failed decode gives an empty result.
    EXPECT_FALSE(thumbnails.imageThumbnail(write("broken.png", Bytes{0x89, 'P', 'N', 'G'}), 96));
}

TEST_F(DesktopThumbnailsTest, OpensNothingButRegularFiles) {
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so either
    // could hold a worker for good. The names end in .png so that a refusal can't be put down to
    // the extension.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");
    for (const std::filesystem::path& path :
         {dir / "fifo.png", dir / "folder.png", std::filesystem::path("/dev/zero"), dir / "missing.png"}) {
        EXPECT_FALSE(thumbnails.imageThumbnail(path, 96)) << path;
        EXPECT_FALSE(thumbnails.systemThumbnail(path, {96, 96})) << path;
    }
}

// A thumbnailer that previews PDFs (writing the preview into the shared
// folder, as the real ones do) and fails every video.
class FakeThumbnailer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit FakeThumbnailer(std::filesystem::path root) : root_(std::move(root)) {}
    // One MIME type per Queue call, in order of arrival. Its size after the push is also the
    // handle of that request, so handles start at 1.
    std::vector<QString> queuedTypes;
    // Takes every request and then says nothing, as a hung thumbnailer does.
    std::atomic<bool> silent = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto member = message.member();
        if (member == QLatin1String("GetSupported")) {
            // Two parallel lists: the scheme at an index belongs to the MIME type at the same
            // index, which is why "file" stands there twice.
            connection.send(message.createReply(
                {QStringList{QStringLiteral("file"), QStringLiteral("file")},
                 QStringList{QStringLiteral("application/pdf"), QStringLiteral("video/mp4")}}));
        } else if (member == QLatin1String("GetFlavors")) {
            connection.send(message.createReply(
                QVariant(QStringList{QStringLiteral("normal"), QStringLiteral("large")})));
        } else if (member == QLatin1String("Queue")) {
            // Queue carries the URIs, their MIME types and the flavor, in that order. Just the
            // first URI is looked at, so this fake fits callers that ask for one file at a time.
            const auto uri = message.arguments().at(0).toStringList().at(0).toStdString();
            const auto type = message.arguments().at(1).toStringList().at(0);
            queuedTypes.push_back(type);
            const uint handle = static_cast<uint>(queuedTypes.size());
            // The reply goes out before any signal, so the caller can know its handle by the time
            // a signal names it. When silent, the caller gets the handle and nothing more.
            connection.send(message.createReply(QVariant(handle)));
            if (silent) {
                return true;
            }
            QString end = QStringLiteral("Error");
            QList<QVariant> arguments{handle, QStringList{QString::fromStdString(uri)}, 1,
                                      QStringLiteral("unsupported")};
            if (type == QLatin1String("application/pdf")) {
                // The PNG has to be in the folder before Finished is sent: the caller goes to the
                // cache when it hears the signal.
                write(uri, message.arguments().at(2).toString());
                end = QStringLiteral("Finished");
                arguments = {handle};
            }
            auto signal = QDBusMessage::createSignal(path(), interface(), end);
            signal.setArguments(arguments);
            connection.send(signal);
        } else {
            // Qt answers an unhandled call with an error reply.
            return false;
        }
        return true;
    }
    static QString path() { return QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1"); }
    static QString interface() { return QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1"); }

private:
    void write(const std::string& uri, const QString& flavor) {
        const auto file = std::filesystem::path(uri.substr(7));
        struct stat st {};
        ::stat(file.c_str(), &st);
        QImage preview(256, 128, QImage::Format_RGB32);
        preview.fill(Qt::red);
        preview.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(uri));
        preview.setText(QStringLiteral("Thumb::MTime"), QString::number(st.st_mtime));
        // The name depends on the URI alone, so an empty flavor will do here; the folder is then
        // the one the request asked for.
        const auto png = FreedesktopThumbnailCache(root_).thumbnailPath(uri, {"", 0}).filename();
        const auto target = root_ / flavor.toStdString() / png;
        std::filesystem::create_directories(target.parent_path());
        preview.save(QString::fromStdString(target.string()), "PNG");
    }

    std::filesystem::path root_;
};

// The thumbnailer is asked by MIME type, which needs the system's MIME
// database: the sandbox's data folders have none.
class DesktopThumbnailerTest : public tavrin::testing::PrivateBusTest {
protected:
    void SetUp() override {
        // An unset variable is kept apart from an empty one, so that TearDown can put back exactly
        // what was there.
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        saved_ = dirs != nullptr ? std::optional<std::string>(dirs) : std::nullopt;
        setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
        if (QMimeDatabase().mimeTypeForFile(QStringLiteral("a.pdf"), QMimeDatabase::MatchExtension).name() !=
            QLatin1String("application/pdf")) {
            // GoogleTest still calls TearDown after a skip in SetUp, so the variable is restored
            // on this path too.
            GTEST_SKIP() << "no MIME database (shared-mime-info) on this machine";
        }
        PrivateBusTest::SetUp();
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_DATA_DIRS", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_DIRS");
        }
        PrivateBusTest::TearDown();
    }

private:
    std::optional<std::string> saved_;
};

// Asked from a worker, as the service does, while this thread hears the signals.
std::optional<platform::RGBAImage> fromWorker(const DesktopThumbnails& thumbnails,
                                              const std::filesystem::path& file) {
    // Needs no lock: the worker writes it, and this thread reads it only after join.
    std::optional<platform::RGBAImage> answer;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        answer = thumbnails.systemThumbnail(file, {384, 256});
        done = true;
    });
    EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return done.load(); }, 8000)) << file;
    // Joined even when the wait above ran out, since the worker holds references to these locals
    // and destroying a joinable std::thread ends the program.
    worker.join();
    return answer;
}

TEST_F(DesktopThumbnailerTest, AsksTheThumbnailerAndWakesWhenItAnswers) {
    TempDir dir;
    FakeThumbnailer thumbnailer(dir / "thumbnails");
    offerOnServiceThread(thumbnailer, FakeThumbnailer::interface(), FakeThumbnailer::path());
    // Waited for far longer than the test waits: a worker that sits out its
    // wait, not woken by the answer, fails the test.
    const DesktopThumbnails thumbnails(std::make_shared<platform::QtImageCodec>(),
                                       {.cacheRoot = dir / "thumbnails",
                                        .thumbnailerWait = std::chrono::seconds(60),
                                        .bus = connect(QStringLiteral("client"))});
    std::ofstream(dir / "report.pdf") << "%PDF-1.4\n";
    std::ofstream(dir / "clip.mp4") << "not really";
    std::ofstream(dir / "notes.txt") << "text";
    // Hides the function of the same name, hence the :: inside the call.
    const auto fromWorker = [&](const std::filesystem::path& file) { return ::fromWorker(thumbnails, file); };
    const auto preview = fromWorker(dir / "report.pdf");
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::make_pair(preview->width, preview->height), std::make_pair(256, 128));
    EXPECT_FALSE(fromWorker(dir / "clip.mp4"));
    // text/plain is not among the supported types, so no request is queued for it, as the list
    // below confirms.
    EXPECT_FALSE(fromWorker(dir / "notes.txt"));
    EXPECT_EQ(thumbnailer.queuedTypes,
              (std::vector<QString>{QStringLiteral("application/pdf"), QStringLiteral("video/mp4")}));
}

// The waits hold the shared workers: a thumbnailer that never answers costs
// one wait, not one per file, and is asked again once it speaks.
TEST_F(DesktopThumbnailerTest, ASilentThumbnailerIsAskedOnceUntilItIsHeardAgain) {
    TempDir dir;
    FakeThumbnailer thumbnailer(dir / "thumbnails");
    thumbnailer.silent = true;
    offerOnServiceThread(thumbnailer, FakeThumbnailer::interface(), FakeThumbnailer::path());
    // Kept so that the late signal can be sent from the thumbnailer's own connection.
    const QString service = lastConnection();
    const DesktopThumbnails thumbnails(std::make_shared<platform::QtImageCodec>(),
                                       {.cacheRoot = dir / "thumbnails",
                                        .thumbnailerWait = std::chrono::milliseconds(200),
                                        .bus = connect(QStringLiteral("client"))});
    for (int i = 0; i < 4; ++i) {
        const auto file = dir / ("report" + std::to_string(i) + ".pdf");
        std::ofstream(file) << "%PDF-1.4\n";
        // The first file sits out the 200 ms; the other three get an empty answer without a Queue
        // call, which leaves the count at 1.
        EXPECT_FALSE(fromWorker(thumbnails, file));
    }
    EXPECT_EQ(thumbnailer.queuedTypes.size(), 1U);
    EXPECT_TRUE(thumbnails.isThumbnailerSilent());

    // Its late answer to the first request shows it is back.
    thumbnailer.silent = false;
    auto finished = QDBusMessage::createSignal(FakeThumbnailer::path(), FakeThumbnailer::interface(),
                                               QStringLiteral("Finished"));
    // Handle 1 is the one the first request was given. No preview was written for it, so it is the
    // signal itself that ends the silence.
    finished.setArguments({1U});
    ASSERT_TRUE(QDBusConnection(service).send(finished));
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return !thumbnails.isThumbnailerSilent(); }, 8000));
    // This file was turned away while the thumbnailer was silent; the refusal isn't remembered,
    // and now it becomes the second request.
    EXPECT_TRUE(fromWorker(thumbnails, dir / "report3.pdf"));
    EXPECT_EQ(thumbnailer.queuedTypes.size(), 2U);
}

} // namespace

#include "DesktopThumbnailsTests.moc"
