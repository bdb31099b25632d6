/*
 * Checks what a card's drag host hands to the outside: the mime data and pictures of a drag, and
 * the context menu of its file. Drag pictures come from the thumbnail cache the stage installs, so
 * the test compares a drag before and after that cache is filled. Menu tests set an item on the
 * host, build the menu and trigger its entries. The last test runs a real popup and deletes the
 * card from inside the menu's own event loop.
 */
#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"

#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "ShelfCardViewStage.h"
#include "Support/UnwrittenFifo.h"
#include "Support/ViewRendering.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using shelfcardtest::ShelfCardViewStage;
using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;

class MultiFileDragHostViewTest : public ::testing::Test {
protected:
    ShelfCardViewStage stage;

    // Writes a real image, so that decoding it would show its colour.
    std::filesystem::path writePNG(const std::string& name, QColor color) const {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(color);
        const auto path = stage.dir / name;
        image.save(QString::fromStdString(path.string()), "PNG");
        return path;
    }

    // Writes separators as "-", so positions and counts in the list match those of menu.actions().
    static QStringList titles(QMenu& menu) {
        QStringList out;
        for (QAction* action : menu.actions()) {
            out << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return out;
    }
};

TEST_F(MultiFileDragHostViewTest, ADragOffersFileURLsAndTheCopyMarker) {
    const std::vector<std::filesystem::path> urls{"/tmp/a b.pdf", "/tmp/c.png"};
    // The caller owns the data that is returned, so it goes straight into a unique_ptr.
    std::unique_ptr<QMimeData> data(MultiFileDragHostView::makeDragData(urls));
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.pdf")),
                                         QUrl::fromLocalFile(QStringLiteral("/tmp/c.png"))}));
    // The first line names the operation, then comes one percent-encoded URL per line, with no
    // line break at the end.
    EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")),
              QByteArray("copy\nfile:///tmp/a%20b.pdf\nfile:///tmp/c.png"));
}

TEST_F(MultiFileDragHostViewTest, DragImagesShowTheCardsThumbnailAndTheIconOtherwise) {
    // The file on disk is red all over, so red in the early picture could only come from decoding
    // it.
    const auto photo = writePNG("photo.png", Qt::red);
    // Wide: red in the middle, blue at the sides, as the shelf made it.
    platform::RGBAImage thumbnail = platform::testing::FakeThumbnails::blank(192, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 192; ++x) {
            // Rows follow each other without gaps: pixel x = 64 in row 1 starts at byte (192 + 64)
            // * 4 = 1024.
            auto* pixel = thumbnail.pixels.data() + (static_cast<std::size_t>(y) * 192 + x) * 4;
            const bool middle = x >= 64 && x < 128;
            pixel[0] = middle ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = middle ? 0 : 255;
            pixel[3] = 255;
        }
    }
    stage.previews->setImage(photo, thumbnail);

    // Before the card's thumbnail is made, the drag decodes nothing itself:
    // it starts at once, with the icon.
    const QImage early = MultiFileDragHostView::dragPreview(photo);
    EXPECT_FALSE(colorsClose(colorAt(early, {32, 32}), Qt::red)) << "the file was decoded for the drag";
    // The drag must not ask the preview service either, as a request would be recorded here.
    EXPECT_TRUE(stage.previews->imageCalls.empty());

    // Requests the size the cards use, which puts the thumbnail into the cache that the next drag
    // reads.
    stage.thumbnails.thumbnail(photo, ShelfCardRules::thumbnailRequestSize, [](ThumbnailImagePtr) {});
    stage.settle();
    const QImage picture = MultiFileDragHostView::dragPreview(photo);
    tavrin::testing::saveViewImage(picture, QStringLiteral("MultiFileDragHostView"), QStringLiteral("image"));
    EXPECT_EQ(picture.size(), QSize(64, 64));
    // Filled keeping its shape: the middle third covers the square.
    for (const int x : {8, 32, 56}) {
        // Squeezed from 192 to 64 points, the red third would cover only about x = 21 to 42, and 8
        // and 56 would be blue.
        EXPECT_TRUE(colorsClose(colorAt(picture, {x, 32}), Qt::red)) << "squeezed at " << x;
    }
    // Rounded: the very corner stays clear.
    EXPECT_EQ(colorAt(picture, {0, 0}).alpha(), 0);

    // Named like images, but a FIFO (never opened, so the drag never hangs),
    // an oversized file and a damaged one all get the icon on the window
    // ground instead.
    tavrin::testing::UnwrittenFifo pipe(stage.dir / "pipe.png");
    ASSERT_TRUE(pipe.created());
    const auto& fifo = pipe.path();
    const auto big = stage.dir / "big.png";
    std::ofstream(big).put('x');
    // Grows the one-byte file to 17 MiB by setting its length, without writing that much data.
    std::filesystem::resize_file(big, 17U * 1024U * 1024U);
    const auto damaged = stage.dir / "damaged.jpg";
    std::ofstream(damaged) << "not a picture";
    // notes.txt is never written, so a missing file without an image name is covered as well.
    for (const auto& path : {fifo, big, damaged, stage.dir / "notes.txt"}) {
        QImage icon;
        // Opening a FIFO for reading normally blocks until a writer comes, so the call goes
        // through the pipe's helper and not directly.
        EXPECT_TRUE(pipe.returnsUnwritten([&] { icon = MultiFileDragHostView::dragPreview(path); })) << path;
        EXPECT_FALSE(colorsClose(colorAt(icon, {32, 5}), Qt::red)) << path;
        EXPECT_GT(colorAt(icon, {32, 5}).alpha(), 200) << path;
    }

    // Three files stack 6 points apart.
    const QPixmap stack = MultiFileDragHostView::stackedPreview({photo, fifo, big});
    // The 64-point picture plus two steps of 6 gives 64 + 12 = 76 each way.
    EXPECT_EQ(stack.size(), QSize(76, 76));
}

