/*
 * Covers which pages the notch offers and how it moves between them. The page list is tested first
 * as a function of settings, registry and layout, then through the model, where it follows the
 * registry. The paging tests drive a whole model and record each change of the active page, so
 * they check the path taken and not just where it ends. The last tests read the offset and the
 * motion curve that the model publishes while a page is pulled past its edge.
 */
#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using tavrin::testing::layoutWithActive;
using tavrin::testing::OverlayHarness;
using M = TavrinModuleID;
using P = ZodizPage;
using Pages = std::vector<ZodizPage>;

namespace {

struct PageListCase {
    std::string name;
    std::vector<std::string> order;
    std::vector<M> active;
    std::vector<std::string> hidden;
    Pages expected;
};

// Test names instead of raw bytes in the test list.
void PrintTo(const PageListCase& c, std::ostream* os) {
    *os << c.name;
}

class ThePageList : public ::testing::TestWithParam<PageListCase> {};

// Pages named in the order come first, in that order; the rest follow in their own. Pages that are
// hidden or belong to an inactive module are then missing from the result.
TEST_P(ThePageList, KeepsVisiblePagesOfActiveModulesInTheUsersOrder) {
    const auto& c = GetParam();
    OverlayHarness h;
    TavrinSettings settings;
    // An empty order in a row stands for the default setting, not for an order that names no page.
    if (!c.order.empty()) {
        settings.pageOrder = c.order;
    }
    // Starts with no module active, so that only those in the row count.
    auto layout = layoutWithActive({});
    for (const auto id : c.active) {
        layout.setRecord(ModuleStateRecord(true, false), id);
    }
    for (const auto& key : c.hidden) {
        // True means hidden here, the opposite sense of the registry's setPageVisible.
        layout.setPage(key, true);
    }
    EXPECT_EQ(ZodizOverlayViewModel::pages(settings, h.registry, layout), c.expected);
}

// The order of this list does not carry over to the pages: the cleaner stands before focus here,
// yet the default order ends with pomodoro, then cleaner.
const std::vector<M> everyModule{M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus};
const std::vector<M> defaultModules{M::zodiz, M::tray, M::clipboard, M::monitor};

// In the title row the unnamed cleaner precedes pomodoro, the reverse of the default order,
// because naming pages replaces that order completely. In the key row music is named twice, first
// by its title and last by its key; the key's place counts, which gives text, fileShelf, music.
// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThePageList,
    ::testing::Values(
        PageListCase{"defaultOrderPutsTheUnlistedCleanerLast",
                     {},
                     everyModule,
                     {},
                     {P::music, P::fileShelf, P::text, P::systemMonitor, P::pomodoro, P::cleaner}},
        PageListCase{"modulesOffByDefaultLeaveTheirPagesOut",
                     {},
                     defaultModules,
                     {},
                     {P::music, P::fileShelf, P::text, P::systemMonitor}},
        PageListCase{"titlesOrderPagesAndUnnamedOnesKeepTheirOrder",
                     {"Texto", "Música"},
                     everyModule,
                     {},
                     {P::text, P::music, P::fileShelf, P::systemMonitor, P::cleaner, P::pomodoro}},
        PageListCase{"theKeyWinsOverTheTitle",
                     {"Música", "text", "fileShelf", "music"},
                     defaultModules,
                     {},
                     {P::text, P::fileShelf, P::music, P::systemMonitor}},
        PageListCase{"namesOfNoPageAreIgnored",
                     {"nonsense", "pomodoro", "", "music"},
                     everyModule,
                     {},
                     {P::pomodoro, P::music, P::fileShelf, P::text, P::systemMonitor, P::cleaner}},
        PageListCase{"hiddenPagesLeaveTheList",
                     {},
                     everyModule,
                     {"music", "text"},
                     {P::fileShelf, P::systemMonitor, P::pomodoro, P::cleaner}},
        PageListCase{"everythingHiddenGivesNoPages",
                     {},
                     everyModule,
                     {"music", "fileShelf", "text", "systemMonitor", "cleaner", "pomodoro"},
                     {}},
        PageListCase{"noActiveModuleGivesNoPages", {}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<PageListCase>& info) { return info.param.name; });

TEST(ThePageListOfTheModel, UsesTheRegistrysLayoutAndSkipsUnregisteredModules) {
    OverlayHarness h;
    h.registry.setActive(M::monitor, false);
    h.registry.setPageVisible("fileShelf", false);
    // The shelf is missing because its page is hidden, the monitor because its module is off.
    EXPECT_EQ(h.vm().visiblePages(), (Pages{P::music, P::text, P::pomodoro, P::cleaner}));

    // A module switched on in the layout but never registered shows nothing.
    ModuleRegistry bare(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(
                            {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus})),
                        [] { return ModuleLayoutMigration::newUserLayout(); });
    EXPECT_TRUE(ZodizOverlayViewModel::pages(TavrinSettings{}, bare).empty());
}

