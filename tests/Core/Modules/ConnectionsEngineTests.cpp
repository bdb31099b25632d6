/*
 * Publishes events on a core's bus and checks what the connections engine makes of them: notices
 * in the notch, system notices, or commands to pause and resume music. The fixture stands in for
 * the notch with handlers that record what reaches them, while a callback given to the core
 * records the system notices. Which events have an effect depends on the registry's active modules
 * and connection switches and on the shared context, so the tests change those between events.
 * Delivery is synchronous: results are read straight after each publish.
 */
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/SettingsManager.h"
#include "ModuleTestSupport.h"
#include "Platform/Bundle.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

using M = TavrinModuleID;
using C = TavrinConnectionID;
using Kind = TavrinAction::Kind;
using tavrin::testing::Journal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

namespace {

// Texts of our own, so that the argument order shows in the result.
constexpr const char* kTable = R"(
    "connection.notice.cleanup" = "moved %@";
    "connection.notice.cleanupFreed" = "freed %@";
    "connection.notice.cleanupBoth" = "freed %@, moved %@";
    "connection.notice.diskLow" = "low disk %@";
    "connection.notice.cpu" = "cpu busy";
    "connection.notice.memory" = "memory tight";
    "connection.notice.temperature" = "running hot";
    "connection.notice.focusDone" = "focus done";
    "connection.notice.taskDone" = "task done";
)";

// What one notice action carried. The defaulted comparison covers text and button together, so an
// unexpected button fails a test just as a wrong text does; nullopt means no button.
struct Notice {
    std::string text;
    std::optional<TavrinNoticeAction> action;
    friend bool operator==(const Notice&, const Notice&) = default;
};

// A core with every module registered; the notch, monitor, cleaner and
// focus modules on. The notch module serves its actions like the real one:
// registered on each activation, music state mirrored into the context.
class ConnectionsTest : public ::testing::Test {
protected:
    ConnectionsTest() {
        // Both languages get the same table, so the expected texts do not depend on which one is
        // chosen.
        for (const char* language : {"en.lproj", "es.lproj"}) {
            std::filesystem::create_directories(dir_ / "Res.bundle" / language);
            std::ofstream(dir_ / "Res.bundle" / language / "Localizable.strings") << kTable;
        }
        // Publishes globally, because the engine's static text functions are called without a
        // manager and bytes() reads the process-wide locale.
        localization_ = std::make_unique<LocalizationManager>(
            settings_,
            std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"en-US"},
                                                                  platform::Locale("en_US")),
            platform::Bundle::open(dir_ / "Res.bundle"), nullptr, true);

        // The stored layout names the four active modules; the others are registered with the core
        // but stay off.
        registry_ =
            std::make_unique<ModuleRegistry>(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(
                                                 {M::zodiz, M::monitor, M::cleaner, M::focus})),
                                             [] { return layoutWithActive({}); });
        // The callback collects the texts that go out as system notices instead of through the
        // notch. The core is given the registry, which is declared above it and so is destroyed
        // after it.
        core_ = std::make_unique<TavrinCore>(*registry_,
                                             [this](const std::string& text) { fallback_.push_back(text); });

        std::vector<std::shared_ptr<TavrinModule>> modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            auto module = std::make_shared<RecordingModule>(id, journal_);
            // The hooks have to be in place before start, which activates the notch module and
            // thereby registers its handlers.
            if (id == M::zodiz) {
                module->onActivate = [this] { registerNotchHandlers(); };
                // Turning the notch off also marks music as stopped, so a test that wants music
                // playing without the notch has to set the flag again afterwards.
                module->onDeactivate = [this] { core_->context().isMusicPlaying.set(false); };
            }
            modules.push_back(module);
        }
        core_->start(modules, CoreQuickActions{});
    }

    void registerNotchHandlers() {
        auto& actions = core_->actions();
        const auto notch = TavrinParticipant::module(M::zodiz);
        actions.registerHandler(Kind::showZodizNotice, notch, [this](const TavrinAction& action) {
            notices_.push_back({action.text(), action.noticeAction()});
        });
        actions.registerHandler(Kind::pauseMusic, notch, [this](const TavrinAction&) {
            music_.push_back("pause");
            // The flag changes while the engine's own pause is still being handled. The engine
            // must not mistake that for the user's doing; a later change to playing is what ends
            // its claim.
            core_->context().isMusicPlaying.setIfChanged(false);
        });
        actions.registerHandler(Kind::resumeMusic, notch, [this](const TavrinAction&) {
            music_.push_back("resume");
            core_->context().isMusicPlaying.setIfChanged(true);
        });
    }

    void publish(const TavrinEvent& event, M from) {
        core_->bus().publish(event, TavrinParticipant::module(from));
    }

    // Uses the program's own formatter and locale, so the expected texts do not fix units or
    // separators. It needs the fixture's manager alive, since the application locale is reset when
    // that goes.
    static std::string bytes(std::int64_t count) {
        return TavrinByteFormat::string(count, LocalizationManager::appLocale());
    }

    tavrin::testing::TempDir dir_;
    tavrin::testing::TestEnvironment env_;
    platform::testing::FakeClock clock_;
    // Takes env_ and clock_, and localization_ takes this in turn, so the order of these fields
    // matters.
    SettingsManager settings_{env_.environment(), clock_};
    std::unique_ptr<LocalizationManager> localization_;
    Journal journal_;
    std::unique_ptr<ModuleRegistry> registry_;
    std::unique_ptr<TavrinCore> core_;
    std::vector<Notice> notices_;
    std::vector<std::string> fallback_;
    std::vector<std::string> music_;
};

} // namespace

