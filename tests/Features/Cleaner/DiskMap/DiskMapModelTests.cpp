/*
 * Covers the disk map model, which scans a home folder, saves the result and lets the user walk
 * into it, and the rules that decide how much of that space can be offered for review. The model
 * walks real files in a temporary home, but its background jobs and main-loop posts wait until
 * settle() runs them, so a test can act while a scan is pending. The snapshot feeds the trail and
 * the saved file, and a second model on the same file stands for a restart. The rule tests hand
 * paths or hand-built nodes straight to DiskMapActions.
 */
#include "Features/Cleaner/DiskMap/DiskMapActions.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"

#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/CleanupExclusions.h"
#include "Platform/Files.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

using tavrin::testing::allocatedBytesOf;
using tavrin::testing::writeBytes;

CleanupPlaces placesFor(const fs::path& home) {
    CleanupPlaces places;
    places.home = home;
    places.cacheHome = home / ".cache";
    places.dataHome = home / ".local" / "share";
    return places;
}

class DiskMapModelTest : public ::testing::Test {
protected:
    // Under home, a/b/c holds 30000 bytes of data, top 4000 and empty none. The scan puts larger
    // children first, so a is the root's first child, which tests reach by index 0; a fixture file
    // that outweighs it would break them. c sits at the depth where a scan stops keeping children.
    DiskMapModelTest() {
        fs::create_directories(home / "a" / "b" / "c" / "d");
        writeBytes(home / "a" / "b" / "c" / "d" / "deep", 20000);
        writeBytes(home / "a" / "b" / "c" / "near", 10000);
        writeBytes(home / "top", 4000);
        fs::create_directory(home / "empty");
    }

    std::unique_ptr<DiskMapModel> makeModel() {
        return std::make_unique<DiskMapModel>(
            home.string(), DiskMapCacheStore(data / "Tavrin" / "disk_map.json"), DiskMapScanner(walker, 2),
            DiskMapModel::Dependencies{runLoop, background, clock, workspace, entries, placesFor(home),
                                       nullptr});
    }

    // Until the pool and the main loop are both quiet: a placed scan saves
    // in the background.
    void settle() {
        // A background job can post to the main loop, and the posted work can start another job,
        // so one pass over each queue is not enough.
        while (background.pending() > 0 || runLoop.pendingPostCount() > 0) {
            while (background.runNext()) {
            }
            runLoop.runPending();
        }
    }

    // Follows the largest child three times: a, then b, then c. It checks nothing, so a snapshot
    // with these levels must be in place.
    const DiskMapNode& folderC(DiskMapModel& model) {
        return model.snapshot().get()->root.children[0].children[0].children[0];
    }

    // Order matters from here: home and data are built from dir, and runLoop is given the address
    // of clock, so those come first.
    tavrin::testing::TempDir dir;
    fs::path home = dir / "home";
    fs::path data = dir / "data";
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop runLoop{&clock};
    platform::testing::FakeBackground background;
    platform::testing::FakeWorkspace workspace;
    platform::PosixFileEntries entries;
    platform::DescriptorFolderWalker walker;
};

TEST_F(DiskMapModelTest, scanPlacesSavesAndShowsAgainAfterARestart) {
    auto model = makeModel();
    EXPECT_FALSE(model->snapshot().get());
    model->scan();
    EXPECT_TRUE(model->isScanning().get());
    settle();
    ASSERT_TRUE(model->snapshot().get());
    EXPECT_FALSE(model->isScanning().get());
    EXPECT_EQ(model->progress().get(), 1.0);
    EXPECT_EQ(model->snapshot().get()->date, clock.now());
    EXPECT_EQ(model->trail().get(), std::vector<DiskMapNode>{model->snapshot().get()->root});
    EXPECT_GE(model->entriesWalked(), 7u);
    // It lists every folder name under home: owner-only, from the first byte.
    EXPECT_EQ(platform::files::permissionsOf(data / "Tavrin" / "disk_map.json"), 0600u);
    EXPECT_EQ(platform::files::permissionsOf(data / "Tavrin"), 0700u);

    // Construction alone has to load the saved map; settle() is not run for this model.
    const auto restarted = makeModel();
    ASSERT_TRUE(restarted->snapshot().get());
    EXPECT_EQ(restarted->snapshot().get()->root, model->snapshot().get()->root);
    EXPECT_EQ(restarted->trail()->size(), 1u);
}