class Paging : public ::testing::Test {
protected:
    // Returns a copy and clears nothing, so a later expectation in the same test lists the earlier
    // changes too.
    std::vector<ZodizPage> changes() const { return changes_; }
    // Called after the set-up of a test, so that changes made by the set-up are not recorded.
    void watch() {
        sub_ = h_.vm().activePage().subscribeChanges([this](const ZodizPage& p) { changes_.push_back(p); });
    }

    OverlayHarness h_;
    std::vector<ZodizPage> changes_;
    // Declared last and so destroyed first, before the list its callback writes to and the harness
    // that owns the model.
    platform::Subscription sub_;
};

TEST_F(Paging, StepsThroughTheListWithOneTickPerChangeAndNoWrap) {
    // With both modules off, four pages remain: music, fileShelf, text, systemMonitor. Three steps
    // forward therefore reach the end and the fourth is refused.
    h_.registry.setActive(M::cleaner, false);
    h_.registry.setActive(M::focus, false);
    h_.vm().expand();
    watch();

    EXPECT_FALSE(h_.vm().goToPreviousPage());
    EXPECT_TRUE(h_.vm().goToNextPage());
    EXPECT_EQ(h_.vm().transitionMotion().get(), TavrinAnimationCurve::easeInOut(0.22));
    EXPECT_TRUE(h_.vm().goToNextPage());
    EXPECT_TRUE(h_.vm().goToNextPage());
    EXPECT_FALSE(h_.vm().goToNextPage());
    EXPECT_TRUE(h_.vm().goToPreviousPage());

    EXPECT_EQ(changes(), (Pages{P::fileShelf, P::text, P::systemMonitor, P::text}));
    // Six calls but four moves: the refusals at either end give no haptic tick.
    EXPECT_EQ(h_.haptics.played.size(), 4U);
    EXPECT_EQ(h_.haptics.count(platform::HapticPattern::alignment), 4U);
    EXPECT_EQ(h_.haptics.played.front().second, platform::HapticPerformanceTime::now);
}

TEST_F(Paging, RefusesBothWaysFromAPageOutsideTheList) {
    h_.registry.setPageVisible("fileShelf", false);
    // A file drag opens the tray page even when it is hidden.
    h_.vm().selectPage(P::fileShelf);
    watch();
    EXPECT_FALSE(h_.vm().goToNextPage());
    EXPECT_FALSE(h_.vm().goToPreviousPage());
    EXPECT_TRUE(changes().empty());

    // With every page hidden there is nothing to page to.
    for (const auto page : ZodizPages::allCases) {
        h_.registry.setPageVisible(pageKey(page), false);
    }
    ASSERT_TRUE(h_.vm().visiblePages().empty());
    // Hiding the pages one by one can itself move the active page, so the count is taken only now.
    const auto before = changes().size();
    EXPECT_FALSE(h_.vm().goToNextPage());
    EXPECT_FALSE(h_.vm().goToPreviousPage());
    EXPECT_EQ(changes().size(), before);
    EXPECT_TRUE(h_.haptics.played.empty());
}

