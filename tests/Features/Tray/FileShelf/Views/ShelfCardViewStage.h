#pragma once

#include "ShelfViewStage.h"

#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeThumbnails.h"
#include "Support/FoundationFixtures.h"

#include <QApplication>
#include <memory>
#include <string>

namespace shelfcardtest {

// What the card views' tests add: a real thumbnail service over fake
// desktop previews whose background work waits for the test.
struct ShelfCardViewStage : shelfviewtest::ShelfViewStage {
    platform::testing::FakeBackground background;
    std::shared_ptr<platform::testing::FakeThumbnails> previews =
        std::make_shared<platform::testing::FakeThumbnails>();
    ThumbnailService thumbnails{
        std::make_shared<ThumbnailMemoryCache>(ThumbnailService::kSharedCacheCapacity),
        std::make_shared<ThumbnailRequestCoalescer>(), previews, loop, background};
    Installation installedThumbnails = ThumbnailService::install(thumbnails);

    static FileShelfItem item(const std::filesystem::path& path,
                              const std::string& id = "6F9619FF-8B86-D011-B42D-00C04FC964FF",
                              const std::string& size = "12 KB") {
        FileShelfItem item;
        item.id = id;
        item.fileURL = path;
        item.fileName = path.filename().string();
        item.fileSizeFormatted = size;
        return item;
    }

    // Runs the background work and hands its answers back on the main loop.
    void settle() {
        for (int i = 0; i < 10 && (background.pending() > 0 || loop.pendingPostCount() > 0); ++i) {
            background.runAll();
            loop.runPending();
        }
    }
};

} // namespace shelfcardtest