TEST_F(ConnectionsTest, ACleanupIsSummedUpWithTheTrashButtonWhenBytesWentThere) {
    struct Case {
        std::int64_t moved, deleted;
        std::optional<Notice> expected;
    };
    // The button depends on the moved bytes alone: a single moved byte beside 3000000 deleted ones
    // is enough. When both counts are positive the freed amount comes first, the reverse of the
    // order in which the event takes them.
    for (const auto& c : std::vector<Case>{
             {0, 0, std::nullopt},
             {5000000, 0, Notice{"moved " + bytes(5000000), TavrinNoticeAction::openTrash}},
             {0, 7000, Notice{"freed " + bytes(7000), std::nullopt}},
             {1, 3000000,
              Notice{"freed " + bytes(3000000) + ", moved " + bytes(1), TavrinNoticeAction::openTrash}},
         }) {
        notices_.clear();
        publish(TavrinEvent::cleanupFinished(c.moved, c.deleted), M::cleaner);
        // Comparing the whole list also catches a notice that is shown twice.
        EXPECT_EQ(notices_, c.expected ? std::vector<Notice>{*c.expected} : std::vector<Notice>{})
            << c.moved << "/" << c.deleted;
    }
    EXPECT_TRUE(fallback_.empty());
    // A negative count is treated like zero and gives no text.
    EXPECT_EQ(ConnectionsEngine::cleanupText(-5, 0), std::nullopt);
}

TEST_F(ConnectionsTest, ResourcePressureAndCelebrations) {
    publish(TavrinEvent::resourcePressure(TavrinResource::memory), M::monitor);
    publish(TavrinEvent::resourcePressure(TavrinResource::temperature), M::monitor);
    publish(TavrinEvent::focusCompleted(), M::focus);
    publish(TavrinEvent::taskCompleted(), M::focus);
    // This event and the three after it produce no notice, so eight events leave four notices, in
    // the order they were published.
    publish(TavrinEvent::clipboardChanged(
                {TavrinClipboardChange::Kind::added, TavrinClipboardChange::Content::text, 1}),
            M::focus);
    publish(TavrinEvent::musicChanged(), M::zodiz);
    publish(TavrinEvent::focusStarted(), M::focus);
    publish(TavrinEvent::focusEnded(), M::focus);
    EXPECT_EQ(notices_,
              (std::vector<Notice>{
                  {"memory tight", {}}, {"running hot", {}}, {"focus done", {}}, {"task done", {}}}));
    // Asked directly, since no cpu event has been published up to here.
    EXPECT_EQ(ConnectionsEngine::pressureText(TavrinResource::cpu), "cpu busy");

    // The block that meets the goal is celebrated by the notch's highlight.
    notices_.clear();
    publish(TavrinEvent::focusCompleted(true), M::focus);
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(fallback_.empty());

    notices_.clear();
    registry_->setConnection(C::celebration, false);
    registry_->setConnection(C::resourceAlert, false);
    publish(TavrinEvent::focusCompleted(), M::focus);
    publish(TavrinEvent::resourcePressure(TavrinResource::cpu), M::monitor);
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(fallback_.empty()) << "a declined notice goes nowhere";
}

