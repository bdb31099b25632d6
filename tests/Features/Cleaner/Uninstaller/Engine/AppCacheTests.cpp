/*
 * Follows an application's cache folders from discovery to emptying, on real files in a temporary
 * home. AppCacheFinder turns an identifier into candidate folders, a DiskUsageMeter gives them
 * sizes, and AppCacheCleaner empties the resulting locations after its policy has checked them
 * again. Finder and policy reach the disk through a fake that passes on to the real file entries
 * and lets a test step in between two operations. The catalog and source tests at the start use no
 * files.
 */
#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCatalog.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCleaner.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheFinder.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCachePolicy.h"
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeFileEntries.h"
#include "Support/EnglishTexts.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"
#include "UninstallerTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Source = AppCacheSource;

// Adds to the shared test home the finder, the cleaner and the file access they work with. entries
// wraps real, so real has to be declared before it.
class CacheHome : public uninstallertest::UninstallerTestHome {
protected:
    // Files large enough that what a clean frees shows in whole blocks.
    fs::path file(const fs::path& path, std::size_t bytes = 5000) const {
        // The base class is named because a plain file(path, bytes) would call this function again
        // without end.
        return UninstallerTestHome::file(path, bytes);
    }

    AppCacheFinder finder() const { return AppCacheFinder{places.resolved(real), entries}; }
    AppCacheCleaner cleaner(std::vector<std::string> excluded = {}) const {
        return AppCacheCleaner{AppCachePolicy{places.resolved(real), std::move(excluded), entries}, walker};
    }
    // Uses a new meter for each call, so files counted in an earlier measurement are counted
    // again. Within one call the meter is shared by the folders, and there a file with two names
    // counts once.
    std::vector<AppCacheLocation> measured(const std::string& id) const {
        DiskUsageMeter meter(walker);
        return finder().locations(id, meter, true, std::nullopt);
    }

    // Turns candidates into paths below the home, so expected lists can be written as plain text.
    // lexically_relative works on the text alone and does not resolve links.
    std::vector<std::pair<std::string, Source>>
    below(const std::vector<AppCacheFinder::Candidate>& found) const {
        std::vector<std::pair<std::string, Source>> relative;
        for (const auto& candidate : found) {
            relative.emplace_back(candidate.url.lexically_relative(home).string(), candidate.source);
        }
        return relative;
    }

    tavrin::testing::EnglishTexts texts;
    platform::PosixFileEntries real;
    platform::testing::FakeFileEntries entries{real};
    platform::DescriptorFolderWalker walker;
};

using Found = std::vector<std::pair<std::string, Source>>;

TEST(AppCacheSourceTests, KeepsItsRawValuesExact) {
    for (const auto source :
         {Source::caches, Source::logs, Source::savedState, Source::sandboxCaches, Source::catalog}) {
        EXPECT_EQ(AppCacheSources::fromRawValue(AppCacheSources::rawValue(source)), source);
    }
    EXPECT_EQ(AppCacheSources::rawValue(Source::sandboxCaches), "sandboxCaches");
    // Capitals matter: "caches" is a raw value, "Caches" is not.
    EXPECT_EQ(AppCacheSources::fromRawValue("Caches"), std::nullopt);
}

TEST(AppCacheCatalogTests, OffersATipOnlyForTheMusicPlayerAndKnowsEachApplicationBySandboxToo) {
    const auto& entries = AppCacheCatalog::entries();
    ASSERT_TRUE(entries.contains("com.spotify.Client"));
    EXPECT_EQ(entries.at("com.spotify.Client").tipKey, "appCache.tip.spotify");
    // This catalog entry exists in both spellings, whereas com.google.chrome below finds nothing:
    // keys are matched with their exact capitals.
    EXPECT_EQ(entries.at("com.spotify.client").tipKey, "appCache.tip.spotify");
    for (const auto* id : {"com.brave.Browser", "com.google.Chrome", "com.visualstudio.code"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(entries.contains(id));
        const auto& rows = entries.at(id).paths;
        EXPECT_EQ(entries.at(id).tipKey, std::nullopt);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [](const auto& row) { return row.base == AppCacheCatalog::Base::sandbox; }));
        for (const auto& row : rows) {
            // Text without a translation comes back as its key, so equality here would mean a
            // missing one.
            EXPECT_NE(loc(row.titleKey), row.titleKey) << "untranslated " << row.titleKey;
        }
    }
    EXPECT_FALSE(entries.contains("com.google.chrome"));
}

