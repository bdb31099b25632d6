/*
 * Runs the cleanup scanner over a scratch home and checks what each kind of target offers, what is
 * held back, and how the items are sorted, graded and named. A test writes files under the home,
 * sets the inputs the scan depends on, such as excluded paths, running applications or the large
 * file minimum, and then scans with a list of rules. The order of the rules matters, since a
 * folder goes to the first rule that claims it. Sizes are compared with what the file system
 * allocated, not with the lengths written.
 */
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "ScanHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <stop_token>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace CleanupTargets;
using namespace tavrin::testing;

// Claims are compared by whole path components after resolving "..", so .cache/pkg hides
// .cache/pkg/inner but not .cache/pkg2. The holding folder is hidden too, because removing it
// would take the claimed one along.
TEST_F(CleanupScannerTest, AFolderClaimedEarlierHidesItselfWhatItHoldsAndWhatHoldsIt) {
    const struct {
        const char* name;
        const char* first;
        const char* later;
        bool laterListed;
    } cases[] = {
        {"the same folder", ".cache/pkg", ".cache/pkg", false},
        {"a folder inside", ".cache/pkg", ".cache/pkg/inner", false},
        {"a folder holding it", ".cache/pkg/inner", ".cache/pkg", false},
        {"the same folder spelled with ..", ".cache/pkg", ".cache/other/../pkg", false},
        {"a sibling whose name it begins", ".cache/pkg", ".cache/pkg2", true},
    };
    for (const auto& c : cases) {
        ScanHome fresh;
        fresh.data(".cache/pkg/inner/blob");
        fresh.data(".cache/pkg/own");
        fresh.data(".cache/pkg2/blob");
        // The folder has to exist for .cache/other/../pkg to lead anywhere on disk. Otherwise its
        // absence from the list would prove nothing about claims.
        fs::create_directories(fresh.tree.home / ".cache/other");
        const auto items = fresh.scan({folderRule(c.first), folderRule(c.later)});
        const auto expected =
            c.laterListed ? std::vector<std::string>{c.first, c.later} : std::vector<std::string>{c.first};
        EXPECT_EQ(fresh.foundSorted(items), expected) << c.name;
    }
}

TEST_F(CleanupScannerTest, ExcludedFoldersHoldBackWhatIsInThemAndWhatHoldsThem) {
    for (const auto* name : {"a", "b", "c", "d", "e", "f"}) {
        data(std::string(".cache/") + name + "/keep/blob");
    }
    // The first argument is where the link is made and the second is where it leads, so these
    // links lie outside the home and point into it.
    tree.link(tree.outside / "toB", tree.home / ".cache/b");
    tree.link(tree.outside / "toDKeep", tree.home / ".cache/d/keep");
    const auto home = tree.home.string();
    inputs.excludedPaths = {
        home + "/.cache/a",
        // Another letter case: a false match only holds more back.
        home + "/.CACHE/C/",
        // Through links: the folder they lead to is the one excluded.
        (tree.outside / "toB").string(),
        (tree.outside / "toDKeep").string(),
        // A folder inside the candidate: removing it would take it along.
        home + "/.cache/e/keep",
        // Nothing written in full names no folder.
        "",
        ".cache/f",
    };
    const auto items =
        scan({rule("caches", ChildrenOf{CleanupPlace{CleanupBase::cacheHome, ""}, {}, false})});
    // Five of the six folders are held back. Only f remains, because its exclusion is relative and
    // so excludes nothing.
    EXPECT_EQ(foundSorted(items), (std::vector<std::string>{".cache/f"}));
}

