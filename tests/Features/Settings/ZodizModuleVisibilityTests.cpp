#include "Features/Settings/ZodizModuleVisibility.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

namespace {

using M = TavrinModuleID;
using Pages = std::vector<std::string>;

class ZodizModuleVisibilityTest : public ::testing::Test {
protected:
    ZodizModuleVisibilityTest()
        : store(std::make_shared<InMemoryModuleLayoutStore>(
              tavrin::testing::layoutWithActive({M::zodiz, M::tray, M::clipboard, M::cleaner, M::focus}))),
          registry(store, [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<tavrin::testing::RecordingModule>(id, journal));
        }
        published =
            registry.layoutPublisher().subscribeChanges([this](const TavrinModuleLayout&) { ++changes; });
    }

    const Pages& hidden() const { return registry.layout().hiddenZodizPages; }

    tavrin::testing::Journal journal;
    std::shared_ptr<InMemoryModuleLayoutStore> store;
    ModuleRegistry registry;
    int changes = 0;
    platform::Subscription published;
};

TEST_F(ZodizModuleVisibilityTest, PagesHideSortedAndShowAgain) {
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
    ZodizModuleVisibility::setEnabled(false, ZodizPage::systemMonitor, registry);
    EXPECT_EQ(hidden(), (Pages{"systemMonitor"}));
    ZodizModuleVisibility::setEnabled(true, ZodizPage::systemMonitor, registry);
    EXPECT_EQ(hidden(), Pages{});
    EXPECT_FALSE(ZodizModuleVisibility::isEnabled(ZodizPage::systemMonitor, registry));
}

TEST_F(ZodizModuleVisibilityTest, ASwitchThatChangesNothingPublishesAndSavesNothing) {
    const int saves = store->saveCount();
    ZodizModuleVisibility::setEnabled(true, ZodizPage::music, registry);
    ZodizModuleVisibility::setEnabled(true, ZodizPage::pomodoro, registry);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store->saveCount(), saves);
    ZodizModuleVisibility::setEnabled(false, ZodizPage::music, registry);
    EXPECT_EQ(hidden(), (Pages{"music"}));
    EXPECT_EQ(changes, 1);
}

} // namespace