// A browser's caches: its own folders first, then the catalog's, each profile
// in text order, and nothing reached through a link or that is a file.
TEST_F(CacheHome, ListsABrowsersFoldersPerProfileAndDropsLinksAndFiles) {
    const std::string id = "com.google.Chrome";
    folder(places.cacheHome / id);
    // A file where the saved state folder would be, so no savedState candidate may appear below.
    file(places.stateHome / id);
    folder(places.sandboxes() / id / "cache");
    // Of these eight, "Default" and "Profile " followed by a number count as profiles. "Profile
    // A", "Profile " with nothing after it, and the guest and system profiles have to stay out of
    // the list. Text order puts "Profile 10" before "Profile 2".
    for (const char* profile : {"Default", "Profile 1", "Profile 10", "Profile 2", "Profile A", "Profile ",
                                "Guest Profile", "System Profile"}) {
        folder(places.cacheHome / "google-chrome" / profile);
    }
    folder(places.configHome / "google-chrome/Default/Code Cache");
    folder(places.configHome / "google-chrome/Default/Service Worker/CacheStorage");
    folder(root / "elsewhere");
    fs::create_directories(places.configHome / "google-chrome/Profile 1");
    // A cache folder name that the catalog knows, but as a link; it must not show up among the
    // candidates.
    fs::create_directory_symlink(root / "elsewhere", places.configHome / "google-chrome/Profile 1/GPUCache");
    folder(places.configHome / "google-chrome/ShaderCache");
    folder(places.sandboxes() / id / "config/google-chrome/Default/GPUCache");

    EXPECT_EQ(below(finder().candidates(id)),
              (Found{{".cache/com.google.Chrome", Source::caches},
                     {".var/app/com.google.Chrome/cache", Source::sandboxCaches},
                     {".cache/google-chrome/Default", Source::catalog},
                     {".cache/google-chrome/Profile 1", Source::catalog},
                     {".cache/google-chrome/Profile 10", Source::catalog},
                     {".cache/google-chrome/Profile 2", Source::catalog},
                     {".config/google-chrome/Default/Code Cache", Source::catalog},
                     {".config/google-chrome/Default/Service Worker/CacheStorage", Source::catalog},
                     {".config/google-chrome/ShaderCache", Source::catalog},
                     {".var/app/com.google.Chrome/config/google-chrome/Default/GPUCache", Source::catalog}}));

    // The whole cache folder behind a link is somebody else's.
    fs::remove_all(places.cacheHome / "google-chrome");
    fs::create_directory_symlink(root / "elsewhere", places.cacheHome / "google-chrome");
    // Gives the link a Default folder to lead to, so the profile path does exist and its absence
    // from the candidates is due to the link.
    folder(root / "elsewhere/Default");
    for (const auto& candidate : finder().candidates(id)) {
        EXPECT_EQ(candidate.url.string().find(".cache/google-chrome"), std::string::npos) << candidate.url;
    }
}

TEST_F(CacheHome, HasNoFoldersForIdentifiersThatAreNotAnApplicationsOrAreProtected) {
    for (const std::string& id : std::vector<std::string>{"spotify", "com.tavrin.helper", "COM.Apple.Safari",
                                                          std::string(AppIdentity::kOwnIdentifier)}) {
        SCOPED_TRACE(id);
        // The folder exists and has content, so the empty list that follows comes from the
        // identifier and not from a missing folder.
        file(places.cacheHome / id / "blob");
        EXPECT_TRUE(finder().candidates(id).empty());
        // The location is written by hand because the finder offers none; the cleaner has to
        // refuse the identifier by itself.
        const auto outcome =
            cleaner().clean(id, {{places.cacheHome / id, Source::caches, "appCache.item.caches", id, 5000}},
                            [](std::string_view) { return false; });
        EXPECT_EQ(outcome.failures, std::vector<std::string>{loc("cleaner.error.protectedPath")});
        EXPECT_TRUE(fs::exists(places.cacheHome / id / "blob"));
    }
}