TEST_F(CleanupScannerTest, ListsOnlyWhatMeasuresAtLeastTheMinimumAndMoreThanNothing) {
    data(".cache/small/blob", 3000);
    data(".cache/large/blob", 40000);
    fs::create_directories(tree.home / ".cache/empty");
    tree.file(tree.home / ".cache/zeroFile/blob", "");
    // Allocation depends on the block size, so it is read back rather than written as a number.
    // With blocks of 4096 bytes, 3000 bytes take 4096 and 40000 take 40960.
    const auto small = allocatedBytesOf(tree.home / ".cache/small/blob");
    const auto large = allocatedBytesOf(tree.home / ".cache/large/blob");
    // The minimums below tell the two folders apart only if their allocated sizes differ.
    ASSERT_LT(small, large);

    const auto caches = ChildrenOf{CleanupPlace{CleanupBase::cacheHome, ""}, {}, false};
    EXPECT_EQ(foundSorted(scan({rule("all", caches, CleanerCategory::userCaches, 0)})),
              (std::vector<std::string>{".cache/large", ".cache/small"}))
        << "nothing measured is nothing to clean, whatever the minimum";
    // One byte over the small folder's size is enough to drop it. The next check sets the minimum
    // to exactly the large folder's size, which still passes.
    EXPECT_EQ(found(scan({rule("big", caches, CleanerCategory::userCaches, small + 1)})),
              (std::vector<std::string>{".cache/large"}));
    EXPECT_EQ(found(scan({rule("exact", caches, CleanerCategory::userCaches, large)})),
              (std::vector<std::string>{".cache/large"}));
}

// Category outranks size: the 5000 bytes of userSmall come before the 90000 of browser, and pkg is
// last although it is the largest and its rule is first.
TEST_F(CleanupScannerTest, SortsByCategoryThenSizeKeepingTheOrderOfEqualItems) {
    data(".cache/browser/blob", 90000);
    data(".cache/userSmall/blob", 5000);
    data(".cache/userLarge/blob", 60000);
    data(".cache/twinA/blob", 20000);
    data(".cache/twinB/blob", 20000);
    data(".cache/pkg/blob", 200000);
    const auto items = scan({
        folderRule(".cache/pkg", CleanerCategory::packageCaches),
        folderRule(".cache/browser", CleanerCategory::browserCache),
        folderRule(".cache/userSmall"),
        folderRule(".cache/twinB"),
        folderRule(".cache/twinA"),
        folderRule(".cache/userLarge"),
    });
    EXPECT_EQ(found(items), (std::vector<std::string>{".cache/userLarge", ".cache/twinB", ".cache/twinA",
                                                      ".cache/userSmall", ".cache/browser", ".cache/pkg"}));
}

TEST_F(CleanupScannerTest, ReportsProgressPerRuleBegunAndStopsWhenCancelled) {
    std::vector<CleanupRule> rules;
    for (int i = 0; i < 10; ++i) {
        const auto name = ".cache/r" + std::to_string(i);
        data(name + "/x/blob");
        data(name + "/y/blob");
        rules.push_back(rule(name, ChildrenOf{inHome(name), {}, false}));
    }
    // Runs one scan that is cancelled from the given question onwards and returns the progress
    // reported with the items found. The answer stays true after that point, so a later question
    // cannot revive the scan.
    const auto run = [&](int cancelAtAsk) {
        std::vector<double> progress;
        int asked = 0;
        const auto items = scanner().scan(
            rules, [&](double fraction) { progress.push_back(fraction); },
            [&] { return ++asked >= cancelAtAsk; });
        return std::make_pair(progress, items);
    };
    {
        // Ten rules with two candidates each ask 10 * 3 = 30 questions, so a limit of 1000 is not
        // reached and the scan runs to its end.
        const auto [progress, items] = run(1000);
        ASSERT_EQ(progress.size(), 10u);
        for (std::size_t i = 0; i < progress.size(); ++i) {
            EXPECT_DOUBLE_EQ(progress[i], static_cast<double>(i + 1) / 10);
        }
        EXPECT_EQ(items.size(), 20u);
    }
    // Asked as each rule begins and before each of its candidates: the
    // ninth question comes before the second candidate of the third rule.
    {
        const auto [progress, items] = run(9);
        // The comparison is exact, which holds for fractions divided out as 3 / 10. Adding up
        // tenths would give 0.30000000000000004 for the third.
        EXPECT_EQ(progress, (std::vector<double>{0.1, 0.2, 0.3}));
        // The first two rules give two items each and the third gives one before the ninth
        // question. What was found before a stop is returned, not thrown away.
        EXPECT_EQ(items.size(), 5u);
    }
    // Seen as the third rule begins.
    {
        // Questions 1 to 3 belong to the first rule and 4 to 6 to the second, so the seventh opens
        // the third. Its 0.3 is still reported, so progress goes out before the question is asked.
        const auto [progress, items] = run(7);
        EXPECT_EQ(progress, (std::vector<double>{0.1, 0.2, 0.3}));
        EXPECT_EQ(items.size(), 4u);
    }
    // A stop request of the task ends it just the same.
    stop.request_stop();
    const auto [progress, items] = run(1000);
    EXPECT_EQ(progress, (std::vector<double>{0.1}));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(scanner().scan({}, [](double) { ADD_FAILURE() << "no rule, no progress"; }).empty());
}

