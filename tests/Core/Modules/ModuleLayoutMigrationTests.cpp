/*
 * Checks how a module layout is built for a new user or from the older on/off settings, how a
 * stored one is upgraded, and how a layout is written back to those settings. Layouts are compared
 * as six records in module order or as whole values, settings as six flags. The two directions are
 * not mirror images for music and the file shelf: a switch that is off hides the page and leaves
 * the module on, while on the way back either a hidden page or an inactive module turns the switch
 * off. The last test covers the in-memory store.
 */
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/LegacyModuleFlags.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;
using R = ModuleStateRecord;

namespace {

// The records of the six modules, in module order.
std::vector<R> records(const TavrinModuleLayout& layout) {
    std::vector<R> out;
    for (const auto id : TavrinModuleIDs::allCases) {
        out.push_back(layout.record(id));
    }
    return out;
}

struct Flags {
    bool music, fileShelf, text, monitor, cleaner, focus;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// Filled by position: the fields of Flags, this list and the expected rows below must keep one
// order, since swapped booleans still compile.
Flags flags(const TavrinSettings& s) {
    return {s.enableMusicModule,         s.enableFileShelfModule,   s.enableTextModule,
            s.enableSystemMonitorModule, s.enableDiskCleanerModule, s.enablePomodoroModule};
}

} // namespace

TEST(ModuleLayoutMigration, ANewUserGetsTheManifestDefaults) {
    const auto layout = ModuleLayoutMigration::newUserLayout();
    // The first value says whether the module is active, the second whether its intro was seen.
    // The order is notch, tray, clipboard, monitor, cleaner, focus.
    EXPECT_EQ(records(layout), (std::vector<R>{R(true, false), R(true, false), R(true, false), R(true, false),
                                               R(false, false), R(false, false)}));
    EXPECT_TRUE(layout.hiddenZodizPages.empty());
    EXPECT_TRUE(layout.connections.empty());
}

TEST(ModuleLayoutMigration, AnEarlierUserKeepsWhatTheOlderSwitchesSaid) {
    // The defaults have all six switches on.
    const auto everything = ModuleLayoutMigration::layout(TavrinSettings{});
    EXPECT_EQ(records(everything), std::vector<R>(6, R(true, true)));
    EXPECT_TRUE(everything.hiddenZodizPages.empty());
    EXPECT_TRUE(everything.connections.empty());

    // The two page switches hide pages and never turn the notch or the tray off.
    TavrinSettings pagesOff;
    pagesOff.enableMusicModule = false;
    pagesOff.enableFileShelfModule = false;
    const auto hidden = ModuleLayoutMigration::layout(pagesOff);
    EXPECT_EQ(records(hidden), std::vector<R>(6, R(true, true)));
    EXPECT_EQ(hidden.hiddenZodizPages, (std::vector<std::string>{"fileShelf", "music"}));

    TavrinSettings focusOff;
    focusOff.enablePomodoroModule = false;
    focusOff.enableTextModule = false;
    const auto partial = ModuleLayoutMigration::layout(focusOff);
    // Clipboard and focus lose the seen mark along with the active one, so switching them on later
    // makes their intro due.
    EXPECT_EQ(records(partial), (std::vector<R>{R(true, true), R(true, true), R(false, false), R(true, true),
                                                R(true, true), R(false, false)}));
}

TEST(ModuleLayoutMigration, TheUpgradeGivesTheTrayTheNotchsRecordOnlyWhenItHasNone) {
    struct Case {
        const char* name;
        TavrinModuleLayout::ModuleMap before;
        TavrinModuleLayout::ModuleMap after;
    };
    for (const auto& c : std::vector<Case>{
             {"notch only",
              {{"zodiz", R(true, false)}},
              {{"zodiz", R(true, false)}, {"tray", R(true, false)}}},
             {"neither", {{"focus", R(true, true)}}, {{"focus", R(true, true)}}},
             {"both",
              {{"zodiz", R(true, true)}, {"tray", R(false, true)}},
              {{"zodiz", R(true, true)}, {"tray", R(false, true)}}},
             {"empty", {}, {}},
         }) {
        // Hidden pages and connections must pass through untouched. A tray that has its own record
        // keeps it, even one that is off.
        const TavrinModuleLayout before(c.before, {"music"}, {{"celebration", false}});
        const auto once = ModuleLayoutMigration::upgrade(before);
        EXPECT_EQ(once, TavrinModuleLayout(c.after, {"music"}, {{"celebration", false}})) << c.name;
        // A second upgrade must change nothing, because the registry upgrades in memory and leaves
        // the stored layout as it was until the next change; the same stored layout can be
        // upgraded at several starts.
        EXPECT_EQ(ModuleLayoutMigration::upgrade(once), once) << c.name;
    }
}

TEST(LegacyModuleFlags, TheSixSwitchesFollowTheLayout) {
    struct Case {
        const char* name;
        TavrinModuleLayout layout;
        Flags expected;
    };
    const auto allOn = ModuleLayoutMigration::layout(TavrinSettings{});
    auto notchOff = allOn;
    // The notch carries the music page and the tray's shelf page, so switching it off clears both
    // switches.
    notchOff.setRecord(R(false, true), M::zodiz);
    auto shelfHidden = allOn;
    shelfHidden.setPage("fileShelf", true);
    auto musicHidden = allOn;
    musicHidden.setPage("music", true);
    auto othersHidden = allOn;
    // Hiding these pages leaves their switches on; of the six switches, only music and the file
    // shelf follow a page.
    for (const char* page : {"text", "systemMonitor", "cleaner", "pomodoro"}) {
        othersHidden.setPage(page, true);
    }
    auto trayOff = allOn;
    trayOff.setRecord(R(false, true), M::tray);
    auto noClipboard = allOn;
    noClipboard.modules.erase("clipboard");
    for (const auto& c : std::vector<Case>{
             {"all on", allOn, {true, true, true, true, true, true}},
             {"notch off", notchOff, {false, false, true, true, true, true}},
             {"shelf hidden", shelfHidden, {true, false, true, true, true, true}},
             {"music hidden", musicHidden, {false, true, true, true, true, true}},
             {"other pages hidden", othersHidden, {true, true, true, true, true, true}},
             {"tray off", trayOff, {true, false, true, true, true, true}},
             {"no clipboard record", noClipboard, {true, true, false, true, true, true}},
             {"new user", ModuleLayoutMigration::newUserLayout(), {true, true, true, true, false, false}},
         }) {
        TavrinSettings settings;
        // The other switches start on, so setting this one opposite to the expected result makes
        // apply() prove that it writes true as well as false.
        settings.enableDiskCleanerModule = !c.expected.cleaner; // starts opposite where it matters
        const auto before = settings;
        LegacyModuleFlags::apply(c.layout, settings);
        EXPECT_EQ(flags(settings), c.expected) << c.name;
        // Nothing but the six switches changes.
        auto rest = settings;
        rest.enableMusicModule = before.enableMusicModule;
        rest.enableFileShelfModule = before.enableFileShelfModule;
        rest.enableTextModule = before.enableTextModule;
        rest.enableSystemMonitorModule = before.enableSystemMonitorModule;
        rest.enableDiskCleanerModule = before.enableDiskCleanerModule;
        rest.enablePomodoroModule = before.enablePomodoroModule;
        EXPECT_EQ(rest, before) << c.name;
    }
}

TEST(InMemoryModuleLayoutStore, KeepsTheLastSaveAndCountsEveryOne) {
    InMemoryModuleLayoutStore store;
    EXPECT_FALSE(store.loadLayout());
    const auto layout = ModuleLayoutMigration::newUserLayout();
    store.saveLayout(layout);
    store.saveLayout(layout);
    // An equal layout is counted again: the store does not compare, so skipping needless saves is
    // up to the registry.
    EXPECT_EQ(store.saveCount(), 2);
    EXPECT_EQ(store.loadLayout(), layout);
}
