/*
 * Pins the cleanup catalog row by row and checks which folders its rules resolve to under
 * different user settings. UserHome turns a set of variables and an optional user-dirs text into
 * CleanupPlaces, and placesOf flattens a rule's folders into one string that a table can hold.
 * Several tests reach rules by position, so the order of the catalog is part of what is checked.
 * The last test ties the owners named by the rules to process names.
 */
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/CleanupOwnerProcesses.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using tavrin::testing::TempDir;

namespace {

// A home folder of its own with the given XDG settings and user-dirs file
// (none: no file at all), read the way a scan reads it.
struct UserHome {
    // The variables come by value because the tilde expansion below edits them in place.
    explicit UserHome(std::optional<std::string> userDirs,
                      std::map<std::string, std::optional<std::string>> variables = {}) {
        // A row's variables overwrite these entries one by one, so whatever a row does not mention
        // stays as listed here.
        std::map<std::string, std::optional<std::string>> environment{
            {"HOME", dir.path().string()},      {"XDG_CONFIG_HOME", std::nullopt},
            {"XDG_CACHE_HOME", std::nullopt},   {"XDG_DATA_HOME", std::nullopt},
            {"XDG_DOWNLOAD_DIR", std::nullopt}, {"XDG_DOCUMENTS_DIR", std::nullopt},
            {"XDG_DESKTOP_DIR", std::nullopt},  {"XDG_VIDEOS_DIR", std::nullopt},
        };
        // Rows are written before the temporary folder exists, so a leading "~" stands for it:
        // "~/data" becomes the folder plus "/data", and "~" alone the folder itself. Values such
        // as "cache" or "/srv/cache/u" pass unchanged.
        for (auto& [name, value] : variables) {
            if (value && value->starts_with("~")) {
                value = dir.path().string() + value->substr(1);
            }
            environment[name] = value;
        }
        // The file has to be on disk before the paths below are built and read. An empty optional
        // writes nothing, which is a different case from an empty file.
        if (userDirs) {
            fs::create_directories(dir / ".config");
            std::ofstream(dir / ".config" / "user-dirs.dirs") << *userDirs;
        }
        platform::XdgStandardPaths paths(tavrin::testing::environmentWith(environment));
        places = CleanupPlaces::from(paths);
    }

    // The rule's places, each relative to the home folder (absolute when
    // outside it), joined with ", ".
    std::string placesOf(const std::string& id) const {
        const auto& all = CleanupCatalog::rules();
        const auto rule = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.id == id; });
        // An unknown id gives a text that no table expects. Returning an empty string would let a
        // misspelled id pass as a rule with no places.
        if (rule == all.end()) {
            return "no such rule";
        }
        std::string joined;
        for (const auto& path : CleanupCatalog::places(*rule, places)) {
            // The comparison works on the text of the paths, so the places need not exist. With a
            // home of /tmp/x, /tmp/x/.cache/pip gives ".cache/pip", while /srv/cache/u gives
            // "../../srv/cache/u", whose first part is ".." and which is therefore shown as the
            // absolute path. The empty check comes first because an empty path has no first part
            // to read.
            const auto relative = path.lexically_relative(dir.path());
            joined +=
                (joined.empty() ? "" : ", ") +
                (relative.empty() || relative.begin()->string() == ".." ? path.string() : relative.string());
        }
        return joined;
    }

    TempDir dir;
    CleanupPlaces places;
};

// Keeps the order of the rules, so comparing two results checks their sequence as well as their
// members.
std::vector<std::string> idsOf(const std::vector<CleanupRule>& rules) {
    std::vector<std::string> ids;
    for (const auto& rule : rules) {
        ids.push_back(rule.id);
    }
    return ids;
}

// "$HOME" is left literal for the code under test to expand. The desktop comes first here but last
// in the places expected of large.files, which shows that the order comes from the rule and not
// from this file.
constexpr const char* kSpanishUserDirs = "# written by xdg-user-dirs-update\n"
                                         "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
                                         "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n"
                                         "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"
                                         "XDG_VIDEOS_DIR=\"$HOME/Vídeos\"\n";

} // namespace