// The age limit is inclusive and extensions match in any letter case. Hidden names, a bare "part"
// with no extension and files dated after now are passed over, the last even with a minimum of 0
// days.
TEST_F(CleanupScannerTest, FilesTargetsTakeMatchingEntriesOfTheirAge) {
    const struct {
        const char* name;
        double ageDays;
        bool takenAt30;
        bool takenAt0;
    } cases[] = {
        {"old.part", 31, true, true},         {"exactly.part", 30, true, true},
        {"recent.part", 29, false, true},     {"LOUD.PART", 40, true, true},
        {"video.crdownload", 45, true, true}, {"notes.txt", 45, false, false},
        {".hidden.part", 45, false, false},   {"part", 45, false, false},
        {"future.part", -2, false, false},
    };
    for (const auto& c : cases) {
        age(data(std::string("Downloads/") + c.name), c.ageDays);
    }
    // A folder that only looks like a download is taken too.
    fs::create_directories(tree.home / "Downloads/folder.part");
    data("Downloads/folder.part/inside");
    // The date is set after the file is written inside, because creating an entry updates the
    // folder's own modification time.
    age(tree.home / "Downloads/folder.part", 100);

    const auto filesRule = [](std::int64_t days) {
        return rule("downloads",
                    Files{CleanupPlace{CleanupBase::downloads, ""}, {"part", "crdownload"}, days},
                    CleanerCategory::incompleteDownloads);
    };
    // The folder is 100 days old, so it belongs in both lists.
    std::vector<std::string> at30{"Downloads/folder.part"};
    std::vector<std::string> at0{"Downloads/folder.part"};
    for (const auto& c : cases) {
        if (c.takenAt30) {
            at30.push_back(std::string("Downloads/") + c.name);
        }
        if (c.takenAt0) {
            at0.push_back(std::string("Downloads/") + c.name);
        }
    }
    // foundSorted returns sorted paths, so the expected lists are put in the same order.
    std::sort(at30.begin(), at30.end());
    std::sort(at0.begin(), at0.end());
    EXPECT_EQ(foundSorted(scan({filesRule(30)})), at30);
    EXPECT_EQ(foundSorted(scan({filesRule(0)})), at0) << "a file changed after now is not yet old";

    const auto items = scan({filesRule(30)});
    const auto old = std::find_if(items.begin(), items.end(),
                                  [](const auto& item) { return item.fixedName == "old.part"; });
    ASSERT_NE(old, items.end());
    ASSERT_TRUE(old->lastModifiedDate);
    // The date is a point in time on the scale of inputs.now, not an age in days.
    EXPECT_DOUBLE_EQ(*old->lastModifiedDate, inputs.now - 31 * kDay);
}

