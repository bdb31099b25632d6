// The event bus and the action center: who may send, listen and serve.
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/TavrinActionCenter.h"
#include "Core/Modules/TavrinEventBus.h"
#include "ModuleTestSupport.h"

#include <gtest/gtest.h>
#include <unordered_set>

using M = TavrinModuleID;
using Kind = TavrinAction::Kind;
using tavrin::testing::Journal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

namespace {

// A registry with every module registered, and the notch, the clipboard and
// the focus module switched on.
class CoreTrafficTest : public ::testing::Test {
protected:
    CoreTrafficTest() {
        // The store already holds a layout, so the registry starts from it; the second argument
        // would build one only for an empty store.
        registry_ = std::make_unique<ModuleRegistry>(
            std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({M::zodiz, M::clipboard, M::focus})),
            [] { return layoutWithActive({}); });
        // A module counts as active only when it is registered as well as switched on. With every
        // object registered, the layout and the hold alone decide who takes part.
        for (const auto id : TavrinModuleIDs::allCases) {
            registry_->registerModule(std::make_shared<RecordingModule>(id, journal_));
        }
    }

    // The modules write into this journal, so it is declared before the registry: members are
    // destroyed in reverse order, and the registry lets go of its modules first.
    Journal journal_;
    std::unique_ptr<ModuleRegistry> registry_;
};

const auto kCore = TavrinParticipant::core();
TavrinParticipant module(M id) {
    return TavrinParticipant::module(id);
}

} // namespace

TEST(TavrinParticipant, EqualityAndHashing) {
    EXPECT_EQ(kCore, TavrinParticipant::core());
    EXPECT_EQ(module(M::tray), module(M::tray));
    EXPECT_NE(module(M::tray), module(M::focus));
    EXPECT_NE(module(M::tray), kCore);
    // Four entries with the tray twice leave three. Equal participants must hash alike, or the set
    // would keep the duplicate.
    const std::unordered_set<TavrinParticipant> set{kCore, module(M::tray), module(M::tray),
                                                    module(M::focus)};
    EXPECT_EQ(set.size(), 3u);
}

// The bus checks both ends when an event is published, not when somebody subscribes: the sender
// must be the core or an active module, and so must each listener.
TEST_F(CoreTrafficTest, EventsOfInactiveModulesReachNobodyAndInactiveListenersAreSkipped) {
    TavrinEventBus bus(*registry_);
    std::vector<std::string> heard;
    // The handler copies the name because the parameter is gone once listen() returns. The callers
    // keep the returned tokens in locals, since delivery ends with the token.
    auto listen = [&](TavrinParticipant who, std::string name) {
        return bus.subscribe(who, [&heard, name](const TavrinEvent&) { heard.push_back(name); });
    };
    auto core = listen(kCore, "core");
    auto clipboard = listen(module(M::clipboard), "clipboard");
    auto monitor = listen(module(M::monitor), "monitor");

    // The monitor is registered but switched off, so its event is dropped before it reaches even
    // the core.
    bus.publish(TavrinEvent::diskLow(5), module(M::monitor));
    EXPECT_TRUE(heard.empty());

    bus.publish(TavrinEvent::focusStarted(), kCore);
    EXPECT_EQ(heard, (std::vector<std::string>{"core", "clipboard"}));

    // Switched off, the clipboard misses what happens meanwhile; back on, it hears later events only.
    heard.clear();
    registry_->setActive(M::clipboard, false);
    // This event reaches the core alone; the next reaches the core and the clipboard, which gives
    // three entries. The clipboard's subscription survives the switch-off, so it need not
    // subscribe again.
    bus.publish(TavrinEvent::focusEnded(), module(M::focus));
    registry_->setActive(M::clipboard, true);
    bus.publish(TavrinEvent::breakStarted(), module(M::focus));
    EXPECT_EQ(heard, (std::vector<std::string>{"core", "core", "clipboard"}));

    // While held for consent, module events are dropped and module listeners skipped.
    heard.clear();
    registry_->holdUntilConsent();
    bus.publish(TavrinEvent::taskCompleted(), module(M::focus));
    bus.publish(TavrinEvent::musicChanged(), kCore);
    EXPECT_EQ(heard, (std::vector<std::string>{"core"}));

    // A token cancelled or dropped stops delivery at once.
    heard.clear();
    core.cancel();
    bus.publish(TavrinEvent::musicChanged(), kCore);
    EXPECT_TRUE(heard.empty());
}

// The bus is built from the registry but does not keep it alive. Once the registry is destroyed,
// no module passes the check, as sender or as listener.
TEST_F(CoreTrafficTest, WithTheRegistryGoneOnlyTheCoreTalksToTheCore) {
    TavrinEventBus bus(*registry_);
    std::vector<std::string> heard;
    auto core = bus.subscribe(kCore, [&](const TavrinEvent&) { heard.push_back("core"); });
    auto focus = bus.subscribe(module(M::focus), [&](const TavrinEvent&) { heard.push_back("focus"); });
    registry_.reset();
    bus.publish(TavrinEvent::focusCompleted(), module(M::focus));
    bus.publish(TavrinEvent::focusCompleted(), kCore);
    EXPECT_EQ(heard, (std::vector<std::string>{"core"}));
}

