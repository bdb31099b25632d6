/*
 * Pins down how a saved list of page names becomes the order of the overlay's pages, which of
 * those pages can be edited, and how one is moved. Sorting needs only the settings, while editing
 * and moving also ask a module registry which modules are active. The helpers therefore build both
 * inputs from short literals: a settings object around a raw list, and a registry around a set of
 * active modules. The tests build from the rank of one page through sorting and moving to the
 * agreement between the editor and the overlay's own page list.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizPageEditor.h"

#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tavrin::testing::layoutWithActive;
using M = TavrinModuleID;
using P = ZodizPage;
using Keys = std::vector<std::string>;

namespace {

// Only the page order differs from default settings, so a case's outcome depends on its list
// alone.
TavrinSettings withOrder(Keys order) {
    TavrinSettings settings;
    settings.pageOrder = std::move(order);
    return settings;
}

// Every module registered; `active` switched on, the rest off.
struct EditorRegistry {
    explicit EditorRegistry(std::initializer_list<M> active)
        : registry(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(active)),
                   [] { return layoutWithActive({}); }) {
        // Inactive modules are registered too, so a page missing from a result is missing because
        // its module is off, not because the registry has never heard of it.
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
    }
    ModuleRegistry registry;
};

// A page ranks by where its key first stands, or its older title if the key is absent. Pages that
// match nothing come last, in declared order. In "key wins over title" text ranks 0, music 1 and
// systemMonitor 3, then fileShelf, cleaner and pomodoro follow.
TEST(ZodizPageEditorSorted, RanksEachPageByItsFirstKeyElseItsOlderTitle) {
    struct Case {
        const char* name;
        Keys order;
        std::vector<P> expected;
    };
    const Case cases[] = {
        {"empty: declared order",
         {},
         {P::music, P::fileShelf, P::text, P::systemMonitor, P::cleaner, P::pomodoro}},
        {"default: cleaner unlisted, last",
         TavrinSettings().pageOrder,
         {P::music, P::fileShelf, P::text, P::systemMonitor, P::pomodoro, P::cleaner}},
        {"older titles",
         {"Texto", "Música"},
         {P::text, P::music, P::fileShelf, P::systemMonitor, P::cleaner, P::pomodoro}},
        // The key of music stands after the title of the clipboard page; the
        // stray "Música" title later on does not pull music back.
        {"key wins over title",
         {"Texto", "music", "Música", "Rendimiento"},
         {P::text, P::music, P::systemMonitor, P::fileShelf, P::cleaner, P::pomodoro}},
        {"foreign entries still count as positions",
         {"weather", "music", "fileShelf"},
         {P::music, P::fileShelf, P::text, P::systemMonitor, P::cleaner, P::pomodoro}},
        {"only the first occurrence counts",
         {"pomodoro", "text", "pomodoro", "pomodoro"},
         {P::pomodoro, P::text, P::music, P::fileShelf, P::systemMonitor, P::cleaner}},
        // "Mu" + combining acute accent + "sica": the same title, spelled decomposed.
        {"decomposed accent",
         {"cleaner", "Mu\xCC\x81sica"},
         {P::cleaner, P::music, P::fileShelf, P::text, P::systemMonitor, P::pomodoro}},
        {"case matters",
         {"Pomodoro", "CLEANER", "Cleaner"},
         {P::pomodoro, P::music, P::fileShelf, P::text, P::systemMonitor, P::cleaner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZodizPageEditor::sorted(withOrder(c.order)), c.expected);
    }
}

TEST(ZodizPageEditorSorted, AnUnnamedPageRanksAtTheFixedFallback) {
    const Keys order{"nothing", "music", "music"};
    // The unknown entry holds index 0, so music ranks 1, and its repeat at index 2 is ignored.
    EXPECT_EQ(ZodizPageEditor::rank(P::music, order), 1);
    // All unlisted pages share this one rank, which leaves the declared order to decide between
    // them.
    EXPECT_EQ(ZodizPageEditor::rank(P::cleaner, order), ZodizPageEditor::unorderedRank);
}

TEST(ZodizPageEditorEditable, KeepsPagesOfActiveModulesHiddenOrNot) {
    EditorRegistry r({M::zodiz, M::tray, M::clipboard, M::focus});
    // Hiding a page does not make it uneditable: fileShelf must still be in the result, while the
    // pages of inactive modules drop out.
    r.registry.setPageVisible("fileShelf", false);
    EXPECT_EQ(ZodizPageEditor::editablePages(TavrinSettings(), r.registry),
              (std::vector<P>{P::music, P::fileShelf, P::text, P::pomodoro}));
}

// Steps are counted among editable pages, but the swap happens in the full list. From
// cleanerThird, fileShelf plus 1 lands on text, so indexes 1 and 3 trade places and cleaner keeps
// index 2.
TEST(ZodizPageEditorOrder, SwapsWithTheEditablePageStepsAwayOrChangesNothing) {
    struct Case {
        const char* name;
        Keys order;
        P page;
        int step;
        Keys expected;
    };
    // This list already holds each page once, by key, so a refused move must hand it back
    // unchanged.
    const Keys cleanerThird{"music", "fileShelf", "cleaner", "text", "systemMonitor", "pomodoro"};
    // Cleaning turns titles into keys, drops unknown and repeated entries and appends absent pages
    // in declared order. It happens even when nothing moves.
    const Case cases[] = {
        {"skips the inactive cleaner",
         cleanerThird,
         P::fileShelf,
         1,
         {"music", "text", "cleaner", "fileShelf", "systemMonitor", "pomodoro"}},
        {"first editable up", cleanerThird, P::music, -1, cleanerThird},
        {"last editable down", cleanerThird, P::pomodoro, 1, cleanerThird},
        {"a step of two swaps, no shift",
         cleanerThird,
         P::music,
         2,
         {"text", "fileShelf", "cleaner", "music", "systemMonitor", "pomodoro"}},
        {"inactive module stays", cleanerThird, P::cleaner, -1, cleanerThird},
        {"no step still cleans the list",
         {"Texto", "ghost", "Música", "Texto"},
         P::text,
         0,
         {"text", "music", "fileShelf", "systemMonitor", "cleaner", "pomodoro"}},
        {"a refused move cleans the list too",
         {"Pomodoro", "Pomodoro"},
         P::cleaner,
         1,
         {"pomodoro", "music", "fileShelf", "text", "systemMonitor", "cleaner"}},
        {"a huge step is refused", cleanerThird, P::text, 1 << 30, cleanerThird},
    };
    // Cleaner is left out on purpose: it is the page that moves must jump over and that cannot
    // itself be moved.
    EditorRegistry r({M::zodiz, M::tray, M::clipboard, M::monitor, M::focus});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZodizPageEditor::order(c.page, c.step, withOrder(c.order), r.registry), c.expected);
    }
}

// The notch's tabs and the hub's list of pages read one rule: an order the
// editor ranks one way never shows the other way in the notch.
TEST(ZodizPageEditorSorted, TheNotchsVisiblePagesFollowTheSameRank) {
    // Every module that owns a page is active here, so filtering removes nothing and the two lists
    // can be compared whole.
    EditorRegistry r({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus});
    // One entry is a key, one a decomposed title and one a plain title, so each way of naming a
    // page is compared.
    const auto settings = withOrder({"cleaner", "Mu\xCC\x81sica", "Texto"});
    EXPECT_EQ(ZodizOverlayViewModel::pages(settings, r.registry), ZodizPageEditor::sorted(settings));
}

} // namespace
