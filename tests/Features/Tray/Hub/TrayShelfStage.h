#pragma once

#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace trayhubtest {

// A real shelf over a temporary folder (its file, and real files to drop),
// a manual run loop and English texts.
struct TrayShelfStage {
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::FakeMountTable mounts;
    platform::testing::NoFileBookmarks bookmarks;
    // Has to stay the last member: its initialiser uses the folder, loop, clock and fakes above,
    // and being last it is also destroyed before them.
    std::unique_ptr<FileShelfService> shelf = std::make_unique<FileShelfService>(
        dir / "fileshelf.json", dir.path(),
        FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});

    // A file of `size` bytes under the folder.
    std::filesystem::path file(const std::string& name, std::size_t size = 10) const {
        const auto path = dir / name;
        // The unnamed stream closes at the end of this statement, so the content is written before
        // the path is handed out.
        std::ofstream(path) << std::string(size, 'x');
        return path;
    }
    std::vector<std::filesystem::path> files(int count, const std::string& prefix = "f") const {
        std::vector<std::filesystem::path> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(file(prefix + std::to_string(i) + ".txt"));
        }
        return made;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const auto& item : shelf->items().get()) {
            shown.push_back(item.fileName);
        }
        return shown;
    }
};

} // namespace trayhubtest