TEST_F(ConnectionsTest, QuietModeDropsMinorNoticesDuringFocusButNotCelebrations) {
    // Switched on so that the missing disk notice below is due to the mute and not to a connection
    // that is off.
    registry_->setConnection(C::diskLowSuggestion, true);
    auto& context = core_->context();
    context.isFocusSessionRunning.set(true);
    // The quiet connection is on without having been set, and the mute follows the session flag at
    // once.
    EXPECT_TRUE(context.mutesMinorNotices.get());

    publish(TavrinEvent::cleanupFinished(5000, 0), M::cleaner);
    publish(TavrinEvent::diskLow(1000), M::monitor);
    publish(TavrinEvent::resourcePressure(TavrinResource::cpu), M::monitor);
    publish(TavrinEvent::focusCompleted(), M::focus);
    publish(TavrinEvent::taskCompleted(), M::focus);
    EXPECT_EQ(notices_, (std::vector<Notice>{{"focus done", {}}, {"task done", {}}}));
    // Muted notices are dropped; they do not turn into system notices.
    EXPECT_TRUE(fallback_.empty());

    // The switch and the end of the phase each clear the mute at once.
    registry_->setConnection(C::focusQuiet, false);
    EXPECT_FALSE(context.mutesMinorNotices.get());
    registry_->setConnection(C::focusQuiet, true);
    EXPECT_TRUE(context.mutesMinorNotices.get());
    registry_->setActive(M::zodiz, false); // the quiet connection targets the notch
    EXPECT_FALSE(context.mutesMinorNotices.get());
    registry_->setActive(M::zodiz, true);
    EXPECT_TRUE(context.mutesMinorNotices.get());
    context.isFocusSessionRunning.set(false);
    EXPECT_FALSE(context.mutesMinorNotices.get());

    // Both the session flag and the mute are false at this point. Starting a session afterwards
    // leaves the mute off, which shows that the engine is what keeps it up to date.
    core_->connections().stop();
    context.isFocusSessionRunning.set(true);
    EXPECT_FALSE(context.mutesMinorNotices.get());
}