TEST_F(CacheHome, MeasuresOnlyTheAskedSourcesAndCountsAHardLinkedFileOnce) {
    const std::string id = "com.spotify.Client";
    file(places.cacheHome / id / "index", 8192);
    // One file under two names, in the application's own folder and in the catalog's. The own
    // folder is measured first and takes the bytes; the catalog folder is then left with 0 and
    // drops out.
    fs::create_hard_link(places.cacheHome / id / "index", folder(places.cacheHome / "spotify") / "index");
    file(places.sandboxes() / id / "cache/blob", 8192);
    folder(places.stateHome / id);

    const auto all = measured(id);
    ASSERT_EQ(all.size(), 2u) << "the empty state folder and the hard link's second name count nothing";
    EXPECT_EQ(all[0].url, places.cacheHome / id);
    EXPECT_EQ(all[0].bundleIdentifier, id);
    EXPECT_GT(all[0].bytes, 0);
    EXPECT_EQ(all[1].source, Source::sandboxCaches);
    EXPECT_EQ(all[1].localizedTitle(), loc("appCache.item.caches"));

    // Lists the sources that have something to count. The meter is new each time, so one question
    // does not affect the next.
    const auto bytesOf = [&](bool containers, std::optional<std::set<Source>> sources) {
        DiskUsageMeter meter(walker);
        std::vector<Source> found;
        for (const auto& location : finder().locations(id, meter, containers, sources)) {
            found.push_back(location.source);
        }
        return found;
    };
    // No set of sources means no restriction, while an empty set asks for none. With containers
    // off, the sandbox cache is left out although it holds a file.
    EXPECT_EQ(bytesOf(false, std::nullopt), std::vector<Source>{Source::caches});
    EXPECT_TRUE(bytesOf(true, std::set<Source>{}).empty());
    // Alone, the catalog's folder counts the shared file itself.
    EXPECT_EQ(bytesOf(false, std::set<Source>{Source::catalog}), std::vector<Source>{Source::catalog});
}

TEST_F(CacheHome, EmptiesAFolderButKeepsItAndWhatTheUserExcluded) {
    const std::string id = "org.example.Player";
    const auto cache = folder(places.cacheHome / id);
    file(cache / "blob", 20000);
    file(cache / "thumbnails/a.png", 20000);
    file(cache / "kept/b", 20000);
    file(cache / "holds/excluded/c", 20000);
    file(root / "outside/target", 20000);
    fs::create_symlink(root / "outside/target", cache / "link");
    const auto locations = measured(id);
    ASSERT_EQ(locations.size(), 1u);

    // The second exclusion is spelled HOLDS while the folder on disk is holds, so exclusions match
    // regardless of capitals.
    const auto outcome = cleaner({(cache / "kept").string(), (cache / "HOLDS/excluded").string()})
                             .clean(id, locations, [](std::string_view) { return false; });
    // front() on an empty list would be undefined, but the message is evaluated only when the
    // check fails, and then there is at least one failure.
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.front();
    // holds is not excluded itself; it stays because something excluded lies inside it. The blob,
    // the thumbnails and the link are gone.
    EXPECT_EQ(tavrin::testing::namesIn(cache), (std::vector<std::string>{"holds", "kept"}));
    EXPECT_TRUE(fs::exists(root / "outside/target")) << "a link goes as a link";
    // What still takes up space is the two excluded files, so the freed bytes are the measured
    // size less theirs.
    const std::int64_t left = tavrin::testing::allocatedBytesOf(cache / "kept/b") +
                              tavrin::testing::allocatedBytesOf(cache / "holds/excluded/c");
    EXPECT_EQ(outcome.freedBytes, locations[0].bytes - left);

    // Emptied to nothing, the folder still stands.
    const auto again = cleaner().clean(id, measured(id), [](std::string_view) { return false; });
    EXPECT_TRUE(again.failures.empty());
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(fs::is_empty(cache));
}