TEST_F(DiskMapModelTest, enteringATrimmedFolderRescansItInPlace) {
    auto model = makeModel();
    model->scan();
    settle();
    const auto date = model->snapshot().get()->date;
    const auto rootBytes = model->snapshot().get()->root.bytes;
    model->enter(model->snapshot().get()->root.children[0]);
    model->enter(model->trail()->back().children[0]);
    // A copy, since the rescan replaces the snapshot and the trail it comes from.
    const DiskMapNode c = model->trail()->back().children[0];
    ASSERT_EQ(c.name, "c");
    ASSERT_FALSE(c.hasChildren());
    // Time moves so that a rescan which dated the whole map anew would fail the date check below.
    clock.advance(60);
    writeBytes(home / "a" / "b" / "c" / "added", 50000);

    model->enter(c);
    EXPECT_TRUE(model->isScanning().get());
    // The trail already ends at c as it was, still without children; the finished scan swaps in
    // the filled folder.
    EXPECT_EQ(model->trail()->back(), c);
    settle();
    EXPECT_FALSE(model->isScanning().get());
    EXPECT_EQ(folderC(*model).children.size(), 3u);
    EXPECT_GT(folderC(*model).bytes, c.bytes);
    // Only c's node is exchanged. The sums above it are not redone, so c grows by the added file
    // while the root keeps its old total and the map its old date.
    EXPECT_EQ(model->snapshot().get()->root.bytes, rootBytes);
    EXPECT_EQ(model->snapshot().get()->date, date);
    ASSERT_EQ(model->trail()->size(), 4u);
    EXPECT_EQ(model->trail()->back(), folderC(*model));
    // The folders above c in the trail come from the new snapshot too, so going back shows the
    // filled c.
    EXPECT_EQ(model->trail()->at(1), model->snapshot().get()->root.children[0]);
    EXPECT_EQ(DiskMapCacheStore(data / "Tavrin" / "disk_map.json").read(), model->snapshot().get());
}

TEST_F(DiskMapModelTest, filesAndEmptyFoldersOpenWithoutAScan) {
    auto model = makeModel();
    model->scan();
    settle();
    const auto& root = model->snapshot().get()->root;
    // Both items exist in the fixture, so the find_if results can be dereferenced unchecked, and
    // no scan runs that would replace the nodes pointed to.
    const auto* empty = &*std::find_if(root.children.begin(), root.children.end(),
                                       [](const DiskMapNode& n) { return n.name == "empty"; });
    const auto* file = &*std::find_if(root.children.begin(), root.children.end(),
                                      [](const DiskMapNode& n) { return n.name == "top"; });
    model->enter(*file);
    EXPECT_EQ(model->trail()->size(), 1u);
    // Like a trimmed folder this one lists no children, but it opens at once and no scan starts.
    model->enter(*empty);
    EXPECT_FALSE(model->isScanning().get());
    EXPECT_EQ(model->trail()->size(), 2u);
}

TEST_F(DiskMapModelTest, goBackKeepsTheTrailUpToAnIndexInsideIt) {
    auto model = makeModel();
    model->scan();
    settle();
    model->enter(model->snapshot().get()->root.children[0]);
    model->enter(model->trail()->back().children[0]);
    ASSERT_EQ(model->trail()->size(), 3u);
    // The trail has indexes 0 to 2, so 3 is one past its end.
    for (const int outside : {3, -1}) {
        model->goBack(outside);
        EXPECT_EQ(model->trail()->size(), 3u) << outside;
    }
    model->scan();
    // Even a valid index is ignored while a scan is pending; it works again after the cancel.
    model->goBack(0);
    EXPECT_EQ(model->trail()->size(), 3u);
    model->cancel();
    model->goBack(0);
    EXPECT_EQ(model->trail()->size(), 1u);
}

TEST_F(DiskMapModelTest, cancelKeepsTheMapAndFileAndANewScanStartsOver) {
    auto model = makeModel();
    model->scan();
    settle();
    const auto store = DiskMapCacheStore(data / "Tavrin" / "disk_map.json");
    const auto saved = store.read();
    // Makes a finished rescan differ from the saved map, so a result that slips past the cancel
    // would show.
    writeBytes(home / "later", 90000);

    model->scan();
    // The second call finds a scan under way and queues nothing.
    model->scan();
    EXPECT_EQ(background.pending(), 1u);
    model->cancel();
    EXPECT_FALSE(model->isScanning().get());
    // Runs whatever the cancelled scan left queued; its outcome must reach neither the map nor the
    // file.
    settle();
    EXPECT_EQ(model->snapshot().get(), saved);
    EXPECT_EQ(store.read(), saved);

    model->scan();
    EXPECT_EQ(model->progress().get(), 0.0);
    settle();
    EXPECT_NE(model->snapshot().get(), saved);
}

