/*
 * Checks how changes in the clipboard history's counts become events, first by comparing two pairs
 * of counts directly and then through a module on a running core. The fixture installs the history
 * service, starts from a layout in which the clipboard is active and collects ClipboardChanged
 * events from the core's bus. The tests drive the service by copying, removing and clearing, then
 * compare the collected list with the expected one. The fixture subscribes in its constructor,
 * before start(), so an event sent during activation would be collected too.
 */
#include "Features/Clipboard/ClipboardModule.h"

#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/Clipboard/Services/ClipboardTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Change = TavrinClipboardChange;
using Kind = TavrinClipboardChange::Kind;
using Content = TavrinClipboardChange::Content;

} // namespace

TEST(ClipboardModuleChanges, TextsFirstThenImagesClearedOnlyAtZero) {
    using Counts = ClipboardModule::Counts;
    EXPECT_TRUE(ClipboardModule::changes({3, 1}, {3, 1}).empty());
    EXPECT_EQ(ClipboardModule::changes({3, 1}, {4, 1}),
              (std::vector<Change>{{Kind::added, Content::text, 4}}));
    // The number in a change is what is left, not the difference: texts go from 4 to 3 and give 3,
    // images go from 1 to 0 and give cleared instead of removed.
    EXPECT_EQ(ClipboardModule::changes({4, 1}, {3, 0}),
              (std::vector<Change>{{Kind::removed, Content::text, 3}, {Kind::cleared, Content::image, 0}}));
    EXPECT_EQ(ClipboardModule::changes(Counts{1, 2}, Counts{0, 5}),
              (std::vector<Change>{{Kind::cleared, Content::text, 0}, {Kind::added, Content::image, 5}}));
}

namespace {

using M = TavrinModuleID;

// The module on a running core, watching the installed history service.
class ClipboardModuleTest : public tavrin::testing::ClipboardServiceTest {
protected:
    ClipboardModuleTest()
        : installed_(ClipboardMonitorService::install(*service)),
          registry_(
              std::make_shared<InMemoryModuleLayoutStore>(tavrin::testing::layoutWithActive({M::clipboard})),
              [] { return tavrin::testing::layoutWithActive({}); }),
          core_(registry_, [](const std::string&) {}) {
        listening_ = core_.bus().subscribe(TavrinParticipant::core(), [this](const TavrinEvent& event) {
            if (const auto* changed = event.as<TavrinEvent::ClipboardChanged>()) {
                events_.push_back(changed->change);
            }
        });
    }

    void start() {
        module_ = std::make_shared<ClipboardModule>(core_);
        core_.start({module_}, CoreQuickActions{});
    }

    // Members are built in this order, and core_ takes registry_ in its constructor, so it has to
    // stay below it.
    Installation installed_;
    ModuleRegistry registry_;
    TavrinCore core_;
    platform::Subscription listening_;
    std::shared_ptr<ClipboardModule> module_;
    std::vector<Change> events_;
};

} // namespace

TEST_F(ClipboardModuleTest, ReportsCountChangesOfTheLiveHistory) {
    for (const char* text : {"a", "b", "c"}) {
        ASSERT_TRUE(copy(text));
    }
    start();
    EXPECT_TRUE(module_->isRunning());
    EXPECT_TRUE(events_.empty()) << "the counts at activation are only a baseline";

    ASSERT_TRUE(copy("d"));
    // Copying the newest text again returns false and leaves the count at 4, so the expected list
    // has no second entry for it.
    EXPECT_FALSE(copy("d"));
    pin("d");
    service->removeItem(service->items().get()[1].id);
    service->undoRemoval();
    // The pinned "d" goes as well: the last event is cleared with 0, not removed with 1.
    service->clearAll();
    EXPECT_EQ(events_, (std::vector<Change>{{Kind::added, Content::text, 4},
                                            {Kind::removed, Content::text, 3},
                                            {Kind::added, Content::text, 4},
                                            {Kind::cleared, Content::text, 0}}));
}

TEST_F(ClipboardModuleTest, ChangesWhileOffAreNeverReported) {
    ASSERT_TRUE(copy("a"));
    start();
    registry_.setActive(M::clipboard, false);
    EXPECT_FALSE(module_->isRunning());
    ASSERT_TRUE(copy("b"));
    registry_.setActive(M::clipboard, true);
    EXPECT_TRUE(events_.empty());
    // Switching on again took 2 as the new baseline, so the next event says 3 and "b" is not
    // reported late.
    ASSERT_TRUE(copy("c"));
    EXPECT_EQ(events_, (std::vector<Change>{{Kind::added, Content::text, 3}}));
}
