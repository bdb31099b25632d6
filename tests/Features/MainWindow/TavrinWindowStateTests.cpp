/*
 * Checks which section and tabs the main window lands on, and how sections map to names, icons,
 * modules and titles. The landing tests move every tab off its default, call show() or
 * prepareToOpen(), and compare a snapshot of all six tab values with the expected one. show()
 * hands the section to a callback and leaves storing it to the caller, whereas prepareToOpen()
 * only adjusts tabs.
 */
#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;
using S = TavrinWindowState::Section;

namespace {

// Every tab moved off its first value, so that a reset shows.
void moveEveryTab(TavrinWindowState& state) {
    state.zodizTab().set(TavrinWindowState::ZodizTab::options);
    state.trayTab().set(TavrinWindowState::TrayTab::options);
    state.clipboardTab().set(TavrinWindowState::ClipboardTab::images);
    state.monitorTab().set(TavrinWindowState::MonitorTab::options);
    state.cleanerTab().set(TavrinWindowState::CleanerTab::map);
    state.focusShowsOptions().set(true);
}

// A snapshot of every tab, so one comparison catches both a missing reset and an unwanted one. A
// new tab has to be added here and in moveEveryTab, tabsOf and kMoved, or changes to it go
// unnoticed.
struct Tabs {
    TavrinWindowState::ZodizTab zodiz;
    TavrinWindowState::TrayTab tray;
    TavrinWindowState::ClipboardTab clipboard;
    TavrinWindowState::MonitorTab monitor;
    TavrinWindowState::CleanerTab cleaner;
    bool focusOptions;
    // The defaulted comparison covers all the fields, including ones added later.
    friend bool operator==(const Tabs&, const Tabs&) = default;
};

Tabs tabsOf(TavrinWindowState& state) {
    return {state.zodizTab().get(),   state.trayTab().get(),    state.clipboardTab().get(),
            state.monitorTab().get(), state.cleanerTab().get(), state.focusShowsOptions().get()};
}

using Z = TavrinWindowState::ZodizTab;
using T = TavrinWindowState::TrayTab;
using C = TavrinWindowState::ClipboardTab;
using Mo = TavrinWindowState::MonitorTab;
using K = TavrinWindowState::CleanerTab;

// Has to mirror moveEveryTab value for value, since the tables below use it to mean that nothing
// was reset.
const Tabs kMoved{Z::options, T::options, C::images, Mo::options, K::map, true};

} // namespace

TEST(TavrinWindowState, AFreshRunStartsOnHomeAndEveryFirstTab) {
    TavrinWindowState state;
    EXPECT_EQ(state.section().get(), S::home);
    EXPECT_EQ(tabsOf(state), (Tabs{Z::now, T::files, C::texts, Mo::live, K::clean, false}));
}

TEST(TavrinWindowState, ShowOpensTheModulesSectionAndResetsOnlyWhatBelongsToLandingThere) {
    struct Case {
        M module;
        S opened;
        Tabs after;
    };
    // Only two modules reset anything: cleaner returns to its clean tab and focus closes its
    // options. Every other value must stay as moved.
    const Case cases[] = {
        {M::zodiz, S::zodiz, kMoved},
        {M::tray, S::tray, kMoved},
        {M::clipboard, S::clipboard, kMoved},
        {M::monitor, S::monitor, kMoved},
        {M::cleaner, S::cleaner, {Z::options, T::options, C::images, Mo::options, K::clean, true}},
        {M::focus, S::focus, {Z::options, T::options, C::images, Mo::options, K::map, false}},
    };
    for (const auto& c : cases) {
        TavrinWindowState state;
        moveEveryTab(state);
        // A list rather than a single value, so that a second call of the opener fails the test
        // just as a missing one does.
        std::vector<S> opened;
        // Stays empty if the opener never runs, and an empty optional never equals the expected
        // tabs.
        std::optional<Tabs> tabsWhenOpened;
        // The opener has to run before show() returns, because the results are read straight
        // afterwards.
        state.show(c.module, [&](S section) {
            opened.push_back(section);
            tabsWhenOpened = tabsOf(state);
        });
        EXPECT_EQ(opened, std::vector<S>{c.opened}) << rawValue(c.module);
        // The tabs are set before the window opens, so it opens on them.
        EXPECT_EQ(tabsWhenOpened, c.after) << rawValue(c.module);
        // Writing the section is the opener's business.
        EXPECT_EQ(state.section().get(), S::home) << rawValue(c.module);
    }
}