TEST_F(DiskMapModelTest, forgetDuringAScanLeavesNoMapNowOrAfterARestart) {
    auto model = makeModel();
    model->scan();
    settle();
    model->scan();
    model->forget();
    // Lets the interrupted scan run out: were its result still placed or saved, the map would come
    // back here or in the model made last.
    settle();
    EXPECT_FALSE(model->snapshot().get());
    EXPECT_TRUE(model->trail()->empty());
    EXPECT_FALSE(model->isScanning().get());
    EXPECT_FALSE(makeModel()->snapshot().get());
}

TEST_F(DiskMapModelTest, showInFinderRevealsTheItem) {
    auto model = makeModel();
    // No scan has run: a hand-made node with a path is enough. The date is there for the file on
    // disk and absent for x, which does not exist.
    model->showInFinder(DiskMapNode{"top", (home / "top").string(), 1, false, {}, 0, 0});
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"reveal " + (home / "top").string()});
    EXPECT_TRUE(model->modificationDate(DiskMapNode{"top", (home / "top").string(), 1, false, {}, 0, 0}));
    EXPECT_FALSE(model->modificationDate(DiskMapNode{"x", (home / "x").string(), 1, false, {}, 0, 0}));
}

struct RuleCase {
    const char* label;
    std::string below;
    std::optional<CleanerCategory> category;
};

class DiskMapSafeRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DiskMapSafeRule, matchesTheCatalogAsTheCleanerFindsIt) {
    const fs::path home = "/home/u";
    const auto* rule = DiskMapActions::safeRule((home / GetParam().below).string(), placesFor(home), nullptr);
    EXPECT_EQ(rule ? std::optional(rule->category) : std::nullopt, GetParam().category) << GetParam().label;
}

// The caches rule covers the children of the folder and what lies in them, not the folder itself.
// Dot segments are resolved first: .cache/other/../tool/./x is judged as .cache/tool/x. Names are
// compared with case, so .NPM misses the rule that .npm meets.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskMapSafeRule,
    ::testing::Values(RuleCase{"a cache folder's child", ".cache/tool", CleanerCategory::userCaches},
                      RuleCase{"deeper inside it", ".cache/tool/x/y", CleanerCategory::userCaches},
                      RuleCase{"with dot segments", ".cache/other/../tool/./x", CleanerCategory::userCaches},
                      RuleCase{"the caches folder itself", ".cache", std::nullopt},
                      RuleCase{"a hidden child", ".cache/.hidden", std::nullopt},
                      RuleCase{"a child to review", ".cache/com.spotify.client/data", std::nullopt},
                      // Another folder on a file system that tells case apart,
                      // which the cleaner treats as any other cache.
                      RuleCase{"a child to review in other letters", ".cache/COM.SPOTIFY.CLIENT",
                               CleanerCategory::userCaches},
                      RuleCase{"a developer rule, whatever the mode", ".npm/_cacache/index",
                               CleanerCategory::packageCaches},
                      RuleCase{"a developer rule's folder in other letters", ".NPM/_cacache", std::nullopt},
                      RuleCase{"outside every rule", "Documents/report", std::nullopt}));

TEST(DiskMapActions, skippedPrefixOfTheCachesRuleIsNotCovered) {
    const fs::path home = "/home/u";
    // Taken from the catalog, so the test follows its list; front() needs that list not to be
    // empty.
    const auto& prefix = CleanupCatalog::cachePrefixesToSkip().front();
    const auto* rule =
        DiskMapActions::safeRule((home / ".cache" / (prefix + "x")).string(), placesFor(home), nullptr);
    // Another rule may still claim the path; just the general caches rule may not.
    EXPECT_TRUE(rule == nullptr || rule->id != "user.caches");
}

TEST(DiskMapActions, reviewableBytesStopAtACoveredNodeAndNeverCountOthers) {
    const std::string cache = "/home/u/.cache";
    const auto places = placesFor("/home/u");
    DiskMapNode big{"big",
                    cache + "/big",
                    3000000,
                    true,
                    {DiskMapNode{"x", cache + "/big/x", 3000000, false, {}, 0, 0}},
                    0,
                    0};
    // Lies under the caches folder like its neighbour, but at 999999 bytes it is left out of the
    // sum.
    DiskMapNode small{"small", cache + "/small", 999999, true, {}, 0, 0};
    DiskMapNode caches{"cache", cache, 9000000, true, {big, small}, 5000000, 0};
    DiskMapNode home{"u", "/home/u", 9500000, true, {caches}, 500000, 0};
    // Only big counts, and once: 3000000. Its child x lies inside it and is not added again, which
    // would give 6000000. The otherBytes of the two folders, 5000000 and 500000, belong to no
    // named item and stay out.
    EXPECT_EQ(DiskMapActions::reviewableBytes(home, places, nullptr), 3000000);
    // With its children cut away the caches folder has no named item left to offer, so its 4000000
    // bytes count for nothing.
    DiskMapNode cut{"cache", cache, 4000000, true, {}, 4000000, 0};
    EXPECT_EQ(DiskMapActions::reviewableBytes(cut, places, nullptr), 0);
}

