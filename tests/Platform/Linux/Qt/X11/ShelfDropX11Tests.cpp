// A file dropped by another X client onto the shelf page, through the real
// drop protocol and Qt's side of it, lands in the shelf's file and is still
// there when the shelf is read again.
#include "Core/SystemServices/QuickLookService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/NoQuickLook.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ZodizServiceFakes.h"
#include "XdndDropper.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QUrl>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::processEventsUntil;
using tavrin::testing::XdndDropper;
using URLs = std::vector<std::filesystem::path>;

// Keeps the shelf's own order and drops nothing, so comparing the result with a one-entry list
// also catches a file shelved twice.
URLs itemURLs(const FileShelfService& shelf) {
    URLs urls;
    for (const auto& item : shelf.items().get()) {
        urls.push_back(item.fileURL);
    }
    return urls;
}

TEST(ShelfDropX11Test, AFileDroppedByAnotherClientIsKeptOnTheShelf) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    const Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::FakeMountTable mounts;
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::InodeFileBookmarks bookmarks;
    platform::NoQuickLook panel;
    QuickLookService quickLook(panel, loop);
    tavrin::testing::FakeShelfSharing sharing;
    const auto storage = dir / "fileshelf.json";
    // The space in the name forces escaping: the address carries report%201.pdf, and the
    // comparisons below need the plain path back.
    const auto dropped = dir / "report 1.pdf";
    std::ofstream(dropped) << "%PDF";

    // Held by pointers so the test can destroy both halfway through and read the storage file
    // again with a second service.
    auto shelf = std::make_unique<FileShelfService>(
        storage, dir.path(), FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});
    auto page = std::make_unique<ZodizFileShelfView>(
        *shelf, ZodizFileShelfView::Layout::gallery,
        ZodizFileShelfView::Services{quickLook, sharing, bootTimers, [](const URLs&) {}});
    ZodizFileShelfView& view = *page;
    view.setGeometry(200, 100, 488, 150);
    view.show();
    // A drop needs a window that is really on the screen. isVisible() is asked first because
    // windowHandle() is null until the widget has a native window.
    ASSERT_TRUE(processEventsUntil([&] { return view.isVisible() && view.windowHandle()->isExposed(); }));

    // In a text/uri-list each address is percent-encoded and its line ends with CR LF.
    XdndDropper dropper(QUrl::fromLocalFile(QString::fromStdString(dropped.string()))
                            .toString(QUrl::FullyEncoded)
                            .toStdString() +
                        "\r\n");
    // The drop is aimed in screen coordinates: the centre of a 488 by 150 view is (243, 74), which
    // is (443, 174) for a view placed at (200, 100).
    const QPoint at = view.mapToGlobal(view.rect().center());
    dropper.dropOnto(static_cast<xcb_window_t>(view.winId()), at.x(), at.y());
    // Qt answers the dropper from this thread's event loop, so the test must keep turning it
    // rather than block.
    ASSERT_TRUE(processEventsUntil([&] { return dropper.done(); }, 8000));
    EXPECT_TRUE(dropper.accepted());
    EXPECT_TRUE(dropper.finished());
    // The end of the drop protocol doesn't prove that the item was added, so the shelf gets a wait
    // of its own.
    ASSERT_TRUE(processEventsUntil([&] { return !shelf->items().get().empty(); }, 3000));
    EXPECT_EQ(itemURLs(*shelf), URLs{dropped});

    // A restart reads the same file back.
    page.reset();
    // The page was built on *shelf, so it goes first; the old service must also be gone before
    // another one opens the same storage.
    shelf.reset();
    FileShelfService again(storage, dir.path(),
                           FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});
    EXPECT_EQ(itemURLs(again), URLs{dropped});
}

} // namespace