TEST(TavrinWindowState, PrepareToOpenChoosesTheLandingTabAndNeverOpens) {
    struct Case {
        M module;
        Tabs after;
    };
    // The resets differ from those of show(): here zodiz goes to appearance and tray to files,
    // while cleaner and focus keep their moved tabs.
    const Case cases[] = {
        {M::zodiz, {Z::appearance, T::options, C::images, Mo::options, K::map, true}},
        {M::tray, {Z::options, T::files, C::images, Mo::options, K::map, true}},
        {M::clipboard, kMoved},
        {M::monitor, kMoved},
        {M::cleaner, kMoved},
        {M::focus, kMoved},
    };
    for (const auto& c : cases) {
        TavrinWindowState state;
        moveEveryTab(state);
        // Gallery is neither the starting section nor one that belongs to a module, so any write
        // to the section would show.
        state.section().set(S::gallery);
        state.prepareToOpen(c.module);
        EXPECT_EQ(tabsOf(state), c.after) << rawValue(c.module);
        EXPECT_EQ(state.section().get(), S::gallery) << rawValue(c.module);
    }
}

TEST(TavrinWindowState, SectionsKnowTheirNameSymbolAndModule) {
    EXPECT_EQ(TavrinWindowState::fromRaw("about"), S::about);
    // Raw names are matched with their case, and an unknown name gives an empty optional, not a
    // default section.
    EXPECT_EQ(TavrinWindowState::fromRaw("About"), std::nullopt);
    EXPECT_EQ(TavrinWindowState::fromRaw("settings"), std::nullopt);
    for (const auto section : TavrinWindowState::allSections) {
        EXPECT_EQ(TavrinWindowState::fromRaw(TavrinWindowState::rawValue(section)), section);
        EXPECT_FALSE(TavrinWindowState::icon(section).empty()) << TavrinWindowState::rawValue(section);
        // Sections without a module, such as gallery, skip the checks inside. For the rest,
        // module() and section() must undo each other and the icon must be the manifest's symbol.
        if (auto module = TavrinWindowState::module(section)) {
            EXPECT_EQ(TavrinWindowState::section(*module), section);
            EXPECT_EQ(TavrinWindowState::icon(section), TavrinModuleManifest::manifest(*module).symbol);
        }
    }
    // Fixed examples back up the loop, which would pass without checking a single pair if module()
    // always came back empty.
    EXPECT_EQ(TavrinWindowState::module(S::gallery), std::nullopt);
    EXPECT_EQ(TavrinWindowState::module(S::cleaner), M::cleaner);
    EXPECT_EQ(TavrinWindowState::icon(S::gallery), "square.grid.2x2");
}

TEST(TavrinWindowState, TitlesFollowALanguageSwitchAtOnce) {
    tavrin::testing::AppTexts texts("en");
    EXPECT_EQ(TavrinWindowState::title(S::home), "Home");
    EXPECT_EQ(TavrinWindowState::title(S::about), "About");
    // A module's section borrows the title from its manifest's name key, so the expected text is
    // looked up instead of spelled out.
    EXPECT_EQ(TavrinWindowState::title(S::tray), loc(TavrinModuleManifest::manifest(M::tray).nameKey));
    texts.localization->setLanguage("es", false);
    EXPECT_EQ(TavrinWindowState::title(S::home), "Inicio");
    EXPECT_EQ(TavrinWindowState::title(S::about), "Acerca de");
    // Runs after the switch, so it checks the Spanish titles. Text keys contain dots, as in
    // module.tray, so a dot means that a key came through untranslated; a real title with a dot in
    // it would fail here too.
    for (const auto section : TavrinWindowState::allSections) {
        const auto title = TavrinWindowState::title(section);
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title.find('.'), std::string::npos) << "a key, not a text: " << title;
    }
}
