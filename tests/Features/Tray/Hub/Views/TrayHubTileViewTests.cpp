/*
 * Exercises the hub's tray tile as a live Qt widget over a real shelf, together with its rows,
 * status line and sidebar value. Tests send enter, leave, drag and drop events straight to the
 * widgets, then read back widget state, rendered pixels and the shelf itself. Two queues matter:
 * the manual loop carries the work of a drop and is run by loop.runPending(), while
 * app.processEvents() handles Qt's own events after a row's removal. The counters opened and
 * notified record what the tile asks of the hub.
 */
#include "Features/Tray/Hub/Views/TrayHubTile.h"

#include "../TrayShelfStage.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"
#include "Features/Tray/Hub/Views/TrayFileRow.h"
#include "Features/Tray/Hub/Views/TraySidebarValue.h"
#include "Features/Tray/Hub/Views/TrayStatusLine.h"
#include "Platform/Testing/FakeThumbnails.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

class TrayHubTileTest : public ::testing::Test, protected trayhubtest::TrayShelfStage {
protected:
    std::unique_ptr<TrayHubTile> make() {
        TavrinHubTileContext hub;
        // Both callbacks capture the fixture, not the tile, so they remain valid after a test
        // destroys its tile.
        hub.open = [this] { ++opened; };
        hub.notify = [this](const std::string&) { ++notified; };
        auto tile = std::make_unique<TrayHubTile>(*shelf, hub);
        // The theme is fixed before the tile is shown, so the colour checks can compare against
        // TavrinTheme::dark().
        ViewEnvironment::setTheme(tile.get(), TavrinTheme::dark());
        tile->resize(300, 260);
        tile->show();
        return tile;
    }
    // Reads the text the row displays, whereas rowNames() reads the file name stored in the row's
    // item. The two differ for a name with a line break.
    static std::string nameOf(const TrayFileRow* row) { return row->nameShown().toStdString(); }
    static std::vector<std::string> rowNames(const TrayHubTile& tile) {
        std::vector<std::string> shown;
        for (const auto* row : tile.rows()) {
            shown.push_back(row->item().fileName);
        }
        return shown;
    }
    static void hover(QWidget* widget, bool inside) {
        if (inside) {
            // sendEvent delivers synchronously, so the hover state can be checked on return
            // without moving a real pointer.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(widget, &leave);
        }
    }
    // The caller owns the data. Drag events keep only a bare pointer to it, so it must live until
    // the event has been delivered.
    static std::unique_ptr<QMimeData> filesData(const std::vector<std::filesystem::path>& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const auto& path : paths) {
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        }
        data->setUrls(urls);
        return data;
    }
    static bool dragEnter(QWidget* target, const QMimeData& data) {
        // The middle of the 300 by 260 tile.
        QDragEnterEvent enter(QPoint(150, 130), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Clears the accepted flag first, so a true result can come only from the widget's own
        // handling.
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }
    // As Qt delivers a drop: an enter comes first.
    static bool dropOn(QWidget* target, const QMimeData& data) {
        dragEnter(target, data);
        QDropEvent drop(QPointF(150, 130), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    QApplication& app = tavrin::testing::qtTestApp();
    // The stage is a base class, so its loop and clock exist before this member is built and
    // outlast it.
    Installation timing = ViewTiming::install(loop, clock);
    int opened = 0;
    int notified = 0;
};

TEST_F(TrayHubTileTest, AnEmptyShelfShowsItsNoteAndNoSidebarValue) {
    auto tile = make();
    EXPECT_EQ(tile->card()->title().toStdString(), "Tray");
    EXPECT_EQ(tile->card()->status()->toStdString(), "No files yet");
    ASSERT_NE(tile->emptyText(), nullptr);
    EXPECT_EQ(tile->emptyText()->text().toStdString(), "Drop files here to keep them at hand.");
    // No limit, so the note may wrap onto as many lines as it needs.
    EXPECT_EQ(tile->emptyText()->lineLimit(), std::nullopt);
    EXPECT_TRUE(tile->rows().empty());
    EXPECT_FALSE(tile->dropOutline()->isVisible());
    ASSERT_NE(tile->card()->openButton(), nullptr);
    EXPECT_EQ(tile->card()->openButton()->label().toStdString(), "Open Tray");
    tile->card()->openButton()->click();
    EXPECT_EQ(opened, 1);
    saveViewImage(renderWidget(*tile), QStringLiteral("TrayHubTile"), QStringLiteral("empty"));

    TraySidebarValue sidebar(*shelf);
    // The sidebar itself is not shown here, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the value would appear along with its parent.
    EXPECT_FALSE(sidebar.value()->isVisibleTo(&sidebar));
    TrayStatusLine status(*shelf);
    EXPECT_EQ(status.text().toStdString(), "No files yet");

    // The sidebar value, the status line and the tile were all built while the shelf was empty.
    // They must follow this change on their own, with no event processing in between.
    shelf->addItems({file("one.txt")});
    EXPECT_TRUE(sidebar.value()->isVisibleTo(&sidebar));
    EXPECT_EQ(sidebar.value()->text().toStdString(), "1");
    EXPECT_EQ(status.text().toStdString(), "1 file");
    EXPECT_EQ(tile->card()->status()->toStdString(), "1 file");
    EXPECT_EQ(tile->emptyText(), nullptr);
    EXPECT_EQ(tile->rows().size(), 1U);
}

TEST_F(TrayHubTileTest, ListsTheThreeOldestFilesLetterForLetter) {
    // The first name looks like markup, which a label that interprets rich text would swallow. It
    // must appear as typed.
    shelf->addItems(
        {file("<img src=x>.txt", 1200), file("b.pdf"), file("c.png"), file("d.txt"), file("e.txt")});
    auto tile = make();
    EXPECT_EQ(tile->card()->status()->toStdString(), "5 files");
    ASSERT_EQ(rowNames(*tile), (std::vector<std::string>{"<img src=x>.txt", "b.pdf", "c.png"}));
    const TrayFileRow* first = tile->rows()[0];
    EXPECT_EQ(nameOf(first), "<img src=x>.txt");
    EXPECT_EQ(first->sizeShown().toStdString(), shelf->items().get()[0].fileSizeFormatted);
    EXPECT_EQ(first->height(), 50);
    EXPECT_EQ(first->thumbnail()->size(), QSize(34, 40));
    EXPECT_EQ(first->thumbnail()->fileURL(), shelf->items().get()[0].fileURL);
    EXPECT_FALSE(first->actionStrip()->isVisibleTo(first));
    TraySidebarValue sidebar(*shelf);
    EXPECT_EQ(sidebar.value()->text().toStdString(), "5");
    saveViewImage(renderWidget(*tile), QStringLiteral("TrayHubTile"), QStringLiteral("5files"));

    // Removing the first brings the fourth in; rows still there stay the same widgets.
    TrayFileRow* second = tile->rows()[1];
    tile->rows()[0]->removeButton()->click();
    app.processEvents();
    EXPECT_EQ(rowNames(*tile), (std::vector<std::string>{"b.pdf", "c.png", "d.txt"}));
    EXPECT_EQ(tile->rows()[0], second);
    EXPECT_EQ(tile->card()->status()->toStdString(), "4 files");
    // Removing a file from its row sends no notice to the hub.
    EXPECT_EQ(notified, 0);
}

TEST_F(TrayHubTileTest, ANameWithALineBreakShowsAndIsReadOnOneLine) {
    shelf->addItems({file("two\nlines.txt")});
    auto tile = make();
    ASSERT_EQ(tile->rows().size(), 1U);
    const TrayFileRow* row = tile->rows()[0];
    // The line break is shown as a space, while the file on disk keeps its real name.
    EXPECT_EQ(nameOf(row), "two lines.txt");
    // Screen readers get the accessible name, so it needs the same treatment as the visible text.
    EXPECT_FALSE(row->accessibleName().contains(QLatin1Char('\n')));
}

TEST_F(TrayHubTileTest, HoverShowsTheButtonsAndTheFillAndScreenReadersNeedNoHover) {
    shelf->addItems({file("a.txt"), file("b.txt")});
    auto tile = make();
    TrayFileRow* row = tile->rows()[0];
    const QColor control = toQColor(TavrinTheme::dark().control());
    // A spot near the left edge at half of the row's height of 50, so the sample reads the row's
    // background: clear without hover, the control colour with it.
    const QPoint insidePadding(4, 25);
    EXPECT_EQ(colorAt(renderWidget(*row), insidePadding).alpha(), 0);

    hover(row, true);
    EXPECT_TRUE(row->showsActions());
    EXPECT_TRUE(row->actionStrip()->isVisibleTo(row));
    EXPECT_EQ(row->openButton()->label().toStdString(), "Open");
    EXPECT_EQ(row->revealButton()->label().toStdString(), "Show in folder");
    EXPECT_EQ(row->removeButton()->label().toStdString(), "Remove from the tray");
    // The strip sits at the trailing end, over the texts.
    EXPECT_EQ(row->actionStrip()->geometry().right(), row->width() - 8 - 1);
    EXPECT_TRUE(colorsClose(colorAt(renderWidget(*row), insidePadding), control));
    // Hover belongs to one row; its neighbour stays as it was.
    EXPECT_FALSE(tile->rows()[1]->showsActions());

    hover(row, false);
    EXPECT_FALSE(row->actionStrip()->isVisibleTo(row));
    EXPECT_EQ(colorAt(renderWidget(*row), insidePadding).alpha(), 0);

    // The pointer has left by now, so the actions below are offered and carried out while the
    // buttons are hidden.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->actionInterface(), nullptr);
    EXPECT_EQ(element->actionInterface()->actionNames(),
              (QStringList{QStringLiteral("Open"), QStringLiteral("Show in folder"),
                           QStringLiteral("Remove from the tray")}));
    element->actionInterface()->doAction(QStringLiteral("Remove from the tray"));
    app.processEvents();
    EXPECT_EQ(names(), (std::vector<std::string>{"b.txt"}));
}

TEST_F(TrayHubTileTest, OnlyAFileDragLightsTheOutlineAndADropOpensThePage) {
    const auto onShelf = file("kept.txt");
    shelf->addItems({onShelf});
    auto tile = make();

    QMimeData text;
    text.setText(QStringLiteral("just words"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.png"))});
    // Plain text and a web link both lack a local file, so the tile must refuse the enter as well
    // as the drop.
    for (const QMimeData* data : {&text, &web}) {
        EXPECT_FALSE(dragEnter(tile.get(), *data));
        EXPECT_FALSE(tile->isDropTargeted());
        EXPECT_FALSE(dropOn(tile.get(), *data));
    }

    // One new file and one already on the shelf. The duplicate keeps its place and the new file
    // goes to the end, which gives kept.txt, new.txt further down even though the drag lists them
    // the other way round.
    const auto fresh = filesData({file("new.txt"), onShelf});
    EXPECT_TRUE(dragEnter(tile.get(), *fresh));
    EXPECT_TRUE(tile->isDropTargeted());
    EXPECT_TRUE(tile->dropOutline()->isVisible());
    const QImage lit = renderWidget(*tile);
    saveViewImage(lit, QStringLiteral("TrayHubTile"), QStringLiteral("droptarget"));
    // One pixel in from the left edge at mid-height, which falls on the outline of width 2. The
    // last argument allows some deviation in the rendered colour.
    EXPECT_TRUE(colorsClose(colorAt(lit, QPoint(1, 130)), toQColor(TavrinTheme::dark().accent()), 12));
    EXPECT_EQ(tile->dropOutline()->lineWidth(), 2);
    EXPECT_EQ(tile->dropOutline()->radius(), 16);
    QDragLeaveEvent leave;
    QApplication::sendEvent(tile.get(), &leave);
    EXPECT_FALSE(tile->isDropTargeted());
    EXPECT_FALSE(tile->dropOutline()->isVisible());

    // Accepted at once; the shelf and the page follow on the loop.
    EXPECT_TRUE(dropOn(tile.get(), *fresh));
    // The highlight goes out with the drop itself, before the loop has done any of the work.
    EXPECT_FALSE(tile->isDropTargeted());
    EXPECT_EQ(opened, 0);
    loop.runPending();
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.txt", "new.txt"}));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rowNames(*tile), (std::vector<std::string>{"kept.txt", "new.txt"}));

    // Nothing new: the page opens all the same.
    EXPECT_TRUE(dropOn(tile.get(), *filesData({onShelf})));
    // The dropped data was a temporary and is already gone, so whatever the queued work needs must
    // have been taken from it during the drop.
    loop.runPending();
    EXPECT_EQ(opened, 2);
    // A drop whose files are gone changes nothing and opens nothing.
    EXPECT_TRUE(dropOn(tile.get(), *filesData({dir / "gone.txt"})));
    loop.runPending();
    // Still 2: a drop of known files opens the page, but one that yields no file does not, even
    // though the tile accepted it.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(shelf->items().get().size(), 2U);
}

TEST_F(TrayHubTileTest, ADropOutlivesItsTile) {
    auto tile = make();
    dropOn(tile.get(), *filesData({file("a.txt")}));
    // The tile dies between accepting the drop and the loop's run. The file must still arrive and
    // the page still open, so the queued work may not lean on the tile.
    tile.reset();
    loop.runPending();
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(opened, 1);
}

TEST_F(TrayHubTileTest, ARowGoneBeforeItsThumbnailArrivesOnlyFillsTheCache) {
    // Separate from the stage's immediate background: this one holds its work until runAll(),
    // which keeps the thumbnail request open while the row is removed.
    platform::testing::FakeBackground rendering;
    auto previews = std::make_shared<platform::testing::FakeThumbnails>();
    ThumbnailService thumbnails{
        std::make_shared<ThumbnailMemoryCache>(ThumbnailService::kSharedCacheCapacity),
        std::make_shared<ThumbnailRequestCoalescer>(), previews, loop, rendering};
    // Declared after the service and before the tile, so the tile goes first, then the
    // installation, then the service.
    const Installation installed = ThumbnailService::install(thumbnails);
    const auto first = file("first.png");
    const auto second = file("second.png");
    // The two images have swapped sides, 8 by 4 and 4 by 8, so the size alone tells which file a
    // thumbnail belongs to.
    previews->setImage(first, platform::testing::FakeThumbnails::blank(8, 4));
    previews->setImage(second, platform::testing::FakeThumbnails::blank(4, 8));
    shelf->addItems({first, second});
    auto tile = make();
    // Guards the premise: were the request already finished, the removal below would prove
    // nothing.
    ASSERT_TRUE(tile->rows()[0]->thumbnail()->isRequestRunning());

    tile->rows()[0]->removeButton()->click();
    app.processEvents();
    // Rendering and the loop can feed each other, so both are drained in turn until neither has
    // work. The limit of 10 rounds keeps an endless exchange from hanging the test.
    for (int i = 0; i < 10 && (rendering.pending() > 0 || loop.pendingPostCount() > 0); ++i) {
        rendering.runAll();
        loop.runPending();
    }
    // The removed file's image was still rendered and cached.
    EXPECT_NE(thumbnails.cachedThumbnail(first, ShelfCardRules::thumbnailRequestSize), nullptr);
    ASSERT_EQ(tile->rows().size(), 1U);
    ASSERT_TRUE(tile->rows()[0]->thumbnail()->thumbnailImage());
    // The remaining row shows its own 4 by 8 image, not the late one from the removed row.
    EXPECT_EQ(tile->rows()[0]->thumbnail()->thumbnailImage()->size(), QSize(4, 8));
}

TEST_F(TrayHubTileTest, QuietTextsTakeTheSecondaryColourUnderIncreasedContrast) {
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    for (const TavrinTheme& theme : {TavrinTheme::dark(), contrast}) {
        // The shelf is still empty here, so each tile has its note. The theme set next replaces
        // the dark one from make().
        auto empty = make();
        ViewEnvironment::setTheme(empty.get(), theme);
        EXPECT_EQ(empty->emptyText()->color(), theme.textTertiary());
    }
    // Under increased contrast the two colours coincide, which is why the size text is later
    // compared with the secondary one.
    EXPECT_EQ(contrast.textTertiary(), contrast.textSecondary());
    shelf->addItems({file("a.txt")});
    auto tile = make();
    const TrayFileRow* row = tile->rows()[0];
    EXPECT_EQ(row->nameColor(), toQColor(TavrinTheme::dark().textPrimary()));
    EXPECT_EQ(row->sizeColor(), toQColor(TavrinTheme::dark().textTertiary()));
    // Changed on a tile already on show: the existing row must recolour without being rebuilt.
    ViewEnvironment::setTheme(tile.get(), contrast);
    EXPECT_EQ(row->sizeColor(), toQColor(contrast.textSecondary()));
}

} // namespace
