/*
 * Drives a real panel coordinator against fakes for the window, view model, gestures, screens,
 * clicks and run loop, and compares the journals those fakes keep. The fixture owns the shared
 * collaborators, so a test steers the coordinator by changing a published value, a stored default
 * or a module's active state. Size, screen and click events take effect only after runPending(),
 * while module changes and direct calls act at once. Where timing matters, a journal is checked
 * both before and after the loop turn.
 */
#include "Core/Architecture/ZodizPanelCoordinator.h"

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/SystemServices/StubDisplayManager.h"
#include "Core/SystemServices/ZodizGestureCoordinatorProtocol.h"
#include "Platform/Testing/FakeGlobalClickMonitor.h"
#include "Platform/Testing/FakeScrollWheelMonitor.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/StubZodizOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using M = TavrinModuleID;
using platform::Rect;
using platform::Size;
using tavrin::testing::Journal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

// The expected frames below follow from this screen: the window is 88 wider and 44 taller than the
// notch size, centred horizontally, with its top edge on the screen's top edge.
constexpr Rect kScreen{0, 0, 1512, 982};

// Remembers what the coordinator asked of the window, in order.
class FakePanelWindow final : public ZodizPanelWindow {
public:
    // The starting frame is not journalled, so an empty moves list means the window still sits
    // where it was made.
    explicit FakePanelWindow(Rect frame) : frame_(frame) {}

    Rect frame() const override { return frame_; }
    platform::ScrollWheelMonitor& scrollWheelMonitor() override { return scroll_; }
    // Takes the new frame at once whatever the duration; the seconds are only recorded, so tests
    // can tell a jump (0) from an animated move.
    void setFrame(Rect frame, double animationSeconds) override {
        frame_ = frame;
        moves.push_back({frame, animationSeconds});
    }
    void orderFrontRegardless() override {
        visible_ = true;
        calls.push_back("front");
    }
    void orderOut() override {
        visible_ = false;
        calls.push_back("out");
    }
    bool isVisible() const override { return visible_; }

    struct Move {
        Rect frame;
        double seconds;
        friend bool operator==(const Move&, const Move&) = default;
    };
    std::vector<Move> moves;
    std::vector<std::string> calls;

private:
    Rect frame_;
    bool visible_ = false;
    platform::testing::FakeScrollWheelMonitor scroll_;
};

// The shell's side of the notch view model, journalled; the guards of the
// real model (pinned, dragging) are left to the coordinator under test.
class JournalViewModel final : public tavrin::testing::StubZodizOverlay {
public:
    // The resting size from which the first content rect and the first window frame are derived.
    JournalViewModel() { size_.set(Size{200, 32}); }
    bool isDraggingFile() const override { return dragging; }
    void expand() override { calls.push_back("expand"); }
    void close() override { calls.push_back("close"); }
    void toggleFromShortcut() override { calls.push_back("toggleFromShortcut"); }
    void toggleState() override { calls.push_back("toggleState"); }
    void handleClickOutside() override { calls.push_back("clickOutside"); }
    // Flips the published pin state as well as journalling, so a caller that reads isPinned()
    // afterwards sees the result of its own call.
    void togglePin() override {
        calls.push_back("togglePin");
        pinned_.set(!pinned_.get());
    }

    // Set directly by tests; nothing is published when it changes, so the coordinator has to ask
    // through isDraggingFile().
    bool dragging = false;
    std::vector<std::string> calls;
};

class RecordingGestures final : public ZodizGestureCoordinatorProtocol {
public:
    platform::Published<bool>& isGestureActive() override { return active_; }
    platform::Published<std::optional<GestureAxis>>& lockedAxis() override { return axis_; }
    ScrollEventDisposition handleScrollWheel(const platform::ScrollEvent&, ZodizPanelSurface*) override {
        return ScrollEventDisposition::passThrough;
    }
    using ZodizGestureCoordinatorProtocol::attach;
    // Only keeps what it was given. Declaring this overload would hide the base class's other
    // attach overloads, hence the using declaration before it.
    void attach(std::shared_ptr<ZodizPanelSurface> panel, ZodizOverlayViewModelProtocol* viewModel) override {
        attachedPanel = panel;
        attachedViewModel = viewModel;
    }
    void detach() override {}

