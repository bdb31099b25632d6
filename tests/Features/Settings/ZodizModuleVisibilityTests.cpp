/*
 * Switches pages on and off through ZodizModuleVisibility and checks the hidden keys left in the
 * registry's layout. LayoutStage supplies a registry over an in-memory store and counts published
 * changes, while the store counts saves. The fixture tests walk through sequences on one stage,
 * and the table tests build a new stage for each row. Together they keep apart two reasons for a
 * page not to show: its key is hidden, or its module is off.
 */
#include "Features/Settings/ZodizModuleVisibility.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

namespace {

using M = TavrinModuleID;
using Pages = std::vector<std::string>;

// The monitor is the one module that is off.
TavrinModuleLayout layoutHiding(const Pages& hidden) {
    auto layout = tavrin::testing::layoutWithActive({M::zodiz, M::tray, M::clipboard, M::cleaner, M::focus});
    layout.hiddenZodizPages = hidden;
    return layout;
}

// A registry over an in-memory layout store, every module registered.
struct LayoutStage {
    // The hidden pages go in through the store's layout, so the registry starts with them and no
    // switch has to be made first.
    explicit LayoutStage(const Pages& hidden = {})
        : store(std::make_shared<InMemoryModuleLayoutStore>(layoutHiding(hidden))),
          registry(store, [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<tavrin::testing::RecordingModule>(id, journal));
        }
        // Subscribed after the modules are registered, so anything published by that is not
        // counted. The callback holds `this`, so a stage has to stay where it was built.
        published =
            registry.layoutPublisher().subscribeChanges([this](const TavrinModuleLayout&) { ++changes; });
    }

    // Reads the registry's present layout, so call it again after each switch.
    const Pages& hidden() const { return registry.layout().hiddenZodizPages; }

    // The modules are handed this journal, so it is declared before the registry that holds them
    // and outlives it.
    tavrin::testing::Journal journal;
    std::shared_ptr<InMemoryModuleLayoutStore> store;
    ModuleRegistry registry;
    int changes = 0;
    platform::Subscription published;
};

class ZodizModuleVisibilityTest : public ::testing::Test, protected LayoutStage {};

TEST_F(ZodizModuleVisibilityTest, PagesHideSortedAndShowAgain) {
    // Hidden in the reverse of alphabetical order, so that keys merely appended would give text
    // before cleaner and fail.
    ZodizModuleVisibility::setEnabled(false, ZodizPage::text, registry);
    ZodizModuleVisibility::setEnabled(false, ZodizPage::cleaner, registry);
    EXPECT_EQ(hidden(), (Pages{"cleaner", "text"}));
    EXPECT_FALSE(ZodizModuleVisibility::isEnabled(ZodizPage::text, registry));
    ZodizModuleVisibility::setEnabled(true, ZodizPage::text, registry);
    EXPECT_EQ(hidden(), (Pages{"cleaner"}));
    EXPECT_TRUE(ZodizModuleVisibility::isEnabled(ZodizPage::pomodoro, registry));
}

TEST_F(ZodizModuleVisibilityTest, APageOfAModuleThatIsOffNeverShows) {
    // The monitor is off: its page reads off, and switching it on only
    // clears its key.
    EXPECT_FALSE(ZodizModuleVisibility::isEnabled(ZodizPage::systemMonitor, registry));
    // The key is written even though the module is off, so hiding a page does not depend on its
    // module.
    ZodizModuleVisibility::setEnabled(false, ZodizPage::systemMonitor, registry);
    EXPECT_EQ(hidden(), (Pages{"systemMonitor"}));
    ZodizModuleVisibility::setEnabled(true, ZodizPage::systemMonitor, registry);
    EXPECT_EQ(hidden(), Pages{});
    EXPECT_FALSE(ZodizModuleVisibility::isEnabled(ZodizPage::systemMonitor, registry));
}