TEST_F(Paging, SelectingAPageRecalculatesAndFollowsReducedMotion) {
    h_.vm().expand();
    int sizes = 0;
    auto sizeWatch = h_.vm().currentSize().subscribeChanges([&sizes](const platform::Size&) { ++sizes; });
    h_.reduceMotion = true;
    h_.vm().selectPage(P::pomodoro);
    EXPECT_EQ(h_.vm().activePage().get(), P::pomodoro);
    // Empty means no animation. The flag was set after the model was built, so it is read when the
    // page is selected.
    EXPECT_EQ(h_.vm().transitionMotion().get(), std::nullopt);
    EXPECT_EQ(sizes, 1);
}

TEST_F(Paging, HidingTheActivePageMovesItToTheFirstVisibleAtOnce) {
    h_.vm().selectPage(P::text);
    watch();
    int sizes = 0;
    auto sizeWatch = h_.vm().currentSize().subscribeChanges([&sizes](const platform::Size&) { ++sizes; });
    // Lists that still hold the active page change nothing.
    h_.registry.setPageVisible("music", false);
    // Text is still in the list, now second, so it stays active. The new order matters below,
    // where pomodoro comes first.
    h_.settings.edit([](TavrinSettings& s) { s.pageOrder = {"pomodoro", "text"}; });
    EXPECT_TRUE(changes().empty());

    h_.registry.setPageVisible("text", false);
    EXPECT_EQ(changes(), (Pages{P::pomodoro}));
    EXPECT_EQ(h_.vm().transitionMotion().get(), std::nullopt);
    // Unlike selectPage, this forced move publishes no new size.
    EXPECT_EQ(sizes, 0);

    // The page order alone moves it too.
    h_.registry.setPageVisible("text", true);
    h_.registry.setActive(TavrinModuleID::focus, false);
    // Without the focus module pomodoro leaves the list, and text, visible again and next in the
    // order, is the first page left.
    EXPECT_EQ(changes(), (Pages{P::pomodoro, P::text}));

    // With nothing left to show, the page stays.
    for (const auto* key : {"fileShelf", "text", "systemMonitor", "cleaner"}) {
        h_.registry.setPageVisible(key, false);
    }
    EXPECT_TRUE(h_.vm().visiblePages().empty());
    // Hiding text moved the notch to systemMonitor, and hiding that moved it to cleaner. Hiding
    // cleaner left no page to go to.
    EXPECT_EQ(h_.vm().activePage().get(), P::cleaner);
}

TEST(TheRubberBand, PullsAndSettlesWithItsSprings) {
    OverlayHarness h;
    h.vm().applyRubberBand(-6.5);
    EXPECT_EQ(h.vm().rubberBandOffset().get(), -6.5);
    EXPECT_EQ(h.vm().rubberBandMotion().get(), TavrinAnimationCurve::spring(0.18, 0.86, 0.25));
    h.vm().resetRubberBand();
    EXPECT_EQ(h.vm().rubberBandOffset().get(), 0);
    // The release has a spring of its own, different from the one of the pull.
    EXPECT_EQ(h.vm().rubberBandMotion().get(), TavrinAnimationCurve::spring(0.28, 0.78));
}

TEST(TheRubberBand, StaysStillWithReducedMotionAndResetsAtOnce) {
    OverlayHarness h;
    h.vm().applyRubberBand(4);
    h.reduceMotion = true;
    h.vm().applyRubberBand(8);
    // The second pull is ignored: the offset keeps the 4 from before the flag was set, until the
    // reset clears it without a curve.
    EXPECT_EQ(h.vm().rubberBandOffset().get(), 4);
    h.vm().resetRubberBand();
    EXPECT_EQ(h.vm().rubberBandOffset().get(), 0);
    EXPECT_EQ(h.vm().rubberBandMotion().get(), std::nullopt);
}

} // namespace