    // Weak, so this fake does not prolong the life of the panel it was attached to.
    std::weak_ptr<ZodizPanelSurface> attachedPanel;
    ZodizOverlayViewModelProtocol* attachedViewModel = nullptr;

private:
    platform::Published<bool> active_{false};
    platform::Published<std::optional<GestureAxis>> axis_;
};

// Takes the stub's screen with identifier 1 and replaces just the frame, so two screens made here
// differ in frame and name but share that identifier.
ScreenZodizInfo screenAt(Rect frame, std::string name = "Pantalla") {
    auto info = tavrin::testing::StubDisplayManager::screen(1, std::move(name));
    info.frame = frame;
    return info;
}

class ZodizPanelCoordinatorTest : public ::testing::Test {
protected:
    ZodizPanelCoordinatorTest() {
        // The second module is there so that a test can change the set of running modules without
        // touching the notch.
        registry_.registerModule(std::make_shared<RecordingModule>(M::zodiz, journal_));
        registry_.registerModule(std::make_shared<RecordingModule>(M::clipboard, journal_));
        displays_.activeScreenInfo().set(screenAt(kScreen));
    }

    // Passing false stores an explicit false; it does not remove the key. Writing the flag does
    // not by itself show or hide the panel.
    void completeOnboarding(bool done = true) {
        env_.environment().userDefaults()->set(ZodizPanelCoordinator::kOnboardingCompletedKey, done);
    }

    // The new coordinator is built before the assignment destroys the previous one. A test that
    // needs the old one gone first has to reset coordinator_ itself.
    ZodizPanelCoordinator& makeCoordinator(ZodizGestureCoordinatorProtocol* gestures = nullptr) {
        coordinator_ = std::make_unique<ZodizPanelCoordinator>(ZodizPanelCoordinator::Dependencies{
            .viewModel = viewModel_,
            .displayManager = displays_,
            .registry = registry_,
            .userDefaults = env_.environment().userDefaults(),
            .makePanel =
                [this](Rect contentRect) {
                    // Keeps the rect the coordinator asked for apart from the window's frame,
                    // which may already have been moved by the time the constructor returns.
                    contentRects_.push_back(contentRect);
                    window_ = std::make_shared<FakePanelWindow>(contentRect);
                    return window_;
                },
            .gestures = gestures,
            .clickMonitor = clicks_,
            .runLoop = loop_});
        return *coordinator_;
    }

    tavrin::testing::TestEnvironment env_;
    platform::testing::FakeClock clock_;
    // Holds a pointer to clock_, which is why the clock is declared before it.
    platform::testing::ManualRunLoop loop_{&clock_};
    Journal journal_;
    ModuleRegistry registry_{
        std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({M::zodiz, M::clipboard})),
        [] { return layoutWithActive({}); }};
    tavrin::testing::StubDisplayManager displays_;
    JournalViewModel viewModel_;
    platform::testing::FakeGlobalClickMonitor clicks_;
    std::vector<Rect> contentRects_;
    std::shared_ptr<FakePanelWindow> window_;
    // Declared last so that it is destroyed first, while the fixture members it was given still
    // exist.
    std::unique_ptr<ZodizPanelCoordinator> coordinator_;
};

} // namespace

TEST_F(ZodizPanelCoordinatorTest, SetUpBuildsThePanelAtTheCurrentSizeAndPlacesItAtOnce) {
    completeOnboarding();
    RecordingGestures gestures;
    auto& coordinator = makeCoordinator(&gestures);

    // The panel is requested once, at the origin and with the bare notch size; the margins are
    // added when it is placed.
    ASSERT_EQ(contentRects_, (std::vector<Rect>{{0, 0, 200, 32}}));
    EXPECT_EQ(coordinator.panel(), window_);
    EXPECT_EQ(coordinator.viewModel(), &viewModel_);
    EXPECT_EQ(gestures.attachedPanel.lock(), window_);
    EXPECT_EQ(gestures.attachedViewModel, &viewModel_);
    // Placed before it is first shown: no flight from where it was made.
    ASSERT_EQ(window_->moves.size(), 1U);
    // Width 200 + 88 = 288 and height 32 + 44 = 76, so x = (1512 - 288) / 2 = 612 and y = 982 - 76
    // = 906. No loop turn has run yet, so the placement happened during construction, with
    // duration 0.
    EXPECT_EQ(window_->moves[0], (FakePanelWindow::Move{{612, 906, 288, 76}, 0}));
    EXPECT_EQ(window_->calls, (std::vector<std::string>{"front"}));
}