// The threshold looks at a file's length, while the size shown is what it occupies on disk. Sparse
// files set the two far apart without filling the disk.
TEST_F(CleanupScannerTest, LargeFilesAreMeasuredByLengthAndListedByWhatTheyTake) {
    constexpr std::int64_t kMB = 1024 * 1024;
    // Makes a file of the given length that occupies almost nothing: ftruncate extends it without
    // writing, and the four bytes, when asked for, give it some allocated space.
    const auto sparse = [&](const std::string& relative, std::int64_t length, bool withData) {
        const auto path = tree.home / relative;
        fs::create_directories(path.parent_path());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        if (withData) {
            ASSERT_EQ(::write(fd, "data", 4), 4);
        }
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(length)), 0);
        ::close(fd);
    };
    // Exactly at the minimum of 2 MB set below, so it is listed. short.iso is one byte under and
    // is not.
    sparse("Downloads/exact.iso", 2 * kMB, true);
    sparse("Downloads/short.iso", 2 * kMB - 1, true);
    sparse("Videos/film/huge.mkv", 300 * kMB, true);
    // The files from here on, except holes.bin, have both length and data, so only where they lie
    // can keep them out: a hidden name, a hidden folder, an application folder, an excluded folder
    // or another file system.
    sparse("Documents/.hidden.bin", 300 * kMB, true);
    sparse("Documents/.stash/inside.bin", 300 * kMB, true);
    sparse("Documents/Tool.app/payload.bin", 300 * kMB, true);
    sparse("Documents/holes.bin", 300 * kMB, false);
    sparse("Desktop/private/secret.bin", 300 * kMB, true);
    tree.link(tree.outside / "toPrivate", tree.home / "Desktop/private");
    sparse("Public/onAnotherDisk.bin", 300 * kMB, true);
    tree.fake->putOnOtherFileSystem(tree.home / "Public");

    const auto largeRule =
        rule("large",
             LargeFiles{{CleanupPlace{CleanupBase::downloads, ""}, CleanupPlace{CleanupBase::documents, ""},
                         CleanupPlace{CleanupBase::movies, ""}, CleanupPlace{CleanupBase::desktop, ""},
                         inHome("Public")}},
             CleanerCategory::largeFiles);
    inputs.minimumLargeFileMB = 2;
    inputs.excludedPaths = {(tree.outside / "toPrivate").string()};
    const auto items = scan({largeRule});
    EXPECT_EQ(foundSorted(items), (std::vector<std::string>{"Downloads/exact.iso", "Videos/film/huge.mkv"}))
        << "a file of no blocks measures nothing and goes";
    for (const auto& item : items) {
        EXPECT_EQ(item.sizeBytes, allocatedBytesOf(item.path)) << item.path;
        // Each file is at least 2 MB long, so a size below 1 MB shows that the length was not what
        // got reported.
        EXPECT_LT(item.sizeBytes, kMB) << item.path;
        EXPECT_EQ(item.nameKey, "cleaner.item.largeFile");
        EXPECT_EQ(item.nameArguments, std::vector<std::string>{item.fixedName});
    }

    // No threshold below one megabyte.
    sparse("Downloads/one.iso", kMB, true);
    sparse("Downloads/under.iso", kMB - 1, true);
    // Zero and negative settings are both raised to 1 MB: one.iso at exactly that length is in,
    // and under.iso one byte shorter is out.
    for (const auto minimum : {std::int64_t{0}, std::int64_t{-5}}) {
        inputs.minimumLargeFileMB = minimum;
        const auto downloads = foundSorted(scan({largeRule}));
        // Searched for rather than compared as a whole, because the larger files made above are
        // listed as well.
        EXPECT_TRUE(std::find(downloads.begin(), downloads.end(), "Downloads/one.iso") != downloads.end());
        EXPECT_TRUE(std::find(downloads.begin(), downloads.end(), "Downloads/under.iso") == downloads.end());
    }
}

