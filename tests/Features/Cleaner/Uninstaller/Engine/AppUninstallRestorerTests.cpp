#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallRestorer.h"
#include "Platform/Linux/FreedesktopTrash.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The desktop's real Trash in a data folder of the test's own, reached the
// way the program reaches it: through the system mover, in a run that is
// not marked as a test so that the mover does not refuse.
class RestoreHome : public ::testing::Test {
protected:
    RestoreHome()
        : root(fs::canonical(dir.path())), home(root / "home"), dataHome(home / ".local/share"),
          trash(dataHome, mounts, platform::currentUserID()) {
        fs::create_directories(home);
    }

    fs::path file(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
    TrashedItem trashed(const fs::path& path) {
        auto moved = mover.moveItem(path);
        EXPECT_TRUE(moved);
        return {path, moved ? moved.value().value_or(fs::path()) : fs::path()};
    }
    AppUninstallRestorer restorer() const {
        return AppUninstallRestorer{mover, {dataHome, {"/"}, platform::currentUserID()}};
    }

    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TestEnvironment environment{false};
    tavrin::testing::TempDir dir;
    const fs::path root;
    const fs::path home;
    const fs::path dataHome;
    platform::testing::FakeMountTable mounts{std::vector<platform::MountPoint>{
        {.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}}}};
    platform::FreedesktopTrash trash;
    TrashMover mover = TrashMover::system(trash);
};

TEST_F(RestoreHome, PutsEachItemBackMakingItsFolderAgainAndSendingWhatTookItsPlaceToTheTrash) {
    const auto settings = file(home / ".config/org.example.Editor/settings.json", "old settings");
    const auto cache = file(home / ".cache/org.example.Editor/blob", "cached");
    const auto items =
        std::vector<TrashedItem>{trashed(settings.parent_path()), trashed(cache.parent_path())};
    ASSERT_TRUE(fs::exists(dataHome / "Trash/info/org.example.Editor.trashinfo"));
    // Since then the application made a new settings folder, and its cache
    // folder's parent went.
    file(settings, "new settings");
    fs::remove_all(home / ".cache");

    const auto outcome = restorer().restore(items);
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.front();
    EXPECT_EQ(outcome.restored, 2);
    EXPECT_EQ(outcome.replaced, 1);
    EXPECT_EQ(contentOf(settings), "old settings");
    EXPECT_EQ(contentOf(cache), "cached");
    // What stood in the way is in the Trash now, and only that: the records
    // of what came back went with them.
    EXPECT_EQ(tavrin::testing::namesIn(dataHome / "Trash/files"),
              std::vector<std::string>{"org.example.3.Editor"});
    EXPECT_EQ(contentOf(dataHome / "Trash/files/org.example.3.Editor/settings.json"), "new settings");
    EXPECT_EQ(tavrin::testing::namesIn(dataHome / "Trash/info"),
              std::vector<std::string>{"org.example.3.Editor.trashinfo"});
}

TEST_F(RestoreHome, ReportsWhatIsNoLongerInTheTrashAndMovesNothingFromOutsideIt) {
    const auto gone = trashed(file(home / ".config/org.example.Gone/a", "a"));
    fs::remove(gone.inTrash);
    const auto loose = file(home / "Documents/report.txt", "report");
    const auto kept = trashed(file(home / ".config/org.example.Kept/b", "b"));

    struct Case {
        const char* name;
        TrashedItem item;
    };
    const Case cases[] = {
        {"emptied from the Trash", gone},
        {"outside any Trash", {home / "report.txt", loose}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = restorer().restore({c.item});
        EXPECT_EQ(outcome.failures, std::vector<std::string>{loc("uninstaller.undo.missing",
                                                                 c.item.original.filename().string())});
        EXPECT_EQ(outcome.restored, 0);
    }
    EXPECT_EQ(contentOf(loose), "report");
    EXPECT_FALSE(fs::exists(home / "report.txt"));

    // A mover that cannot move aside what stands there leaves both in place.
    file(kept.original, "new");
    auto stuck = restorer();
    stuck.trash.moveItem = [](const fs::path&) -> TrashMover::MoveResult { return std::string("busy"); };
    const auto outcome = stuck.restore({kept});
    EXPECT_EQ(outcome.failures, std::vector<std::string>{loc("uninstaller.undo.failed", std::string("b"))});
    EXPECT_EQ(contentOf(kept.original), "new");
    EXPECT_EQ(contentOf(kept.inTrash), "b");
}

} // namespace