TEST_F(ZodizPanelCoordinatorTest, WithoutAnActiveScreenThePanelWaitsAtItsContentRectThenAnimatesIntoPlace) {
    completeOnboarding();
    // Must precede makeCoordinator(), since the constructor places the panel at once when a screen
    // is known.
    displays_.activeScreenInfo().set(std::nullopt);
    makeCoordinator();
    // Delivers whatever was queued during construction, to show that an absent screen still causes
    // no move.
    loop_.runPending();
    EXPECT_TRUE(window_->moves.empty());
    EXPECT_EQ(window_->frame(), (Rect{0, 0, 200, 32}));

    displays_.activeScreenInfo().set(screenAt(kScreen));
    EXPECT_TRUE(window_->moves.empty()) << "the screen arrives through the main queue";
    loop_.runPending();
    // Same target as a placement at construction, but the panel is already visible by now, so it
    // travels there in 0.28 seconds.
    EXPECT_EQ(window_->moves, (std::vector<FakePanelWindow::Move>{{{612, 906, 288, 76}, 0.28}}));
}

TEST_F(ZodizPanelCoordinatorTest, SizeAndScreenChangesMoveTheShownPanelOneTurnLater) {
    completeOnboarding();
    makeCoordinator();
    // Drains what construction queued, so that the moves recorded after the clear come only from
    // the changes made below.
    loop_.runPending();
    window_->moves.clear();

    viewModel_.currentSize().set({520, 220});
    EXPECT_TRUE(window_->moves.empty());
    loop_.runPending();
    // The notch grows to 520 x 220, the window to 608 x 264: x = (1512 - 608) / 2 = 452 and y =
    // 982 - 264 = 718.
    EXPECT_EQ(window_->moves, (std::vector<FakePanelWindow::Move>{{{452, 718, 608, 264}, 0.28}}));

    window_->moves.clear();
    displays_.activeScreenInfo().set(screenAt({1512, 0, 1920, 1080}, "Externa"));
    loop_.runPending();
    // The second screen starts at x 1512, so its offset counts: 1512 + (1920 - 608) / 2 = 2168,
    // and y = 1080 - 264 = 816.
    EXPECT_EQ(window_->moves, (std::vector<FakePanelWindow::Move>{{{2168, 816, 608, 264}, 0.28}}));

    // A hidden panel follows at once; and with the screen gone it stays put.
    coordinator_->hidePanel();
    window_->moves.clear();
    viewModel_.currentSize().set({200, 32});
    loop_.runPending();
    // Back to 288 x 76 on the second screen: 1512 + (1920 - 288) / 2 = 2328 and 1080 - 76 = 1004.
    // Duration 0, as nobody can see the move.
    EXPECT_EQ(window_->moves, (std::vector<FakePanelWindow::Move>{{{2328, 1004, 288, 76}, 0}}));
    displays_.activeScreenInfo().set(std::nullopt);
    viewModel_.currentSize().set({520, 220});
    loop_.runPending();
    // The single entry is the move checked above; the journal was not cleared in between, so the
    // later size change added nothing.
    EXPECT_EQ(window_->moves.size(), 1U);
}

// Covers the full truth table of the two conditions, first at construction and then through
// showPanel(), which applies the same rule.
TEST_F(ZodizPanelCoordinatorTest, ShownExactlyWhileOnboardingIsCompletedAndTheNotchRuns) {
    struct Case {
        bool onboarded;
        bool zodizActive;
        bool visible;
    };
    for (const auto c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "onboarded " << c.onboarded << ", notch " << c.zodizActive);
        // The coordinator of the previous case goes first. Otherwise it would still be listening
        // when the module's state changes on the next line.
        coordinator_.reset();
        registry_.setActive(M::zodiz, c.zodizActive);
        completeOnboarding(c.onboarded);
        auto& coordinator = makeCoordinator();
        EXPECT_EQ(window_->isVisible(), c.visible);

        // The rule is read afresh each time it is applied.
        coordinator.hidePanel();
        EXPECT_FALSE(window_->isVisible());
        coordinator.showPanel();
        EXPECT_EQ(window_->isVisible(), c.visible);
        completeOnboarding(!c.onboarded);
        coordinator.showPanel();
        // The flag now holds the opposite of c.onboarded. In the first case the panel was visible
        // and onboarding is withdrawn, so showPanel() has to take it off the screen; in the third
        // it appears for the first time.
        EXPECT_EQ(window_->isVisible(), c.zodizActive && !c.onboarded);
    }
}

