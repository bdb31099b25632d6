/*
 * Checks which file paths are read out of dropped mime data, and that a file type icon can be had
 * for files of different kinds. The drop test builds real entries in a temporary directory and
 * offers them as a URI list, as plain text and as raw bytes. Providers are counted before the
 * paths are filtered, so the two steps can be told apart. Both tests start the Qt test application
 * first.
 */
#include "Features/Tray/FileShelf/Views/DroppedItemProvider.h"
#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using tavrin::testing::TempDir;

TEST(DroppedItemProvider, KeepsTheDroppedFilesAndFoldersInOrder) {
    tavrin::testing::qtTestApp();
    TempDir dir;
    std::ofstream(dir / "a b.txt") << "x";
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A name that is no UTF-8 survives only as the drop wrote it.
    const std::filesystem::path odd = dir / "caf\xe9";
    std::ofstream(odd) << "x";

    QMimeData files;
    // Only the first path is percent-encoded by QUrl, its space becoming %20. The %E9 at the end
    // must come back as the single byte of the odd name.
    files.setData(
        QStringLiteral("text/uri-list"),
        QByteArray::fromStdString("# dragged\r\n" +
                                  QUrl::fromLocalFile(QString::fromStdString((dir / "a b.txt").string()))
                                      .toString(QUrl::FullyEncoded)
                                      .toStdString() +
                                  "\r\nhttps://example.com/a.txt\r\nfile:///dev/zero\r\nfile://" +
                                  (dir / "fifo").string() + "\r\nfile://" + (dir / "folder").string() +
                                  "\r\nfile://" + (dir / "caf").string() + "%E9\r\n"));
    files.setText(QStringLiteral("ignored when URLs come"));
    // Six URLs give six providers: the "#" line and the text don't count. The web address, the
    // device and the FIFO fall away only when the paths are resolved, which leaves three.
    EXPECT_EQ(droppedItemProviders(files).size(), 6u);
    EXPECT_EQ(droppedFileURLs(files),
              (std::vector<std::filesystem::path>{dir / "a b.txt", dir / "folder", odd}));

    QMimeData text;
    // The blanks and the line break around the path must be trimmed for it to be found.
    text.setText(QString::fromStdString("  " + (dir / "a b.txt").string() + "\n"));
    EXPECT_EQ(droppedFileURLs(text), std::vector<std::filesystem::path>{dir / "a b.txt"});

    QMimeData bytes;
    bytes.setData(QStringLiteral("application/x-custom"),
                  QByteArray::fromStdString("file://" + (dir / "folder").string()));
    // The length is given because these are raw bytes; they add no path to the result.
    bytes.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6));
    EXPECT_EQ(droppedFileURLs(bytes), std::vector<std::filesystem::path>{dir / "folder"});
}

TEST(DesktopThumbnails, DrawsAnIconForAnyFileByItsType) {
    tavrin::testing::qtTestApp();
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    // The cache lives under the temporary directory, and no bus is given.
    const platform::DesktopThumbnails thumbnails(std::make_shared<platform::QtImageCodec>(),
                                                 {.cacheRoot = dir / "thumbnails", .bus = std::nullopt});
    // Only the folder exists, so the other two icons have to come from the name alone.
    for (const auto& file : {dir / "missing.pdf", dir / "folder", dir / "no-extension"}) {
        const auto icon = thumbnails.iconForFile(file, 64);
        ASSERT_TRUE(icon) << file;
        EXPECT_GT(icon->width, 0);
        // 64 is an upper bound, so a smaller icon passes too.
        EXPECT_LE(icon->width, 64);
    }
    EXPECT_GT(thumbnails.screenScale(), 0);
}

} // namespace