// The clean tab's scan offers no item that is or holds an excluded folder,
// so the map calls nothing inside such an item reviewable.
TEST(DiskMapActions, nothingInsideAnItemTheUserExcludedIsCovered) {
    tavrin::testing::TempDir dir;
    const fs::path home = dir / "home";
    for (const char* folder : {".cache/tool/keep", ".cache/tool/x", ".cache/other"}) {
        fs::create_directories(home / folder);
    }
    const auto places = placesFor(home);
    const auto entries = std::make_shared<platform::PosixFileEntries>();
    struct Case {
        const char* excluded;
        std::vector<std::pair<const char*, bool>> covered;
    };
    // An excluded folder takes out the whole item that holds it: with tool/keep excluded, tool/x
    // is no longer covered although it lies beside keep. An unrelated folder such as Documents
    // changes nothing.
    const Case cases[] = {
        {".cache/tool", {{".cache/tool", false}, {".cache/tool/x", false}, {".cache/other", true}}},
        {".cache/tool/keep", {{".cache/tool", false}, {".cache/tool/x", false}, {".cache/other", true}}},
        {"Documents", {{".cache/tool", true}, {".cache/tool/x", true}, {".cache/other", true}}},
    };
    for (const auto& c : cases) {
        const CleanupExclusions exclusions({(home / c.excluded).string()}, entries);
        for (const auto& [below, covered] : c.covered) {
            const auto* rule =
                DiskMapActions::safeRule((home / below).string(), places, nullptr, &exclusions);
            EXPECT_EQ(rule != nullptr, covered) << c.excluded << " excluded, " << below;
        }
    }

    const std::string cache = (home / ".cache").string();
    const DiskMapNode tree{"home",
                           home.string(),
                           5000000,
                           true,
                           {DiskMapNode{".cache",
                                        cache,
                                        5000000,
                                        true,
                                        {DiskMapNode{"tool", cache + "/tool", 3000000, true, {}, 0, 0},
                                         DiskMapNode{"other", cache + "/other", 2000000, true, {}, 0, 0}},
                                        0,
                                        0}},
                           0,
                           0};
    // Excluding keep removes all of tool: 5000000 - 3000000 leaves the 2000000 of other.
    const CleanupExclusions tool({(home / ".cache/tool/keep").string()}, entries);
    EXPECT_EQ(DiskMapActions::reviewableBytes(tree, places, nullptr), 5000000);
    EXPECT_EQ(DiskMapActions::reviewableBytes(tree, places, nullptr, &tool), 2000000);
}

TEST_F(DiskMapModelTest, excludingAFolderTakesItsSpaceOutOfWhatCanBeReviewed) {
    fs::create_directories(home / ".cache" / "tool");
    writeBytes(home / ".cache" / "tool" / "blob", 2000000);
    // The model asks through a lambda that refers to this list, so the test can change the
    // exclusions after the model is built.
    std::vector<std::string> excluded;
    auto model = std::make_unique<DiskMapModel>(
        home.string(), DiskMapCacheStore(data / "Tavrin" / "disk_map.json"), DiskMapScanner(walker, 2),
        DiskMapModel::Dependencies{runLoop, background, clock, workspace, entries, placesFor(home), nullptr,
                                   [&] { return excluded; }});
    model->scan();
    settle();
    const std::int64_t before = model->reviewableBytes();
    EXPECT_GE(before, 2000000);
    EXPECT_FALSE(model->refreshExclusions()) << "nothing changed";

    excluded = {(home / ".cache" / "tool").string()};
    EXPECT_TRUE(model->refreshExclusions());
    // The map is not scanned again; the sum falls by exactly the allocated size of blob, and
    // returns in full once the list is empty.
    EXPECT_EQ(model->reviewableBytes(), before - allocatedBytesOf(home / ".cache" / "tool" / "blob"));
    excluded.clear();
    EXPECT_TRUE(model->refreshExclusions());
    EXPECT_EQ(model->reviewableBytes(), before);
}

} // namespace