TEST_F(ZodizPanelCoordinatorTest, FollowsTheNotchModuleOnlyAfterSetUp) {
    completeOnboarding();
    makeCoordinator();
    // The running set at subscription time did not run the handler again.
    EXPECT_EQ(window_->calls, (std::vector<std::string>{"front"}));
    registry_.setActive(M::clipboard, false);
    // The registry reports a changed set, but the notch is in both the old and the new one, so the
    // window gets no second "front".
    EXPECT_EQ(window_->calls.size(), 1U) << "another module changing the set is no change of the notch";

    registry_.setActive(M::zodiz, false);
    // Just "close": the notch is not pinned, so there is nothing to unpin. No loop turn is needed,
    // unlike for size changes.
    EXPECT_EQ(viewModel_.calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(window_->isVisible());

    // Back on: shown again, the notch's own state left alone.
    viewModel_.calls.clear();
    registry_.setActive(M::zodiz, true);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(viewModel_.calls.empty());

    // Back on before onboarding was completed: stays hidden.
    registry_.setActive(M::zodiz, false);
    // Changed while the module is off, so the next activation is what reads it.
    completeOnboarding(false);
    registry_.setActive(M::zodiz, true);
    EXPECT_FALSE(window_->isVisible());
}

// Unpinning and hiding happen in the listed cases whether or not a file is being dragged; only the
// close depends on the drag.
TEST_F(ZodizPanelCoordinatorTest, SwitchingTheNotchOffUnpinsClosesAndHidesButNeverClosesDuringAFileDrag) {
    struct Case {
        const char* name;
        bool pinned;
        bool dragging;
        // The exact calls in order: the pin is released before the notch is closed.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"pinned", true, false, {"togglePin", "close"}},
        {"pinned during a file drag", true, true, {"togglePin"}},
        {"not pinned during a file drag", false, true, {}},
    };
    completeOnboarding();
    makeCoordinator();
    for (const auto& c : cases) {
        // The previous case left the module off, and only a change from on to off runs the code
        // under test.
        registry_.setActive(M::zodiz, true);
        ASSERT_TRUE(window_->isVisible()) << c.name;
        viewModel_.calls.clear();
        // Brings the pin to the state the case wants by way of the view model's own toggle, then
        // drops that entry so only the coordinator's calls remain.
        if (viewModel_.isPinned().get() != c.pinned) {
            viewModel_.togglePin();
            viewModel_.calls.clear();
        }
        viewModel_.dragging = c.dragging;

        // With the pin set and a drag under way, the coordinator toggles the pin, skips close()
        // and still orders the window out.
        registry_.setActive(M::zodiz, false);
        EXPECT_EQ(viewModel_.calls, c.calls) << c.name;
        EXPECT_FALSE(viewModel_.isPinned().get()) << c.name;
        EXPECT_FALSE(window_->isVisible()) << c.name;
    }
}

TEST_F(ZodizPanelCoordinatorTest, TheShortcutTogglesOnlyAfterOnboardingWhileTheNotchRuns) {
    // Onboarding has not been completed here, so the coordinator starts with its panel hidden.
    makeCoordinator();
    coordinator_->toggleZodiz();
    EXPECT_TRUE(viewModel_.calls.empty()) << "before onboarding";
    EXPECT_FALSE(window_->isVisible());

    completeOnboarding();
    registry_.setActive(M::zodiz, false);
    // Switching the module off has just journalled a "close"; it must not be mistaken for an
    // effect of the shortcut.
    viewModel_.calls.clear();
    coordinator_->toggleZodiz();
    EXPECT_TRUE(viewModel_.calls.empty()) << "notch module off";

    registry_.setActive(M::zodiz, true);
    coordinator_->hidePanel(); // as the onboarding window leaves it
    window_->calls.clear();
    coordinator_->toggleZodiz();
    // The shortcut brings a hidden panel back before its toggle can be seen; toggling the view
    // model alone would change a notch nobody sees.
    EXPECT_EQ(window_->calls, (std::vector<std::string>{"front"}));
    EXPECT_EQ(viewModel_.calls, (std::vector<std::string>{"toggleFromShortcut"}));
}

TEST_F(ZodizPanelCoordinatorTest, ClicksOutsideReachTheViewModelOnTheNextTurn) {
    // Onboarding is left incomplete on purpose: watching for clicks does not wait for it.
    makeCoordinator();
    ASSERT_TRUE(coordinator_->isWatchingClicksOutside());
    clicks_.click();
    // The click has been received but only queued, so the view model is not called from inside the
    // monitor's callback.
    EXPECT_TRUE(viewModel_.calls.empty());
    loop_.runPending();
    EXPECT_EQ(viewModel_.calls, (std::vector<std::string>{"clickOutside"}));

    // A click already on its way when the coordinator goes is dropped, and
    // the monitor is released with it.
    clicks_.click();
    coordinator_.reset();
    EXPECT_EQ(clicks_.monitorCount(), 0U);
    loop_.runPending();
    // The count is still the one from the first click; the queued second one found no coordinator
    // to act for.
    EXPECT_EQ(viewModel_.calls.size(), 1U);
}

TEST_F(ZodizPanelCoordinatorTest, WithoutAClickMonitorEverythingElseStillWorks) {
    // Made to give no monitoring, which the coordinator reports through isWatchingClicksOutside().
    platform::testing::FakeGlobalClickMonitor blind(false);
    completeOnboarding();
    coordinator_ = std::make_unique<ZodizPanelCoordinator>(ZodizPanelCoordinator::Dependencies{
        .viewModel = viewModel_,
        .displayManager = displays_,
        .registry = registry_,
        .userDefaults = env_.environment().userDefaults(),
        .makePanel = [this](Rect rect) { return window_ = std::make_shared<FakePanelWindow>(rect); },
        .gestures = nullptr,
        .clickMonitor = blind,
        .runLoop = loop_});
    EXPECT_FALSE(coordinator_->isWatchingClicksOutside());
    EXPECT_TRUE(window_->isVisible());
    // The shortcut shares nothing with click watching, so it still gets through.
    coordinator_->toggleZodiz();
    EXPECT_EQ(viewModel_.calls, (std::vector<std::string>{"toggleFromShortcut"}));
}

TEST_F(ZodizPanelCoordinatorTest, WithoutAPanelTheNotchIsStillPutToRestWhenItsModuleStops) {
    // Installed before the coordinator, because the failure is logged while it is being
    // constructed.
    platform::testing::LogCapture log;
    completeOnboarding();
    coordinator_ = std::make_unique<ZodizPanelCoordinator>(ZodizPanelCoordinator::Dependencies{
        .viewModel = viewModel_,
        .displayManager = displays_,
        .registry = registry_,
        .userDefaults = env_.environment().userDefaults(),
        .makePanel = [](Rect) { return std::shared_ptr<ZodizPanelWindow>(); },
        .gestures = nullptr,
        .clickMonitor = clicks_,
        .runLoop = loop_});
    EXPECT_EQ(log.count("No se pudo crear el panel del notch"), 1U);
    EXPECT_EQ(coordinator_->panel(), nullptr);

    // These calls and the size change after them reach a coordinator without a window, and each
    // has to get by without one.
    coordinator_->showPanel();
    coordinator_->hidePanel();
    viewModel_.currentSize().set({520, 220});
    loop_.runPending();
    viewModel_.togglePin();
    // Drops the entry from pinning the notch for this test, leaving just what stopping the module
    // causes.
    viewModel_.calls.clear();

    registry_.setActive(M::zodiz, false);
    // Same calls and order as with a panel, so putting the notch to rest does not hang on there
    // being a window.
    EXPECT_EQ(viewModel_.calls, (std::vector<std::string>{"togglePin", "close"}));
    EXPECT_FALSE(viewModel_.isPinned().get());
}