TEST_F(CacheHome, RefusesAnotherApplicationsFolderAndAnyCleanWhileItRuns) {
    const std::string id = "org.example.Player";
    file(places.cacheHome / id / "blob");
    file(places.cacheHome / "org.example.Other/blob");
    const auto mine = measured(id);
    auto other = measured("org.example.Other");
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    auto claimed = other[0];
    // A location that claims the right application but points to the other one's folder. Both the
    // identifier and the path therefore have to be checked.
    claimed.bundleIdentifier = id;

    // Each refused location adds its own failure, hence the same text twice.
    const auto refused = cleaner().clean(id, {other[0], claimed}, [](std::string_view) { return false; });
    EXPECT_EQ(refused.failures, (std::vector<std::string>{loc("cleaner.error.protectedPath"),
                                                          loc("cleaner.error.protectedPath")}));
    EXPECT_EQ(refused.freedBytes, 0);

    std::vector<std::string> asked;
    // The callback says the application is running. It is asked once, with the identifier being
    // cleaned, and its yes leaves the files untouched.
    const auto running = cleaner().clean(id, mine, [&](std::string_view app) {
        asked.emplace_back(app);
        return true;
    });
    EXPECT_EQ(running.failures, std::vector<std::string>{loc("appCache.error.running")});
    EXPECT_EQ(asked, std::vector<std::string>{id});
    EXPECT_TRUE(fs::exists(places.cacheHome / id / "blob"));
    EXPECT_TRUE(fs::exists(places.cacheHome / "org.example.Other/blob"));
    // With no locations there is nothing to refuse and nothing to report.
    EXPECT_EQ(cleaner().clean(id, {}, [](std::string_view) { return false; }).failures.size(), 0u);
}

// Between the check and the emptying the folder may go, or be swapped for a
// link: the first is nothing to report, the second is never followed.
TEST_F(CacheHome, PassesOverAFolderGoneBeforeItsEmptyingAndNeverFollowsOneSwappedForALink) {
    const std::string id = "org.example.Player";
    const auto cache = folder(places.cacheHome / id);
    file(cache / "blob");
    file(root / "outside/precious");
    const auto locations = measured(id);

    // Set after measuring, so the folder exists when it is measured and disappears just before the
    // clean opens it.
    entries.beforeStep = [&](const std::string& step, const fs::path& path) {
        if (step == "open" && path == cache) {
            fs::remove_all(cache);
        }
    };
    const auto vanished = cleaner().clean(id, locations, [](std::string_view) { return false; });
    EXPECT_TRUE(vanished.failures.empty());
    EXPECT_EQ(vanished.freedBytes, 0);

    folder(cache);
    file(cache / "blob");
    // The symlink_status test sees a folder the first time and a link after the swap, so the
    // exchange happens once. The hook is already in place while measured(id) runs below; the test
    // counts on the clean being the first to open the folder through entries.
    entries.beforeStep = [&](const std::string& step, const fs::path& path) {
        if (step == "open" && path == cache && fs::is_directory(fs::symlink_status(cache))) {
            fs::remove_all(cache);
            fs::create_directory_symlink(root / "outside", cache);
        }
    };
    const auto swapped = cleaner().clean(id, measured(id), [](std::string_view) { return false; });
    // Unlike a folder that vanished, one that was replaced is reported, and the file behind the
    // link is still there.
    EXPECT_EQ(swapped.failures, std::vector<std::string>{loc("cleaner.error.changed")});
    EXPECT_TRUE(fs::exists(root / "outside/precious"));
}

} // namespace