TEST_F(MultiFileDragHostViewTest, TheMenuMatchesTheFileAndRunsItsActions) {
    MultiFileDragHostView host;
    // Without an item there is nothing to act on, so no menu is built.
    EXPECT_EQ(host.makeContextMenu(), nullptr);

    std::vector<std::string> previewed;
    std::vector<std::string> removed;
    host.setOnQuickLookItem([&](const std::string& id) { previewed.push_back(id); });
    host.setOnRemoveItem([&](const std::string& id) { removed.push_back(id); });
    host.setCurrentItem(ShelfCardViewStage::item("/tmp/report.pdf", "P"));
    auto menu = host.makeContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("File actions"));
    const QStringList shown = titles(*menu);
    // Separators are counted here. The check has to stop the test on failure, because entries are
    // read by index below.
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown.first(), QStringLiteral("Quick Look"));
    EXPECT_EQ(menu->actions().first()->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(shown[1], QStringLiteral("Open"));
    EXPECT_EQ(shown[2], QStringLiteral("-"));
    EXPECT_EQ(shown[3], QStringLiteral("Show in folder"));
    EXPECT_FALSE(menu->actions()[3]->icon().isNull());
    menu->actions().first()->trigger();
    // Remove is expected to be the last entry; both callbacks get the item's id, not its path.
    menu->actions().last()->trigger();
    EXPECT_EQ(previewed, (std::vector<std::string>{"P"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"P"}));

    // A new item on the same host changes the next menu: a script opens as a program, and the menu
    // is one entry shorter than the PDF's.
    host.setCurrentItem(ShelfCardViewStage::item("/tmp/install.sh", "S"));
    menu = host.makeContextMenu();
    EXPECT_EQ(titles(*menu).first(), QStringLiteral("Open program…"));
    EXPECT_EQ(titles(*menu).size(), 8);
}

TEST_F(MultiFileDragHostViewTest, ACardTakenAwayWhileItsMenuIsOpenTakesTheMenuAlong) {
    // The notch may close while the menu runs its loop, and the card with it.
    auto* card = new QWidget;
    // The host is a child of the card, so deleting the card deletes both; neither pointer may be
    // used after the event.
    auto* host = new MultiFileDragHostView(card);
    host->setCurrentItem(ShelfCardViewStage::item("/tmp/report.pdf", "P"));
    host->resize(100, 100);
    card->show();
    bool menuShown = false;
    QPointer<QMenu> menu;
    // Has to be queued before the event is sent: sendEvent() doesn't return while the menu runs
    // its loop, and the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Noted before the delete, because the QPointer turns null once the menu is destroyed.
        menuShown = menu != nullptr;
        delete card;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), host->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(host, &event);
    EXPECT_TRUE(menuShown);
    // Null together with menuShown means that the menu was open and went away with its card.
    EXPECT_TRUE(menu.isNull());
}

} // namespace
