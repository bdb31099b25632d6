#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/ImageFixtures.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <sys/stat.h>

namespace {

using platform::DesktopThumbnails;
using platform::FreedesktopThumbnailCache;
using tavrin::testing::TempDir;

TEST(FreedesktopThumbnailCache, NamesFilesAsTheDesktopsThumbnailersDo) {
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

    const auto folders = [](int side) {
        std::string out;
        for (const auto& flavor : FreedesktopThumbnailCache::flavorsFor(side)) {
            out += std::string(flavor.folder) + " ";
        }
        return out;
    };
    EXPECT_EQ(folders(100), "normal large x-large ");
    EXPECT_EQ(folders(384), "x-large large normal ");
    EXPECT_EQ(folders(2000), "x-large large normal ");
}

class DesktopThumbnailsTest : public tavrin::testing::QtImageCodecTest {
protected:
    TempDir dir;
    std::shared_ptr<platform::QtImageCodec> sharedCodec = std::make_shared<platform::QtImageCodec>();
    DesktopThumbnails thumbnails{sharedCodec, {.cacheRoot = dir / "thumbnails", .useThumbnailer = false}};

    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::int64_t mtimeOf(const std::filesystem::path& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_mtime;
    }
    // A cached preview of `file` in `folder` carrying these texts.
    void cachePreview(const std::filesystem::path& file, const char* folder, const std::string& uri,
                      std::int64_t mtime, int side = 256) {
        QImage preview = halves(side, side / 2);
        preview.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(uri));
        preview.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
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

    cachePreview(file, "large", uri, mtime - 10);
    EXPECT_FALSE(thumbnails.systemThumbnail(file, {384, 256})) << "stale MTime";
    cachePreview(file, "large", "file:///elsewhere.pdf", mtime);
    EXPECT_FALSE(thumbnails.systemThumbnail(file, {384, 256})) << "another file's URI";

    cachePreview(file, "large", uri, mtime);
    const auto preview = thumbnails.systemThumbnail(file, {192, 128});
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::make_pair(preview->width, preview->height), std::make_pair(192, 96)) << "fitted";
    EXPECT_GT(preview->pixel(10, 10)[0], 200);
}

TEST_F(DesktopThumbnailsTest, DecodesImagesScaledAndUpright) {
    const auto photo = write("photo.jpg", encoded(halves(400, 300), "JPEG"));
    const auto small = thumbnails.imageThumbnail(photo, 96);
    ASSERT_TRUE(small);
    EXPECT_EQ(std::make_pair(small->width, small->height), std::make_pair(96, 72));

    const auto turned = thumbnails.imageThumbnail(write("turned.jpg", turnedJpeg(halves(40, 20))), 100);
    ASSERT_TRUE(turned);
    EXPECT_EQ(std::make_pair(turned->width, turned->height), std::make_pair(20, 40));

    EXPECT_FALSE(thumbnails.imageThumbnail(write("broken.png", Bytes{0x89, 'P', 'N', 'G'}), 96));
}

TEST_F(DesktopThumbnailsTest, OpensNothingButRegularFiles) {
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");
    for (const std::filesystem::path& path :
         {dir / "fifo.png", dir / "folder.png", std::filesystem::path("/dev/zero"), dir / "missing.png"}) {
        EXPECT_FALSE(thumbnails.imageThumbnail(path, 96)) << path;
        EXPECT_FALSE(thumbnails.systemThumbnail(path, {96, 96})) << path;
    }
}

} // namespace