TEST_F(ZodizModuleVisibilityTest, ASwitchThatChangesNothingPublishesAndSavesNothing) {
    // Taken after set-up, so saves made while the stage was built do not count.
    const int saves = store->saveCount();
    ZodizModuleVisibility::setEnabled(true, ZodizPage::music, registry);
    ZodizModuleVisibility::setEnabled(true, ZodizPage::pomodoro, registry);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store->saveCount(), saves);
    // A real change at the end shows that the counter does move, so the zero above means
    // something.
    ZodizModuleVisibility::setEnabled(false, ZodizPage::music, registry);
    EXPECT_EQ(hidden(), (Pages{"music"}));
    EXPECT_EQ(changes, 1);
}

// Each row starts a registry of its own from the row's hidden pages.
TEST(ZodizModuleVisibilityRules, AShownPageIsOneNotHiddenWhoseModuleIsOn) {
    struct Row {
        const char* name;
        Pages hidden;
        ZodizPage page;
        bool shown;
    };
    // The page shows only if both conditions hold. For systemMonitor the answer is false with or
    // without its key, while "Text" and "text " leave the text page shown, as neither equals its
    // key in case and spacing.
    const Row rows[] = {
        {"nothing hidden", {}, ZodizPage::music, true},
        {"hidden", {"music"}, ZodizPage::music, false},
        {"another page hidden", {"text"}, ZodizPage::fileShelf, true},
        {"keys compare exactly", {"Text", "text "}, ZodizPage::text, true},
        {"owner off, not hidden", {}, ZodizPage::systemMonitor, false},
        {"owner off and hidden", {"systemMonitor"}, ZodizPage::systemMonitor, false},
        {"cleaner on", {}, ZodizPage::cleaner, true},
        {"focus hidden", {"pomodoro"}, ZodizPage::pomodoro, false},
    };
    for (const auto& row : rows) {
        LayoutStage stage(row.hidden);
        EXPECT_EQ(ZodizModuleVisibility::isEnabled(row.page, stage.registry), row.shown) << row.name;
    }
}

TEST(ZodizModuleVisibilityRules, SwitchingWritesTheSortedLayoutOnlyWhenItChanges) {
    struct Row {
        const char* name;
        Pages before;
        bool on;
        ZodizPage page;
        Pages after;
        // How often the layout is published, and also how often it is saved: the loop compares
        // both counts with it.
        int published;
    };
    // In the second row, showing text turns {cleaner, text} into {cleaner} with one publication
    // and one save. Hiding music when it is already hidden leaves the list as it was, with none of
    // either and no duplicate key.
    const Row rows[] = {
        {"hide a module's page", {}, false, ZodizPage::text, {"text"}, 1},
        {"show it again", {"cleaner", "text"}, true, ZodizPage::text, {"cleaner"}, 1},
        {"hidden keys stay sorted", {"text"}, false, ZodizPage::cleaner, {"cleaner", "text"}, 1},
        {"showing a shown notch page", {}, true, ZodizPage::music, {}, 0},
        {"hiding a hidden notch page", {"music"}, false, ZodizPage::music, {"music"}, 0},
        {"hiding a hidden module page", {"fileShelf"}, false, ZodizPage::fileShelf, {"fileShelf"}, 0},
        {"the notch's own page alone", {"text"}, false, ZodizPage::music, {"music", "text"}, 1},
        {"a page of a module that is off", {}, false, ZodizPage::systemMonitor, {"systemMonitor"}, 1},
    };
    for (const auto& row : rows) {
        LayoutStage stage(row.before);
        const int saves = stage.store->saveCount();
        ZodizModuleVisibility::setEnabled(row.on, row.page, stage.registry);
        EXPECT_EQ(stage.hidden(), row.after) << row.name;
        EXPECT_EQ(stage.changes, row.published) << row.name;
        EXPECT_EQ(stage.store->saveCount() - saves, row.published) << row.name;
    }
}

} // namespace