TEST(TavrinEventBus, ASubscriptionOutlivingItsBusIsHarmless) {
    int calls = 0;
    platform::Subscription token;
    {
        TavrinEventBus bus([](M) { return true; });
        token = bus.subscribe(kCore, [&](const TavrinEvent&) { ++calls; });
        bus.publish(TavrinEvent::musicChanged(), kCore);
    }
    // The bus is already destroyed, so cancelling must not reach back into it. The count stays at
    // the one event published inside the block.
    token.cancel();
    EXPECT_EQ(calls, 1);
}

TEST(TavrinEvent, PayloadsAndEquality) {
    EXPECT_EQ(TavrinEvent::cleanupFinished(1, 2), TavrinEvent::cleanupFinished(1, 2));
    EXPECT_NE(TavrinEvent::cleanupFinished(1, 2), TavrinEvent::cleanupFinished(2, 1));
    EXPECT_NE(TavrinEvent::focusStarted(), TavrinEvent::focusEnded());
    const auto change =
        TavrinClipboardChange{TavrinClipboardChange::Kind::added, TavrinClipboardChange::Content::image, 3};
    EXPECT_EQ(TavrinEvent::clipboardChanged(change).as<TavrinEvent::ClipboardChanged>()->change.total, 3);
    EXPECT_EQ(resourceFromRaw("cpu"), TavrinResource::cpu);
    EXPECT_FALSE(resourceFromRaw("CPU"));
    EXPECT_FALSE(resourceFromRaw(""));
}

TEST_F(CoreTrafficTest, OneHandlerPerKindServedOnlyWhileItsOwnerIsActive) {
    TavrinActionCenter actions(*registry_);
    std::vector<std::string> ran;
    actions.registerHandler(Kind::addTask, module(M::focus),
                            [&](const TavrinAction& a) { ran.push_back(a.text()); });
    actions.registerHandler(Kind::toggleCaffeine, kCore,
                            [&](const TavrinAction&) { ran.push_back("caffeine"); });

    // No handler is registered for these three kinds. The clipboard is active, so an active module
    // is not enough to make its history action available.
    for (const auto kind : {Kind::startCleanupScan, Kind::openCleaner, Kind::openClipboardHistory}) {
        EXPECT_FALSE(actions.isAvailable(kind));
    }
    EXPECT_FALSE(actions.perform(TavrinAction::openClipboardHistory()));

    // The text is handed on untrimmed, and a blank one still counts as performed; judging it is
    // left to the handler.
    EXPECT_TRUE(actions.perform(TavrinAction::addTask("  ")));
    // Refused actions return false and are not queued: "write" and "held" are missing from the
    // final list. The handler itself stays registered, so "read" runs as soon as the focus module
    // is back on.
    registry_->setActive(M::focus, false);
    EXPECT_FALSE(actions.perform(TavrinAction::addTask("write")));
    EXPECT_FALSE(actions.isAvailable(Kind::addTask));
    registry_->setActive(M::focus, true);
    EXPECT_TRUE(actions.perform(TavrinAction::addTask("read")));

    registry_->holdUntilConsent();
    EXPECT_FALSE(actions.perform(TavrinAction::addTask("held")));
    EXPECT_TRUE(actions.perform(TavrinAction::toggleCaffeine()));
    EXPECT_EQ(ran, (std::vector<std::string>{"  ", "read", "caffeine"}));
}

TEST(TavrinActionCenter, ALaterRegistrationReplacesAndPayloadsArriveIntact) {
    TavrinActionCenter actions([](M) { return true; });
    std::vector<TavrinAction> first;
    std::vector<TavrinAction> second;
    actions.registerHandler(Kind::showZodizNotice, module(M::zodiz),
                            [&](const TavrinAction& a) { first.push_back(a); });
    // A kind has room for one handler, so this call discards the first instead of adding to it,
    // and the first list must stay empty.
    actions.registerHandler(Kind::showZodizNotice, module(M::zodiz),
                            [&](const TavrinAction& a) { second.push_back(a); });
    const auto plain = TavrinAction::showZodizNotice("hi");
    const auto withTrash = TavrinAction::showZodizNotice("hi", TavrinNoticeAction::openTrash);
    EXPECT_TRUE(actions.perform(plain));
    EXPECT_TRUE(actions.perform(withTrash));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<TavrinAction>{plain, withTrash}));
    EXPECT_NE(plain, withTrash);
    EXPECT_NE(TavrinAction::addTask("a"), TavrinAction::addTask("b"));
    EXPECT_EQ(second[1].noticeAction(), TavrinNoticeAction::openTrash);
}

TEST(TavrinAction, KindsInOrderWithExactRawTexts) {
    EXPECT_EQ(TavrinAction::kindFromRaw("lockMac"), Kind::lockMac);
    EXPECT_FALSE(TavrinAction::kindFromRaw("lockmac"));
    EXPECT_FALSE(TavrinAction::kindFromRaw("LockMac"));
    std::vector<std::string> raw;
    // The list pins both the texts and their order, so adding, renaming or moving a kind must be
    // matched here.
    for (const auto kind : TavrinAction::allKinds) {
        raw.emplace_back(rawValue(kind));
    }
    EXPECT_EQ(raw, (std::vector<std::string>{"startFocus", "addTask", "startCleanupScan", "openCleaner",
                                             "pauseMusic", "resumeMusic", "duckMusic", "showZodizNotice",
                                             "openClipboardHistory", "toggleCaffeine", "lockMac"}));
    EXPECT_EQ(TavrinAction::showZodizNotice("x").kind(), Kind::showZodizNotice);
    EXPECT_EQ(titleKey(TavrinNoticeAction::openTrash), "notice.action.openTrash");
}