TEST_F(ConnectionsTest, WithoutTheNotchOnlyTheDiskSuggestionGoesOutAsASystemNotice) {
    registry_->setConnection(C::diskLowSuggestion, true);
    // With the notch off, the cleanup, pressure and celebration events below are lost, while the
    // disk suggestion takes the other route, through the callback given to the core.
    registry_->setActive(M::zodiz, false);
    publish(TavrinEvent::cleanupFinished(5000, 0), M::cleaner);
    publish(TavrinEvent::resourcePressure(TavrinResource::cpu), M::monitor);
    publish(TavrinEvent::focusCompleted(), M::focus);
    publish(TavrinEvent::diskLow(2000000000), M::monitor);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(fallback_, std::vector<std::string>{"low disk " + bytes(2000000000)});

    // The suggestion needs the cleaner as well as its switch.
    fallback_.clear();
    // The notch is back, so a suggestion could be shown there; with the cleaner off it appears
    // neither in the notch nor as a system notice.
    registry_->setActive(M::zodiz, true);
    registry_->setActive(M::cleaner, false);
    publish(TavrinEvent::diskLow(1000), M::monitor);
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(fallback_.empty());

    // Off by default.
    registry_->setActive(M::cleaner, true);
    registry_->setConnection(C::diskLowSuggestion, false);
    publish(TavrinEvent::diskLow(1000), M::monitor);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(ConnectionsTest, ABreakPausesPlayingMusicAndItsEndResumesIt) {
    registry_->setConnection(C::breakMusic, true);
    auto& context = core_->context();
    auto& engine = core_->connections();

    // Nothing playing: nothing paused, nothing resumed.
    publish(TavrinEvent::breakStarted(), M::focus);
    // A break's end resumes music only if the engine paused it, so without a pause there is
    // nothing to undo.
    publish(TavrinEvent::breakEnded(), M::focus);
    EXPECT_TRUE(music_.empty());

    context.isMusicPlaying.set(true);
    publish(TavrinEvent::breakStarted(), M::focus);
    // The pause handler has already run inside publish and set the playing flag to false; the
    // claim survives that.
    EXPECT_TRUE(engine.pausedMusicForBreak());
    // The switch is not asked again at the break's end.
    registry_->setConnection(C::breakMusic, false);
    publish(TavrinEvent::breakEnded(), M::focus);
    EXPECT_EQ(music_, (std::vector<std::string>{"pause", "resume"}));
    // Resuming uses the claim up, so a further break end would have nothing left to resume.
    EXPECT_FALSE(engine.pausedMusicForBreak());
}

TEST_F(ConnectionsTest, MusicTheUserRestartsOrAStoppedFocusModuleEndsTheEnginesClaim) {
    registry_->setConnection(C::breakMusic, true);
    auto& context = core_->context();
    auto& engine = core_->connections();

    context.isMusicPlaying.set(true);
    publish(TavrinEvent::breakStarted(), M::focus);
    // The pause has set the flag to false, so this is a real change to playing. It ends the claim,
    // and the break's end then sends no resume.
    context.isMusicPlaying.set(true); // the user starts it again
    EXPECT_FALSE(engine.pausedMusicForBreak());
    publish(TavrinEvent::breakEnded(), M::focus);
    EXPECT_EQ(music_, std::vector<std::string>{"pause"});

    music_.clear();
    // Music still counts as playing from the restart above, so this break pauses it again and
    // makes a new claim.
    publish(TavrinEvent::breakStarted(), M::focus);
    EXPECT_TRUE(engine.pausedMusicForBreak());
    // Turning the focus module off drops the claim without resuming the music. Turning it on again
    // does not bring the claim back, so the late break end does nothing.
    registry_->setActive(M::focus, false);
    EXPECT_FALSE(engine.pausedMusicForBreak());
    registry_->setActive(M::focus, true);
    publish(TavrinEvent::breakEnded(), M::focus);
    EXPECT_EQ(music_, std::vector<std::string>{"pause"});

    // With the notch off the connection is off: nothing is paused.
    music_.clear();
    registry_->setActive(M::zodiz, false);
    // Set after the notch is off, because its deactivation clears the flag. Otherwise silence, and
    // not the disabled connection, would explain why nothing is paused.
    context.isMusicPlaying.set(true);
    publish(TavrinEvent::breakStarted(), M::focus);
    EXPECT_FALSE(engine.pausedMusicForBreak());
}

TEST_F(ConnectionsTest, StartingTwiceListensOnceAndAStopReleasesEverything) {
    auto& engine = core_->connections();
    // The core has already started the engine in the fixture, so this is the second start. Had it
    // subscribed again, the one event below would give two notices.
    engine.start();
    publish(TavrinEvent::focusCompleted(), M::focus);
    EXPECT_EQ(notices_.size(), 1u);

    engine.stop();
    EXPECT_FALSE(engine.isStarted());
    publish(TavrinEvent::focusCompleted(), M::focus);
    EXPECT_EQ(notices_.size(), 1u);

    // A stopped engine can be started again and listens once more: the count goes from 1 to 2, and
    // the event published while it was stopped is not made up for.
    engine.start();
    publish(TavrinEvent::focusCompleted(), M::focus);
    EXPECT_EQ(notices_.size(), 2u);
}
