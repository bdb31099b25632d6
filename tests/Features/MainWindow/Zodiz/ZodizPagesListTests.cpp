/*
 * Checks how the list of pages follows the modules that are on, how a drag rewrites the stored
 * page order, and how switching a module on may present its intro. PagesRegistry builds a registry
 * from two separate sets, the modules on in the layout and those with a module object, because a
 * module counts as on only with both. The order tests pass positions in the visible list and
 * compare the complete list of keys that comes back.
 */
#include "Features/MainWindow/Zodiz/ZodizPagesList.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using tavrin::testing::layoutWithActive;
using M = TavrinModuleID;
using P = ZodizPage;
using Keys = std::vector<std::string>;

namespace {

const std::set<M> everyModule{M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus};
// What the application registers today: every module but the cleaner.
const std::set<M> shippedModules{M::zodiz, M::tray, M::clipboard, M::monitor, M::focus};

// The other settings keep their defaults, so the page order is the one setting that differs
// between cases.
TavrinSettings withOrder(Keys order) {
    TavrinSettings settings;
    settings.pageOrder = std::move(order);
    return settings;
}

// `registered` get a module object; `active` are switched on in the layout.
struct PagesRegistry {
    // The layout is filled before the registry is built from it, and the module objects are added
    // afterwards. A module can thus be on in the layout without being registered.
    PagesRegistry(const std::set<M>& active, const std::set<M>& registered = everyModule)
        : registry(std::make_shared<InMemoryModuleLayoutStore>(layoutOf(active)),
                   [] { return layoutWithActive({}); }) {
        for (const auto id : registered) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
    }
    // Static because the constructor calls it while the registry member is still being
    // initialised.
    static TavrinModuleLayout layoutOf(const std::set<M>& active) {
        TavrinModuleLayout layout = layoutWithActive({});
        for (const auto id : active) {
            layout.setRecord(ModuleStateRecord(true, false), id);
        }
        return layout;
    }
    ModuleRegistry registry;
};

// The declared order differs from the order used in the move tests: here the cleaner comes before
// pomodoro. The expected lists follow it, whatever the sets contain.
TEST(ZodizPagesListOff, ListsPagesOfModulesThatAreOffInDeclaredOrder) {
    struct Case {
        const char* name;
        std::set<M> active;
        std::set<M> registered;
        std::vector<P> expected;
    };
    const Case cases[] = {
        {"all on", everyModule, everyModule, {}},
        {"cleaner and focus off",
         {M::zodiz, M::tray, M::clipboard, M::monitor},
         everyModule,
         {P::cleaner, P::pomodoro}},
        {"focus before tray off: declared order",
         {M::zodiz, M::clipboard},
         everyModule,
         {P::fileShelf, P::systemMonitor, P::cleaner, P::pomodoro}},
        // Switched on in the layout but with nothing registered for it.
        {"unregistered cleaner counts as off", everyModule, shippedModules, {P::cleaner}},
        {"all off",
         {},
         everyModule,
         {P::music, P::fileShelf, P::text, P::systemMonitor, P::cleaner, P::pomodoro}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagesRegistry r(c.active, c.registered);
        EXPECT_EQ(ZodizPagesList::offPages(r.registry), c.expected);
    }
}

// Sources are positions in the list of editable pages, and the destination is a gap counted before
// anything is taken out. Moving {0} to 2 lifts music and drops it before text, giving fileShelf,
// music, text. With six pages gap 6 is the end, and a destination of 40 is held to it. Gap 1 for
// source 0 is where the page already stands, so the row with older titles changes the spelling but
// not the order.
TEST(ZodizPagesListOrder, MovesAmongEditablePagesAndKeepsTheOthersInPlace) {
    struct Case {
        const char* name;
        Keys stored;
        std::set<M> active;
        std::vector<int> sources;
        int destination;
        Keys expected;
    };
    const Keys six{"music", "fileShelf", "text", "systemMonitor", "pomodoro", "cleaner"};
    const Case cases[] = {
        // The default order lacks the cleaner: it comes last, and every
        // write names all six pages.
        {"default order, nothing moved", TavrinSettings().pageOrder, everyModule, {}, 0, six},
        {"down by one lands before the page two on",
         six,
         everyModule,
         {0},
         2,
         {"fileShelf", "music", "text", "systemMonitor", "pomodoro", "cleaner"}},
        {"to the end",
         six,
         everyModule,
         {1},
         6,
         {"music", "text", "systemMonitor", "pomodoro", "cleaner", "fileShelf"}},
        {"up to the top",
         six,
         everyModule,
         {5},
         0,
         {"cleaner", "music", "fileShelf", "text", "systemMonitor", "pomodoro"}},
        {"several keep their order",
         six,
         everyModule,
         {4, 1},
         0,
         {"fileShelf", "pomodoro", "music", "text", "systemMonitor", "cleaner"}},
        // Tray off: the list is music, text, systemMonitor, pomodoro,
        // cleaner; the shelf keeps its second slot.
        {"inactive page keeps its slot",
         six,
         {M::zodiz, M::clipboard, M::monitor, M::cleaner, M::focus},
         {4},
         0,
         {"cleaner", "fileShelf", "music", "text", "systemMonitor", "pomodoro"}},
        {"older titles rewritten as keys",
         {"Texto", "Música", "Archivos", "Rendimiento", "Pomodoro", "Limpieza"},
         everyModule,
         {0},
         1,
         {"text", "music", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
        {"offsets outside the list ignored, destination held",
         six,
         everyModule,
         {-1, 9, 0},
         40,
         {"fileShelf", "text", "systemMonitor", "pomodoro", "cleaner", "music"}},
        {"nothing editable", six, {}, {0}, 0, six},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every module is registered here, so a page drops out of the editable list only when the
        // layout has its module off.
        PagesRegistry r(c.active);
        EXPECT_EQ(ZodizPagesList::order(c.sources, c.destination, withOrder(c.stored), r.registry),
                  c.expected);
    }
}

// Position 2 has to mean text even though that page is hidden. If hidden pages were skipped in the
// count, it would point at systemMonitor and the wrong page would move.
TEST(ZodizPagesListOrder, HiddenPagesTakePartInTheMove) {
    PagesRegistry r(everyModule);
    r.registry.setPageVisible("text", false);
    const Keys six{"music", "fileShelf", "text", "systemMonitor", "pomodoro", "cleaner"};
    EXPECT_EQ(ZodizPagesList::order({2}, 0, withOrder(six), r.registry),
              (Keys{"text", "music", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}));
}

// The intro is presented only if the module runs, its intro has not been seen and the slot is
// empty. With tray already in the slot, focus is still switched on but tray stays presented.
TEST(ZodizPagesListActivate, SwitchesOnAndIntroducesOnlyWhenNothingElseIs) {
    struct Case {
        const char* name;
        std::optional<M> presented;
        bool introSeen;
        bool registered;
        bool activeAfter;
        std::optional<M> presentedAfter;
    };
    const Case cases[] = {
        {"intro due", std::nullopt, false, true, true, M::focus},
        {"intro seen", std::nullopt, true, true, true, std::nullopt},
        {"another intro on screen", M::tray, false, true, true, M::tray},
        // Recorded on in the layout for when it lands; no intro for what
        // does not run.
        {"not registered", std::nullopt, false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since a case may take focus out and the shared set is constant.
        std::set<M> registered = everyModule;
        if (!c.registered) {
            registered.erase(M::focus);
        }
        // Only zodiz starts on, so focus is off before the call and any change comes from it.
        PagesRegistry r({M::zodiz}, registered);
        if (c.introSeen) {
            r.registry.markIntroSeen(M::focus);
        }
        platform::Published<std::optional<M>> intro{c.presented};
        switchOnAndIntroduce(M::focus, r.registry, intro);
        // The two checks part ways for an unregistered module: isActive is false while the
        // layout's record is true.
        EXPECT_EQ(r.registry.isActive(M::focus), c.activeAfter);
        EXPECT_TRUE(r.registry.layout().record(M::focus).active);
        EXPECT_EQ(intro.get(), c.presentedAfter);
    }
}

} // namespace
