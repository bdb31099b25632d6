/*
 * Drives the clipboard's hub tile, sidebar value and status line as real widgets over a history
 * service on fake clocks and a fake pasteboard. The stage's helpers fill the history, the tests
 * click or hover the tile's rows, and the results are read from the child widgets, the pasteboard
 * and the callbacks the tile was given. Time moves by hand on two clocks, the run loop and the
 * boot-time scheduler, because the tile's glow has to end correctly across a sleep as well. The
 * last test builds the same views through the hub's registry instead of directly.
 */
#include "Features/Clipboard/Hub/Views/ClipboardHubTile.h"

#include "../../Views/ClipboardViewStage.h"
#include "App/TavrinModules.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Clipboard/Hub/Views/ClipboardSidebarValue.h"
#include "Features/Clipboard/Hub/Views/ClipboardStatusLine.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Views/ClipboardModuleDescriptor.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

class ClipboardHubTileTest : public ::testing::Test, protected clipboardviewtest::ClipboardViewStage {
protected:
    std::unique_ptr<ClipboardHubTile> make() {
        TavrinHubTileContext hub;
        // Both callbacks capture the fixture, so a tile must not outlive the test body that made
        // it.
        hub.open = [this] { ++opened; };
        hub.notify = [this](const std::string& message) { notices.push_back(message); };
        auto tile = std::make_unique<ClipboardHubTile>(*service, hub);
        tile->resize(300, 260);
        tile->show();
        return tile;
    }
    static std::string snippetOf(QWidget* row) {
        return row->findChild<PlainTextBlock*>(QStringLiteral("clipboardHubRowSnippet"))
            ->text()
            .toStdString();
    }
    static std::string ageOf(QWidget* row) {
        return row->findChild<PlainTextBlock*>(QStringLiteral("clipboardHubRowAge"))->text().toStdString();
    }

    // Time awake: the run loop and the boot-time clock move together.
    void awake(double seconds) {
        loop.advance(seconds);
        bootTimers.advance(seconds);
    }

    int opened = 0;
    std::vector<std::string> notices;
};

TEST_F(ClipboardHubTileTest, AnEmptyHistoryShowsTheEmptyTextAndNoSidebarValue) {
    auto tile = make();
    EXPECT_EQ(tile->card()->title().toStdString(), "Clipboard");
    EXPECT_EQ(tile->card()->status()->toStdString(), "0 texts · 0 images");
    ASSERT_NE(tile->emptyText(), nullptr);
    EXPECT_EQ(tile->emptyText()->text().toStdString(), "Copied texts show up here.");
    EXPECT_EQ(tile->imagesNote(), nullptr);
    EXPECT_TRUE(tile->rows().empty());
    EXPECT_FALSE(tile->card()->isLive());
    tile->card()->openButton()->click();
    EXPECT_EQ(opened, 1);

    ClipboardSidebarValue sidebar(*service);
    // The sidebar itself is not shown in this test, so isVisible() would be false either way;
    // isVisibleTo() asks whether the value would appear if its parent did.
    EXPECT_FALSE(sidebar.value()->isVisibleTo(&sidebar));
    setImages({image("i")});
    EXPECT_TRUE(sidebar.value()->isVisibleTo(&sidebar));
    EXPECT_EQ(sidebar.value()->text().toStdString(), "1");
    ASSERT_NE(tile->imagesNote(), nullptr);
    EXPECT_EQ(tile->imagesNote()->text().toStdString(), "Images are in the clipboard page.");
    // The empty text goes by the texts alone: with one image and no text it stays, next to the
    // note about images.
    EXPECT_NE(tile->emptyText(), nullptr);

    ClipboardStatusLine status(*service);
    EXPECT_EQ(status.text().toStdString(), "0 texts · 1 images");
}

TEST_F(ClipboardHubTileTest, ListsTheThreeNewestTextsLetterForLetter) {
    setTexts({text("a", "<b>uno</b>\ncon salto", 10), text("b", "dos", 120), text("c", "tres", 3 * 3600),
              text("d", "cuatro fijo", 4000, true)});
    auto tile = make();
    ASSERT_EQ(tile->rows().size(), 3U);
    // The tags stay as letters, which a label reading rich text would swallow, and the line break
    // becomes a blank so that the row keeps to one line.
    EXPECT_EQ(snippetOf(tile->rows()[0]), "<b>uno</b> con salto");
    EXPECT_EQ(tile->rows()[0]->accessibleName().toStdString(), "<b>uno</b> con salto");
    EXPECT_EQ(tile->rows()[0]->accessibleDescription().toStdString(), "Puts this text back on the clipboard");
    EXPECT_EQ(snippetOf(tile->rows()[2]), "tres");
    // The fourth text gets no row but still counts here.
    EXPECT_EQ(tile->card()->status()->toStdString(), "4 texts · 0 images");
    EXPECT_EQ(tile->rows()[0]->height(), 32);

    // Under the pointer the age gives way to the copy pill.
    auto* row = tile->rows()[1];
    // The pointer is simulated by sending the enter and leave events straight to the row, so the
    // result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(row->findChild<PlainTextBlock*>(QStringLiteral("clipboardHubRowPill"))->isVisibleTo(row));
    EXPECT_FALSE(row->findChild<PlainTextBlock*>(QStringLiteral("clipboardHubRowAge"))->isVisibleTo(row));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_TRUE(row->findChild<PlainTextBlock*>(QStringLiteral("clipboardHubRowAge"))->isVisibleTo(row));
}

