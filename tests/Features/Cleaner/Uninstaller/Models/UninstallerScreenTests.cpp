/*
 * Covers the uninstaller screen's state and the functions that turn scan results into what it
 * shows. Selection, exclusions and ticked orphans live in the screen value, while the application
 * and orphan lists are passed in on each call, so a remembered identifier may no longer match
 * anything. Most other checks call static functions directly, for keyboard moves, row sizes,
 * paths, tick boxes and messages. Tests that compare wording hold English texts while they run.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"

#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Screen = UninstallerScreen;
using Move = UninstallerScreen::Move;

// The identifier doubles as the name and as part of the path. Each size goes in separately, so a
// test can tell which ones were added up.
UninstallableApp row(const std::string& id, std::int64_t appBytes, std::int64_t leftovers, std::int64_t cache,
                     std::int64_t catalog) {
    UninstallableApp app;
    app.app.bundleIdentifier = id;
    app.app.name = id;
    app.app.url = "/home/ana/Applications/" + id + ".AppImage";
    app.app.appBytes = appBytes;
    app.leftoverBytes = leftovers;
    app.cacheBytes = cache;
    app.catalogCacheBytes = catalog;
    return app;
}

// The number of leftovers so far is appended to the path, which keeps paths distinct within a
// group: "org.a" gets org.a0, then org.a1.
OrphanGroup group(const std::string& id, std::vector<std::pair<AppLeftoverKind, std::int64_t>> leftovers) {
    OrphanGroup g;
    g.bundleIdentifier = id;
    for (const auto& [kind, bytes] : leftovers) {
        g.leftovers.push_back(
            {"/home/ana/.config/" + id + std::to_string(g.leftovers.size()), kind, id, bytes});
    }
    return g;
}

struct MoveCase {
    const char* name;
    Move move;
    std::vector<std::string> visible;
    std::optional<std::string> selected;
    // none: nothing happens; a value: what is selected (perhaps none).
    std::optional<std::optional<std::string>> expected;
};

// Up and down are not symmetrical. Up needs a visible selection with a row before it, otherwise
// nothing happens. Down falls back to the first row when the selection is missing or hidden, stays
// on the last row at the end, and clears the selection when the list is empty. So with "z"
// selected over a, b, c, up does nothing and down selects "a".
TEST(UninstallerScreenTests, ArrowKeysMoveTheSelectionThroughTheVisibleRows) {
    using Target = std::optional<std::optional<std::string>>;
    const std::vector<std::string> abc{"a", "b", "c"};
    // Target() means the key has no effect, while a Target holding an empty optional means the
    // selection is to be cleared. Comparing the nested optionals keeps the two apart.
    const std::vector<MoveCase> cases{
        {"up with nothing selected does nothing", Move::up, abc, std::nullopt, Target()},
        {"down with nothing selected takes the first", Move::down, abc, std::nullopt, Target("a")},
        {"down over an empty list clears the selection",
         Move::down,
         {},
         std::nullopt,
         Target(std::optional<std::string>())},
        {"down over an empty list clears a hidden selection",
         Move::down,
         {},
         "b",
         Target(std::optional<std::string>())},
        {"up on the first row does nothing", Move::up, abc, "a", Target()},
        {"up goes to the row before", Move::up, abc, "c", Target("b")},
        {"down goes to the row after", Move::down, abc, "a", Target("b")},
        {"down on the last row selects it again", Move::down, abc, "c", Target("c")},
        {"up with the selection hidden does nothing", Move::up, abc, "z", Target()},
        {"down with the selection hidden takes the first", Move::down, abc, "z", Target("a")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen::moveTarget(c.move, c.visible, c.selected), c.expected) << c.name;
    }
}

// Loading needs a running scan and no earlier one completed. Once there are results, the mode
// alone decides what is shown.
TEST(UninstallerScreenTests, TheLoadingBlockShowsOnlyWhileTheFirstScanRuns) {
    using Content = Screen::Content;
    EXPECT_EQ(Screen::content(true, false, Screen::Mode::apps), Content::loading);
    EXPECT_EQ(Screen::content(true, false, Screen::Mode::orphans), Content::loading);
    // A rescan keeps what is on screen.
    EXPECT_EQ(Screen::content(true, true, Screen::Mode::apps), Content::apps);
    EXPECT_EQ(Screen::content(true, true, Screen::Mode::orphans), Content::orphans);
    // With no scan running, the list appears even though none has completed, so the screen does
    // not wait for a scan that has not begun.
    EXPECT_EQ(Screen::content(false, false, Screen::Mode::apps), Content::apps);
}

// Exclusions and the message belong to the application selected before, so they are cleared. The
// search, the ticked orphans, the progress text and the action are not tied to it and survive.
TEST(UninstallerScreenTests, SelectingResetsTheChoicesButKeepsTheModeAndTheAction) {
    Screen screen;
    screen.mode = Screen::Mode::apps;
    screen.detailAction = UninstallPlan::Action::uninstall;
    screen.search = "fire";
    screen.excludedLeftovers = {"/a"};
    screen.excludedCaches = {"/b"};
    screen.selectedOrphans = {"org.gone"};
    screen.message = Screen::Message{"done", false};
    screen.progressText = "working";
    screen.select("org.app");
    EXPECT_EQ(screen.selectedID, "org.app");
    EXPECT_TRUE(screen.excludedLeftovers.empty());
    EXPECT_TRUE(screen.excludedCaches.empty());
    EXPECT_FALSE(screen.message);
    EXPECT_EQ(screen.detailAction, UninstallPlan::Action::uninstall);
    EXPECT_EQ(screen.search, "fire");
    EXPECT_EQ(screen.selectedOrphans, std::set<std::string>{"org.gone"});
    EXPECT_EQ(screen.progressText, "working");

    const std::vector<UninstallableApp> apps{row("org.other", 1, 0, 0, 0), row("org.app", 2, 0, 0, 0)};
    ASSERT_TRUE(screen.selectedApp(apps));
    EXPECT_EQ(screen.selectedApp(apps)->bundleIdentifier, "org.app");
    // Selecting does not check the identifier against a list; the lookup afterwards finds nothing.
    screen.select("org.missing");
    EXPECT_FALSE(screen.selectedApp(apps));
}

TEST(UninstallerScreenTests, RowsShowTheCacheOnlyInTheCacheOrder) {
    const UninstallableApp app = row("org.app", 100, 20, 7, 3);
    EXPECT_EQ(Screen::rowBytes(UninstallerSortOrder::cache, app), 7);
    for (const auto order :
         {UninstallerSortOrder::size, UninstallerSortOrder::lastUsed, UninstallerSortOrder::name}) {
        // 100 + 20 + 3: the application, its leftovers and the catalog's share of the cache. The
        // full 7 bytes of cache are not added, or the sum would be 127 or 130.
        EXPECT_EQ(Screen::rowBytes(order, app), 123);
    }
}

// Ticking a group that is not in the list adds no bytes: org.a gives 1000 + 500 and org.c 4000, so
// the sum is 5500. Toggling org.c again takes it off and leaves 1500.
TEST(UninstallerScreenTests, OrphanSelectionSumsOnlyTheTickedGroupsStillListed) {
    tavrin::testing::EnglishTexts texts;
    const std::vector<OrphanGroup> orphans{
        group("org.a", {{AppLeftoverKind::caches, 1000}, {AppLeftoverKind::preferences, 500}}),
        group("org.b", {{AppLeftoverKind::caches, 2000}}),
        group("org.c", {{AppLeftoverKind::caches, 4000}}),
    };
    Screen screen;
    screen.toggleOrphan("org.a");
    screen.toggleOrphan("org.c");
    screen.toggleOrphan("org.gone");
    EXPECT_EQ(screen.selectedOrphanBytes(orphans), 5500);
    screen.toggleOrphan("org.c");
    EXPECT_EQ(screen.selectedOrphanBytes(orphans), 1500);
    // The unlisted identifier stays ticked; the sum skips it but does not remove it.
    EXPECT_EQ(screen.selectedOrphans, (std::set<std::string>{"org.a", "org.gone"}));
}

TEST(UninstallerScreenTests, TextsOfRowsAndHeader) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(Screen::lastUsedText(std::nullopt, 1000), "Last use not known");
    // One day before now, in seconds. Only the wording is checked, not how the date or interval
    // after it is written.
    EXPECT_NE(Screen::lastUsedText(1000 - 86400, 1000).find("Used "), std::string::npos);
    EXPECT_EQ(Screen::orphansSegmentTitle(0), "Leftovers (0)");
    EXPECT_EQ(Screen::orphansSegmentTitle(3), "Leftovers (3)");

    InstalledApp app;
    app.bundleIdentifier = "org.gnome.Maps";
    // Without a version the separator goes as well, so the line does not start with a dot.
    EXPECT_EQ(Screen::appSubtitle(app), "org.gnome.Maps");
    app.version = "46.1";
    EXPECT_EQ(Screen::appSubtitle(app), "46.1 \u00B7 org.gnome.Maps");

    EXPECT_EQ(Screen::runningWarning(UninstallPlan::Action::uninstall),
              "The app is running: it is quit before it is removed.");
    EXPECT_EQ(Screen::runningWarning(UninstallPlan::Action::cleanCache),
              "The app is running: it is quit, cleaned and started again.");
}

// Preferences are added first and twice, yet caches come first in the line and each kind appears
// once, so neither the order nor the repeats of the leftovers show through.
TEST(UninstallerScreenTests, KindsLineNamesEachKindOnceInTextOrder) {
    tavrin::testing::EnglishTexts texts;
    const auto settingsAndCaches = group(
        "org.a",
        {{AppLeftoverKind::preferences, 1}, {AppLeftoverKind::caches, 1}, {AppLeftoverKind::preferences, 1}});
    EXPECT_EQ(Screen::orphanKinds(settingsAndCaches),
              AppLeftoverKinds::localizedTitle(AppLeftoverKind::caches) + " \u00B7 " +
                  AppLeftoverKinds::localizedTitle(AppLeftoverKind::preferences));
    const auto oneKind = group("org.b", {{AppLeftoverKind::caches, 1}, {AppLeftoverKind::caches, 2}});
    EXPECT_EQ(Screen::orphanKinds(oneKind), AppLeftoverKinds::localizedTitle(AppLeftoverKind::caches));
}

// A plain prefix test would shorten the path under "anabel" too, because that name starts with
// "ana". Home itself becomes "~" with no slash after it, and paths elsewhere are left as they are.
TEST(UninstallerScreenTests, PathsAbbreviateHomeAtAWholeComponentOnly) {
    tavrin::testing::TempDir dir;
    const fs::path home = fs::canonical(dir.path()) / "ana";
    fs::create_directories(home);
    EXPECT_EQ(Screen::displayPath(home / ".config/app", home), "~/.config/app");
    EXPECT_EQ(Screen::displayPath(home, home), "~");
    // A neighbour whose name starts with home's keeps its full path.
    const fs::path neighbour = home.parent_path() / "anabel/.config/app";
    EXPECT_EQ(Screen::displayPath(neighbour, home), neighbour.string());
    EXPECT_EQ(Screen::displayPath("/var/lib/flatpak/app/org.a", home), "/var/lib/flatpak/app/org.a");

    tavrin::testing::EnglishTexts texts;
    // A single folder is shown by its path, several by their number.
    EXPECT_EQ(Screen::cacheDetail({home / ".cache/app"}, home), "~/.cache/app");
    EXPECT_EQ(Screen::cacheDetail({home / "a", home / "b"}, home), "2 folders");
}

// A row counts as ticked only if none of its paths is excluded. Toggling a ticked row excludes all
// its paths; toggling any other removes them all from the exclusions.
TEST(UninstallerScreenTests, TickBoxesTakeOrGiveBackTheWholeRow) {
    std::set<fs::path> excluded;
    const std::vector<fs::path> pair{"/a", "/b"};
    EXPECT_TRUE(Screen::isTicked(pair, excluded));
    // An empty row has nothing that could be excluded, so it counts as ticked whatever the set
    // holds.
    EXPECT_TRUE(Screen::isTicked({}, {"/a"}));
    Screen::toggle(pair, excluded);
    EXPECT_EQ(excluded, (std::set<fs::path>{"/a", "/b"}));
    // A row left out in part comes back whole.
    excluded = {"/b", "/other"};
    // One excluded path is enough to untick the row. The toggle then drops "/b" and leaves
    // "/other", which belongs to another row.
    EXPECT_FALSE(Screen::isTicked(pair, excluded));
    Screen::toggle(pair, excluded);
    EXPECT_EQ(excluded, std::set<fs::path>{"/other"});
}

// The order of precedence is the first failure, then the summary, then the moved bytes under the
// key the caller passes. The flag in the message is true only for a failure. The result is built
// up step by step, so each stage must win over what the earlier ones left in it.
TEST(UninstallerScreenTests, ResultsBecomeOneMessage) {
    tavrin::testing::EnglishTexts texts;
    UninstallResult result;
    result.movedBytes = 2'500'000;
    EXPECT_EQ(Screen::messageFor(result, "cleanerWindow.movedResult"),
              (Screen::Message{"2.5 MB moved to the Trash.", false}));
    EXPECT_EQ(Screen::messageFor(result, "appCache.result"),
              (Screen::Message{"2.5 MB of cache cleaned.", false}));
    result.summary = "Firefox is back.";
    EXPECT_EQ(Screen::messageFor(result, "cleanerWindow.movedResult"),
              (Screen::Message{"Firefox is back.", false}));
    // Failures win, also over bytes moved and a summary; only the first shows.
    result.failures = {"first failed", "second failed"};
    EXPECT_EQ(Screen::messageFor(result, "cleanerWindow.movedResult"),
              (Screen::Message{"first failed", true}));
}

TEST(UninstallerScreenTests, ConfirmationTexts) {
    tavrin::testing::EnglishTexts texts;
    const auto one = Screen::orphanConfirmation(1, 1'000'000);
    EXPECT_EQ(one.title, "Move the selection to the Trash?");
    EXPECT_EQ(one.button, "Move to Trash");
    // The count picks the singular or plural sentence, and zero bytes are still written as a size,
    // "0 KB".
    EXPECT_EQ(one.message, "The leftovers of 1 app (1.0 MB) will be moved to the Trash.");
    EXPECT_EQ(Screen::orphanConfirmation(3, 0).message,
              "The leftovers of 3 apps (0 KB) will be moved to the Trash.");

    const auto clean = Screen::planConfirmation(UninstallPlan::Action::cleanCache, "T", "M");
    // The title and message pass through unchanged; the action decides only the button.
    EXPECT_EQ(clean, (Screen::Confirmation{"T", "Clean", "M"}));
    EXPECT_EQ(Screen::planConfirmation(UninstallPlan::Action::uninstall, "T", "M").button, "Move to Trash");
}

} // namespace
