/*
 * Gives the shelf page's tests a page, a real shelf service and fakes around both. makeShelf()
 * builds a service on a file in the temporary folder, file() and files() create things to put on
 * it, and page() shows a view wired to the stage's services. What the view copies lands in copied.
 * Members are built in the order they are declared, so panel comes before the quickLook that takes
 * it.
 */
#pragma once

#include "ShelfViewStage.h"

#include "Core/SystemServices/QuickLookService.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"
#include "Platform/NoQuickLook.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Support/FoundationFixtures.h"
#include "Support/ZodizServiceFakes.h"

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace shelfpagetest {

// What the page's tests add: a boot-time clock for the notices, and a real
// shelf kept in the temporary folder with the files it holds.
struct ShelfPageStage : shelfviewtest::ShelfViewStage {
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::NoQuickLook panel;
    QuickLookService quickLook{panel, loop};
    tavrin::testing::FakeShelfSharing sharing;
    std::vector<std::vector<std::filesystem::path>> copied;
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::NoFileBookmarks bookmarks;
    platform::testing::FakeMountTable mounts;
    std::filesystem::path storage = dir / "fileshelf.json";

    // A second call gives a separate service over the same storage path, which lets a test read
    // back what the first one wrote.
    std::unique_ptr<FileShelfService> makeShelf() {
        return std::make_unique<FileShelfService>(
            storage, dir.path(), FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});
    }
    // The id of the shelf's entry for `url`.
    static std::string idOf(const FileShelfService& shelf, const std::filesystem::path& url) {
        for (const auto& item : shelf.items().get()) {
            if (item.fileURL == url) {
                return item.id;
            }
        }
        // A text instead of a failure: an id looked up for a missing file simply matches no entry.
        return "(none)";
    }

    std::filesystem::path file(const std::string& name) const {
        const auto path = dir / name;
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned. Its content is its own name.
        std::ofstream(path) << name;
        return path;
    }
    // files(3) makes file0.pdf, file1.pdf and file2.pdf. A repeated call with the same extension
    // rewrites the same paths.
    std::vector<std::filesystem::path> files(int count, const std::string& extension = "pdf") const {
        std::vector<std::filesystem::path> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(file("file" + std::to_string(i) + "." + extension));
        }
        return made;
    }
    std::unique_ptr<ZodizFileShelfView> page(FileShelfService& shelf, ZodizFileShelfView::Layout layout,
                                             QSize size) {
        // The copy callback holds this stage, so the view must go before the stage does.
        auto view = std::make_unique<ZodizFileShelfView>(
            shelf, layout,
            ZodizFileShelfView::Services{quickLook, sharing, bootTimers,
                                         [this](const auto& urls) { copied.push_back(urls); }});
        view->resize(size);
        view->show();
        // Runs what showing the page has queued in the manual loop and then in Qt, so the caller
        // gets a page that has settled.
        loop.runPending();
        QApplication::processEvents();
        return view;
    }
};

} // namespace shelfpagetest