// Each rule as the catalog keeps it, and where it looks for a user whose
// folders have Spanish names. An empty place is a rule with nothing here.
TEST(CleanupCatalog, EveryRuleKeepsItsGradeAndFindsItsPlaceHere) {
    using C = CleanerCategory;
    constexpr auto S = CleanupRisk::safe;
    constexpr auto R = CleanupRisk::review;
    constexpr auto K = CleanupRisk::caution;
    struct Row {
        const char* id;
        CleanerCategory category;
        CleanupRisk risk;
        bool preselected;
        bool regenerable;
        std::int64_t minimumBytes;
        // The whole text placesOf must return, order included. Names that differ only in case,
        // such as "Code" and "code", are separate folders and both are expected.
        const char* place;
    };
    // Rows stand in catalog order, since row i is compared with rule i. A new rule needs its row
    // at the same position, and the counts and indexes in the next two tests move with it.
    // Preselected is true for the rows graded S and for no others.
    const std::vector<Row> rows{
        {"xcode.derivedData", C::xcodeDerivedData, S, true, true, 1'000'000, ""},
        {"xcode.previews", C::xcodeCaches, S, true, true, 1'000'000, ""},
        {"simulator.caches", C::xcodeCaches, S, true, true, 1'000'000, ""},
        {"xcode.deviceSupport.ios", C::xcodeDeviceSupport, R, false, true, 1'000'000, ""},
        {"xcode.deviceSupport.watchos", C::xcodeDeviceSupport, R, false, true, 1'000'000, ""},
        {"xcode.deviceSupport.tvos", C::xcodeDeviceSupport, R, false, true, 1'000'000, ""},
        {"xcode.deviceSupport.visionos", C::xcodeDeviceSupport, R, false, true, 1'000'000, ""},
        {"xcode.archives", C::xcodeArchives, K, false, false, 1'000'000, ""},
        {"simulators.unavailable", C::simulators, K, false, false, 0, ""},
        {"package.spm", C::packageCaches, S, true, true, 1'000'000, ".cache/org.swift.swiftpm"},
        {"package.homebrew", C::packageCaches, S, true, true, 1'000'000, ".cache/Homebrew"},
        {"package.npm", C::packageCaches, S, true, true, 1'000'000, ".npm/_cacache"},
        {"package.yarn", C::packageCaches, S, true, true, 1'000'000, ".cache/yarn"},
        {"package.pnpm", C::packageCaches, S, true, true, 1'000'000, ".cache/pnpm"},
        {"package.pnpm.store", C::packageCaches, R, false, true, 1'000'000, ".local/share/pnpm/store"},
        {"package.bun", C::packageCaches, S, true, true, 1'000'000, ".bun/install/cache"},
        {"package.pip", C::packageCaches, S, true, true, 1'000'000, ".cache/pip"},
        {"package.cocoapods", C::packageCaches, S, true, true, 1'000'000, ""},
        {"package.cargo", C::packageCaches, S, true, true, 1'000'000, ".cargo/registry/cache"},
        {"package.go.build", C::packageCaches, S, true, true, 1'000'000, ".cache/go-build"},
        {"package.go.modules", C::packageCaches, S, true, true, 1'000'000, "go/pkg/mod/cache/download"},
        {"package.gradle", C::packageCaches, R, false, true, 1'000'000, ".gradle/caches"},
        {"project.artifacts", C::projectArtifacts, R, false, true, 5'000'000,
         "Documentos, Developer, Projects, Escritorio, Code, code, dev, Dev, src, repos, Repos, workspace, "
         "Workspace, GitHub, git"},
        {"browser.safari", C::browserCache, S, true, true, 1'000'000, ""},
        {"browser.chrome", C::browserCache, S, true, true, 1'000'000, ".cache/google-chrome"},
        {"browser.brave", C::browserCache, S, true, true, 1'000'000, ".cache/BraveSoftware/Brave-Browser"},
        {"browser.edge", C::browserCache, S, true, true, 1'000'000, ".cache/microsoft-edge"},
        {"browser.firefox", C::browserCache, S, true, true, 1'000'000, ".cache/mozilla/firefox"},
        {"browser.arc", C::browserCache, S, true, true, 1'000'000, ""},
        {"user.caches", C::userCaches, S, true, true, 1'000'000, ".cache, .var/app"},
        {"user.logs", C::userLogs, S, true, true, 1'000'000, ""},
        {"downloads.incomplete", C::incompleteDownloads, S, true, false, 0, "Descargas"},
        {"downloads.diskImages", C::diskImages, R, false, false, 0, "Descargas"},
        {"large.files", C::largeFiles, R, false, false, 0, "Descargas, Documentos, Vídeos, Escritorio"},
        {"trash", C::systemTrash, K, false, false, 1'000'000, ".local/share/Trash/files"},
    };
    const UserHome home(kSpanishUserDirs);
    const auto& rules = CleanupCatalog::rules();
    // Stops the test on a different count, because the loop would otherwise index past the end of
    // the shorter list.
    ASSERT_EQ(rules.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const auto& rule = rules[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(rule.id, row.id);
        EXPECT_EQ(rule.category, row.category);
        EXPECT_EQ(rule.risk, row.risk);
        EXPECT_EQ(rule.preselected, row.preselected);
        EXPECT_EQ(rule.regenerable, row.regenerable);
        EXPECT_EQ(rule.minimumBytes, row.minimumBytes);
        EXPECT_EQ(home.placesOf(row.id), row.place);
        // isInert is given the rule alone, without the user's places. The two sides can be
        // compared because this home leaves every folder usable, so an empty place here comes from
        // the rule and not from a setting.
        EXPECT_EQ(CleanupCatalog::isInert(rule), std::string(row.place).empty());
    }
}

TEST(CleanupCatalog, ListsAreBuiltFromTheRulesInOrder) {
    const auto ids = idsOf(CleanupCatalog::rules());
    // A set drops repeats, so 35 entries left from the 35 rules of the table means that each id is
    // unique.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 35U);
    EXPECT_EQ(CleanupCatalog::xcodeRules().size(), 9U);
    EXPECT_EQ(CleanupCatalog::packageManagerRules().size(), 13U);
    // The 9 Xcode and 13 package rules make 22, and project.artifacts is the 23rd. Developer rules
    // thus fill indexes 0 to 22, and the general ones start at 23 with browser.safari.
    EXPECT_EQ(CleanupCatalog::developerRules().size(), 23U);
    EXPECT_EQ(CleanupCatalog::browserRules().size(), 6U);
    EXPECT_EQ(idsOf(CleanupCatalog::generalRules()), std::vector<std::string>(ids.begin() + 23, ids.end()));
    EXPECT_EQ(idsOf(CleanupCatalog::activeRules(true)), ids);
    // Without developer mode the rules left are those of general categories,
    // which are exactly the general list.
    EXPECT_EQ(idsOf(CleanupCatalog::activeRules(false)), idsOf(CleanupCatalog::generalRules()));
    std::set<CleanerCategory> categories;
    for (std::size_t i = 0; i < CleanupCatalog::rules().size(); ++i) {
        const auto& rule = CleanupCatalog::rules()[i];
        categories.insert(rule.category);
        EXPECT_EQ(CleanerCategories::audience(rule.category),
                  i < 23 ? CleanupAudience::developer : CleanupAudience::general)
            << rule.id;
    }
    // Counts the distinct categories met in the loop, so it changes when a category gains its
    // first rule or loses its last.
    EXPECT_EQ(categories.size(), 14U);

    const auto& prefixes = CleanupCatalog::cachePrefixesToSkip();
    // Must hold before the entry at index 17 is read. The last two of the 19 entries, at 17 and
    // 18, are the application's own.
    ASSERT_EQ(prefixes.size(), 19U);
    EXPECT_EQ(prefixes.front(), "com.apple.");
    EXPECT_EQ(prefixes[17], "com.tavrin.");
    EXPECT_EQ(prefixes.back(), "Tavrin");
    EXPECT_EQ(CleanupCatalog::projectRoots().size(), 15U);
    EXPECT_TRUE(CleanupCatalog::cachesToReview().contains("com.spotify.client"));
    EXPECT_TRUE(CleanupCatalog::cachesToReview().contains("spotify"));
}

TEST(CleanupCatalog, RulesWithNamesCarryThemAndTheTrashIsOneNamedItem) {
    const auto& rules = CleanupCatalog::rules();
    const auto& trash = rules.back();
    EXPECT_TRUE(std::holds_alternative<CleanupTargets::Trash>(trash.target));
    EXPECT_EQ(trash.nameKey, "cleaner.item.trash");
    // Positions count from zero in the table of the first test: 24 is browser.chrome, 29
    // user.caches, 30 user.logs, 31 downloads.incomplete and 32 downloads.diskImages.
    EXPECT_EQ(rules[24].nameKey, "cleaner.item.chromeCache");
    EXPECT_EQ(rules[29].nameKey, std::nullopt) << "user caches are named by what is on disk";
    // std::get throws when the target holds another alternative, so a rule whose kind of target
    // changed fails the test here.
    const auto& userCaches = std::get<CleanupTargets::ChildrenOf>(rules[29].target);
    EXPECT_TRUE(userCaches.includesSandboxedAppCaches);
    EXPECT_EQ(userCaches.skippingPrefixes, CleanupCatalog::cachePrefixesToSkip());
    const auto& logs = std::get<CleanupTargets::ChildrenOf>(rules[30].target);
    EXPECT_EQ(logs.skippingPrefixes, (std::vector<std::string>{"com.apple.", "DiagnosticReports"}));
    const auto& partial = std::get<CleanupTargets::Files>(rules[31].target);
    // Extensions are kept without their dot, and as a set, so their order does not matter.
    EXPECT_EQ(partial.extensions, (std::set<std::string>{"download", "crdownload", "part", "partial"}));
    EXPECT_EQ(partial.minimumAgeDays, 1);
    EXPECT_EQ(std::get<CleanupTargets::Files>(rules[32].target).minimumAgeDays, 0);
}

// What a user's settings do to the places: the desktop's own folders are
// followed, and a folder that would mean the whole home is no place at all.
TEST(CleanupPlaces, FollowTheUsersFoldersButNeverStandForTheWholeHome) {
    struct Row {
        const char* name;
        std::optional<std::string> userDirs;
        std::map<std::string, std::optional<std::string>> variables;
        // Maps a rule id to the text expected from placesOf. Rules left out of a row are not
        // checked for it.
        std::map<std::string, std::string> places;
    };
    // A folder that resolves to the home or above it drops out of the lists while the others stay:
    // with the desktop at "$HOME/", project.artifacts keeps 14 of its 15 roots. Paths are
    // normalised first, so "$HOME/Docs/../Papers" counts as "Papers". When the cache home is the
    // home itself, browser.chrome loses its place, but package.npm keeps ".npm/_cacache", which
    // does not depend on the cache home. A desktop set to "$HOME/Documents" appears once, at the
    // earlier position of the documents folder.
    const std::vector<Row> rows{
        {"no user-dirs file: the English names, Movies as Videos",
         std::nullopt,
         {},
         {{"large.files", "Downloads, Documents, Videos, Desktop"}, {"downloads.incomplete", "Downloads"}}},
        {"caches and data moved out of the home",
         std::nullopt,
         {{"XDG_CACHE_HOME", "/srv/cache/u"}, {"XDG_DATA_HOME", "~/data"}},
         {{"user.caches", "/srv/cache/u, .var/app"},
          {"browser.firefox", "/srv/cache/u/mozilla/firefox"},
          {"package.pnpm.store", "data/pnpm/store"},
          {"trash", "data/Trash/files"}}},
        {"a relative cache variable is ignored",
         std::nullopt,
         {{"XDG_CACHE_HOME", "cache"}},
         {{"package.pip", ".cache/pip"}}},
        {"a cache home that is the home lists only the sandboxed apps",
         std::nullopt,
         {{"XDG_CACHE_HOME", "~"}},
         {{"user.caches", ".var/app"}, {"browser.chrome", ""}, {"package.npm", ".npm/_cacache"}}},
        {"a folder turned off by pointing it at the home",
         "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOWNLOAD_DIR=\"$HOME\"\n",
         {},
         {{"large.files", "Documents, Videos"},
          {"downloads.incomplete", ""},
          {"project.artifacts", "Documents, Developer, Projects, Code, code, dev, Dev, src, repos, Repos, "
                                "workspace, Workspace, GitHub, "
                                "git"}}},
        {"a folder above the home, or the root",
         "XDG_DOWNLOAD_DIR=\"$HOME/..\"\nXDG_VIDEOS_DIR=\"/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs/../Papers\"\n",
         {},
         {{"downloads.diskImages", ""}, {"large.files", "Papers, Desktop"}}},
        {"a folder on another disk is kept",
         "XDG_VIDEOS_DIR=\"/media/u/Películas\"\n",
         {},
         {{"large.files", "Downloads, Documents, /media/u/Películas, Desktop"}}},
        {"two names for one folder are walked once",
         "XDG_DESKTOP_DIR=\"$HOME/Documents\"\n",
         {},
         {{"large.files", "Downloads, Documents, Videos"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new home, so no user-dirs file carries over from the row before.
        const UserHome home(row.userDirs, row.variables);
        for (const auto& [id, expected] : row.places) {
            EXPECT_EQ(home.placesOf(id), expected) << id;
        }
    }
}

// The prefix match is case-sensitive: "tavrin" starts with neither "Tavrin" nor "com.tavrin.", so
// the skip list alone would not leave this folder out. That is why the places have to name it
// themselves.
TEST(CleanupPlaces, KnowOurOwnCacheFolderWhichNoPrefixCatches) {
    const UserHome home(std::nullopt);
    const auto own = home.places.ownCacheFolder();
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, home.dir / ".cache/tavrin");
    const auto name = own->filename().string();
    for (const auto& prefix : CleanupCatalog::cachePrefixesToSkip()) {
        EXPECT_FALSE(name.starts_with(prefix)) << prefix;
    }
    // With the cache home on the home itself there is no cache folder to speak of, and so no own
    // folder inside it.
    EXPECT_EQ(UserHome(std::nullopt, {{"XDG_CACHE_HOME", "~"}}).places.ownCacheFolder(), std::nullopt);
}

// A scan resolves the links of the home folder first; the user's folders,
// written from the linked path, follow it there.
TEST(CleanupPlaces, FollowAHomeGivenWithItsLinksResolved) {
    TempDir dir;
    // The real folder is disk/ana, and "ana" beside it is a link to it. HOME is set to the link,
    // while the resolved path goes in as the second argument of from.
    fs::create_directories(dir / "disk/ana");
    fs::create_directory_symlink(dir / "disk/ana", dir / "ana");
    platform::XdgStandardPaths paths(tavrin::testing::environmentWith({{"HOME", (dir / "ana").string()},
                                                                       {"XDG_CONFIG_HOME", std::nullopt},
                                                                       {"XDG_CACHE_HOME", "/srv/cache"},
                                                                       {"XDG_DATA_HOME", std::nullopt},
                                                                       {"XDG_DOWNLOAD_DIR", std::nullopt}}));
    const auto places = CleanupPlaces::from(paths, fs::canonical(dir / "ana"));
    // Built with canonical as well, because the temporary folder may itself be reached through a
    // link. Downloads moves from ana/Downloads to disk/ana/Downloads, and the cache home, lying
    // outside the home, stays as it was set.
    EXPECT_EQ(places.downloads, fs::canonical(dir / "disk/ana") / "Downloads");
    EXPECT_EQ(places.dataHome, fs::canonical(dir / "disk/ana") / ".local/share");
    EXPECT_EQ(places.cacheHome, fs::path("/srv/cache"));
}

// The owners a rule names are the processes here; an owner that does not
// run here belongs only to rules that find nothing.
TEST(CleanupOwnerProcesses, NameTheProcessesOfEveryOwnerThatRunsHere) {
    for (const auto& rule : CleanupCatalog::rules()) {
        for (const auto& app : rule.appBundleIDs) {
            // Checks both directions: owners of an inert rule must have no process names, and
            // owners of a working rule at least one. An owner therefore cannot be shared between
            // the two kinds of rule. Rules that name no owner are passed over.
            EXPECT_EQ(CleanupOwnerProcesses::processNames(app).empty(), CleanupCatalog::isInert(rule))
                << rule.id << " " << app;
        }
    }
    struct Row {
        const char* app;
        const char* process;
        bool owns;
    };
    // Names must match exactly, case included, so "Firefox" and "google-chrome" are refused, and
    // so is an empty name. One owner may have several processes, as with firefox and firefox-esr,
    // but does not claim those of another browser.
    const std::vector<Row> rows{
        {"com.google.Chrome", "chrome", true},     {"com.google.Chrome", "google-chrome", false},
        {"com.brave.Browser", "brave", true},      {"com.microsoft.edgemac", "msedge", true},
        {"org.mozilla.firefox", "firefox", true},  {"org.mozilla.firefox", "firefox-esr", true},
        {"org.mozilla.firefox", "Firefox", false}, {"org.mozilla.firefox", "", false},
        {"com.apple.Safari", "safari", false},     {"com.brave.Browser", "chrome", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CleanupOwnerProcesses::isProcessOf(row.app, row.process), row.owns)
            << row.app << " " << row.process;
    }
}