TEST_F(ClipboardHubTileTest, ACopyFromARowNotifiesAndLightsTheTileUntil1point6SecondsAfterTheLast) {
    setTexts({text("a", "uno", 10), text("b", "dos", 120), text("c", "tres", 3 * 3600)});
    auto tile = make();
    qobject_cast<QAbstractButton*>(tile->rows()[2])->click();
    loop.runPending();
    EXPECT_EQ(pasteboard.string(), "tres");
    EXPECT_EQ(notices, (std::vector<std::string>{"Copied to the clipboard"}));
    ASSERT_EQ(tile->rows().size(), 3U);
    EXPECT_EQ(snippetOf(tile->rows()[0]), "tres");
    // The copied text has moved from the third row to the first and its age starts again at zero.
    EXPECT_EQ(ageOf(tile->rows()[0]), ClipboardTime::relative(now(), now()));
    EXPECT_TRUE(tile->card()->isLive());
    saveViewImage(renderWidget(*tile), QStringLiteral("ClipboardHubTile"), QStringLiteral("live"));

    awake(1.0);
    qobject_cast<QAbstractButton*>(tile->rows()[1])->click();
    awake(1.0); // 2 s after the first copy, 1 s after the second
    EXPECT_TRUE(tile->card()->isLive());
    // Now 1.7 s have passed since the second copy, just beyond the 1.6 s; the second copy had
    // started the time anew, or the glow would have ended before the check above.
    awake(0.7);
    EXPECT_FALSE(tile->card()->isLive());
    EXPECT_EQ(tile->lastCopy(), std::nullopt);

    // The glow is time on the wall: a sleep through its end ends it at the wake-up.
    qobject_cast<QAbstractButton*>(tile->rows()[1])->click();
    EXPECT_TRUE(tile->card()->isLive());
    // The run loop is not advanced here, so a glow timed by it would still be on.
    bootTimers.suspend(60);
    EXPECT_FALSE(tile->card()->isLive());
    EXPECT_EQ(tile->lastCopy(), std::nullopt);

    // A copy made elsewhere does not light the tile.
    service->copyToClipboard(service->items().get().back());
    // The glow belongs to the tile's own copy(), not to changes in the history, so a copy made
    // through the service leaves it dark.
    EXPECT_FALSE(tile->card()->isLive());
}

TEST_F(ClipboardHubTileTest, ATileGoneBeforeItsGlowEndsLeavesNoTimerBehind) {
    setTexts({text("a", "uno", 10)});
    auto tile = make();
    loop.runPending();
    // Counted after the pending work has run, so that whatever the stage and the new tile need
    // anyway is part of the baseline.
    const auto timers = loop.pendingTimerCount();
    const auto jobs = bootTimers.pendingCount();
    tile->copy(service->items().get().front());
    tile->copy(service->items().get().front());
    // Two copies leave one job more, not two: the second replaces the job of the first.
    EXPECT_EQ(bootTimers.pendingCount(), jobs + 1);
    // Destroying the tile has to cancel its job, which would otherwise call into a tile that no
    // longer exists.
    tile.reset();
    loop.runPending();
    EXPECT_EQ(loop.pendingTimerCount(), timers);
    EXPECT_EQ(bootTimers.pendingCount(), jobs);
    // Goes past the 1.6 s, so a job left behind would run now, inside the test.
    awake(2.0);
}

TEST_F(ClipboardHubTileTest, TheRegistryBuildsTheClipboardsThreeViewsOverTheInstalledService) {
    TavrinHubTiles tiles;
    TavrinModules::registerHubTiles(tiles, {ClipboardModuleDescriptor::make()});
    // The tiles below are asked by module ID alone and get no service, so the views find theirs
    // through this installation, which has to exist first.
    const auto installed = ClipboardMonitorService::install(*service);
    auto built = tiles.tile(TavrinModuleID::clipboard, {});
    // The registry returns a general view; the Qt widget inside it has to be unwrapped before its
    // type can be checked.
    auto* view = dynamic_cast<TavrinWidgetView*>(built.content());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(qobject_cast<ClipboardHubTile*>(view->widget()), nullptr);
    EXPECT_TRUE(tiles.sidebarValue(TavrinModuleID::clipboard).has_value());
    EXPECT_TRUE(tiles.status(TavrinModuleID::clipboard).has_value());
}

} // namespace