TEST_F(CleanupScannerTest, GradesItemsByReviewListAndRunningApplications) {
    data(".cache/spotify/blob");
    data(".cache/pip/blob");
    data(".cache/org.example.Editor/blob");
    data(".cache/google-chrome/blob");
    data(".var/app/org.mozilla.firefox/cache/mozilla/blob");
    // This lies in the app's data folder, not its cache, and must not show up among the six items
    // counted below.
    data(".var/app/org.mozilla.firefox/data/profile");
    data(".var/app/com.spotify.Client/cache/spotify/blob");
    // An item whose owner is in this list is not preselected, whatever its grade.
    inputs.runningBundleIDs = {"com.google.Chrome", "org.example.Editor", "org.mozilla.firefox"};

    auto chrome = folderRule(".cache/google-chrome", CleanerCategory::browserCache);
    chrome.appBundleIDs = {"com.google.Chrome", "com.google.Chrome.beta"};
    chrome.nameKey = "cleaner.item.chromeCache";
    const auto caches = rule("caches", ChildrenOf{CleanupPlace{CleanupBase::cacheHome, ""},
                                                  CleanupCatalog::cachePrefixesToSkip(), true});
    // The Chrome rule goes first so that it claims .cache/google-chrome with its own name key and
    // application IDs. The general rule would otherwise list the folder as one more cache.
    const auto items = scan({chrome, caches});
    std::map<std::string, CleanerItem> byPath;
    for (const auto& item : items) {
        byPath.emplace(item.path.lexically_relative(tree.home).string(), item);
    }
    ASSERT_EQ(byPath.size(), 6u) << ::testing::PrintToString(found(items));

    const auto& pip = byPath.at(".cache/pip");
    EXPECT_TRUE(pip.isSelected);
    EXPECT_TRUE(pip.isRegenerable);
    EXPECT_EQ(pip.risk, CleanupRisk::safe);
    EXPECT_FALSE(pip.appIsRunning);
    EXPECT_EQ(pip.ownerAppIDs, std::vector<std::string>{"pip"});
    EXPECT_EQ(pip.nameKey, std::nullopt);

    // The review list applies to the plain cache folder and to the sandboxed one alike. An item
    // graded review is neither preselected nor called regenerable.
    for (const auto* reviewed : {".cache/spotify", ".var/app/com.spotify.Client/cache/spotify"}) {
        const auto& item = byPath.at(reviewed);
        EXPECT_EQ(item.risk, CleanupRisk::review) << reviewed;
        EXPECT_FALSE(item.isSelected) << reviewed;
        EXPECT_FALSE(item.isRegenerable) << reviewed;
    }

    const auto& editor = byPath.at(".cache/org.example.Editor");
    EXPECT_FALSE(editor.isSelected);
    EXPECT_TRUE(editor.appIsRunning);
    // The rule names no application here. The folder's own name is taken as an owner ID and
    // matched against the running ones.
    EXPECT_EQ(editor.runningAppIDs, std::vector<std::string>{"org.example.Editor"});

    const auto& browser = byPath.at(".cache/google-chrome");
    EXPECT_FALSE(browser.isSelected);
    EXPECT_TRUE(browser.isRegenerable) << "regenerable goes with the grade, not with whether it runs";
    EXPECT_EQ(browser.runningAppIDs, std::vector<std::string>{"com.google.Chrome"});
    // The owners are the rule's IDs together with the folder's name. Of these only
    // com.google.Chrome is running, so runningAppIDs holds that one and not the beta.
    EXPECT_EQ(browser.ownerAppIDs,
              (std::vector<std::string>{"com.google.Chrome", "com.google.Chrome.beta", "google-chrome"}));
    EXPECT_EQ(browser.nameKey, "cleaner.item.chromeCache");
    EXPECT_TRUE(browser.nameArguments.empty());

    // A sandboxed app's cache entry is named by, and belongs to, its app.
    const auto& firefox = byPath.at(".var/app/org.mozilla.firefox/cache/mozilla");
    EXPECT_EQ(firefox.nameKey, std::string(CleanupCatalog::sandboxedAppCacheNameKey));
    EXPECT_EQ(firefox.nameArguments, (std::vector<std::string>{"org.mozilla.firefox", "mozilla"}));
    EXPECT_EQ(firefox.ownerAppIDs, (std::vector<std::string>{"mozilla", "org.mozilla.firefox"}));
    EXPECT_EQ(firefox.runningAppIDs, std::vector<std::string>{"org.mozilla.firefox"});
    EXPECT_FALSE(firefox.isSelected);
}

TEST_F(CleanupScannerTest, NeverOffersOurOwnCachesNorWhatThePolicyRefuses) {
    data(".cache/tavrin/thumbnails/blob");
    data(".cache/fontconfig/blob");
    data(".cache/.hidden/blob");
    data(".cache/com.apple.thing/blob");
    tree.link(tree.home / ".cache/elsewhere", tree.outside);
    // The link's target gets real bytes. With nothing behind it, the link could be missing from
    // the list merely for measuring zero.
    writeBytes(tree.outside / "blob", 5000);
    const auto items = scan({rule("caches", ChildrenOf{CleanupPlace{CleanupBase::cacheHome, ""},
                                                       CleanupCatalog::cachePrefixesToSkip(), true})});
    EXPECT_EQ(found(items), (std::vector<std::string>{".cache/fontconfig"}));
}

TEST_F(CleanupScannerTest, ListsTheTrashAsOneItemOnlyWhenItHoldsSomething) {
    const auto trash = tree.home / ".local/share/Trash";
    // The lambda is called on the spot, so the adjusted rule can be held as a constant and reused
    // by the scans below.
    const auto trashRule = [] {
        auto made = rule("trash", Trash{}, CleanerCategory::systemTrash);
        made.risk = CleanupRisk::caution;
        made.preselected = false;
        made.nameKey = "cleaner.item.trash";
        return made;
    }();
    EXPECT_TRUE(scan({trashRule}).empty()) << "no Trash at all";
    fs::create_directories(trash / "files");
    data(".local/share/Trash/info/old.trashinfo");
    EXPECT_TRUE(scan({trashRule}).empty()) << "records without files";

    // A hidden file is enough to make the Trash count as holding something, although other targets
    // skip hidden names.
    data(".local/share/Trash/files/.dotfile");
    const auto items = scan({trashRule});
    ASSERT_EQ(found(items), (std::vector<std::string>{".local/share/Trash/files"}))
        << "inside a zone the policy refuses, yet the Trash's own rule empties it";
    // The record under info is not part of the size: the item is the files folder alone.
    EXPECT_EQ(items[0].sizeBytes, allocatedBytesOf(trash / "files/.dotfile"));
    EXPECT_EQ(items[0].nameKey, "cleaner.item.trash");
    EXPECT_EQ(items[0].category, CleanerCategory::systemTrash);
    EXPECT_FALSE(items[0].isSelected);

    // Only the Trash's own rule passes the policy by.
    EXPECT_TRUE(scan({folderRule(".local/share/Trash/files")}).empty());
    // A Trash that leads elsewhere is not emptied from here.
    fs::remove_all(trash / "files");
    // Bytes behind the link make sure that following it would produce an item.
    writeBytes(tree.outside / "kept", 5000);
    tree.link(trash / "files", tree.outside);
    EXPECT_TRUE(scan({trashRule}).empty());
}

TEST_F(CleanupScannerTest, TurnsUnavailableSimulatorsIntoTheirDeviceFolders) {
    const std::string udid = "6A1F3E2B-1111-4C3D-9E8F-000000000001";
    data("Library/Developer/CoreSimulator/Devices/" + udid + "/data/blob");
    auto simulators = rule("simulators", UnavailableSimulators{}, CleanerCategory::simulators);
    // The callback stands in for asking the developer tools and returns a device ID, a name and a
    // runtime for each simulator. MISSING has no folder under Devices, so it yields no item.
    const auto items = scanner([&] {
                           return std::vector<UnavailableSimulator>{{udid, "iPhone 15", "iOS 17 2"},
                                                                    {"MISSING", "Gone", "iOS 16"}};
                       }).scan({simulators});
    ASSERT_EQ(found(items), (std::vector<std::string>{"Library/Developer/CoreSimulator/Devices/" + udid}));
    EXPECT_EQ(items[0].nameKey, "cleaner.item.simulator");
    // The name is built from what the callback reported, because the folder itself is called only
    // by its device ID.
    EXPECT_EQ(items[0].nameArguments, (std::vector<std::string>{"iPhone 15", "iOS 17 2"}));
    EXPECT_TRUE(scanner().scan({simulators}).empty()) << "without a launcher no tools are asked";
}

} // namespace
