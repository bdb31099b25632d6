/*
 * Checks how the display manager turns raw screen descriptions into its published model: the list
 * of screens, the main one, the active one and whether the active one has a camera housing. The
 * model is rebuilt when the fake screens announce a change, while a new selection in the settings
 * waits for the loop and only chooses the active screen again. The remaining tests trace the notch
 * and panel frames derived from that model, the log lines and the end of observation.
 */
#include "Core/SystemServices/DisplayManager.h"

#include "Core/SystemServices/ScreensTestDoubles.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::ScreenDescription;

namespace {

// Leaves the UUID, the safe area and the side areas unset, so the screen has no camera housing
// unless the test adds one.
ScreenDescription screen(std::string name, Rect frame, std::optional<std::uint32_t> number = std::nullopt,
                         bool primary = false) {
    ScreenDescription d;
    d.localizedName = std::move(name);
    d.frame = frame;
    d.displayNumber = number;
    d.isPrimary = primary;
    return d;
}

class DisplayManagerTest : public ::testing::Test {
protected:
    // Each call replaces the previous manager, so a reference from an earlier call is dead
    // afterwards. The loop then runs so that work queued during construction is finished before
    // the test looks.
    DisplayManager& make() {
        manager_ = std::make_unique<DisplayManager>(screens_, settings_, loop_);
        loop_.runPending();
        return *manager_;
    }

    platform::testing::FakeScreens screens_;
    screens_testing::StubSettings settings_;
    platform::testing::ManualRunLoop loop_;
    std::unique_ptr<DisplayManager> manager_;
};

// left and right are the widths of the usable areas beside the housing, where nullopt means the
// screen reports none. The last three fields are the expected result.
struct HousingCase {
    const char* name;
    double safeAreaTop;
    std::optional<double> left;
    std::optional<double> right;
    bool hasHardware;
    double width;
    double height;
};

TEST_F(DisplayManagerTest, MeasuresTheCameraHousingFromTheSafeAreaAndTheAreasBesideIt) {
    // The housing's width is what the side areas leave free: 1512 - 650 - 650 = 212. With nothing
    // left over (800 + 712 = 1512) or a side missing, it falls back to 185. A top inset above 0 is
    // enough to count as hardware, and the height is that inset but at least 32, so 24 gives 32.
    const HousingCase cases[] = {
        {"built-in with housing", 38, 650, 650, true, 212, 38},
        {"external, no housing", 0, std::nullopt, std::nullopt, false, 185, 32},
        {"side areas as wide as the screen", 38, 800, 712, true, 185, 38},
        {"only one side area", 38, 650, std::nullopt, true, 185, 38},
        {"shallow inset, no side areas", 24, std::nullopt, std::nullopt, true, 185, 32},
    };
    for (const auto& c : cases) {
        auto d = screen(c.name, {0, 0, 1512, 982}, 1, true);
        d.safeAreaTop = c.safeAreaTop;
        d.auxiliaryTopLeftWidth = c.left;
        d.auxiliaryTopRightWidth = c.right;
        screens_.setScreens({d});
        auto& manager = make();
        ASSERT_EQ(manager.screens()->size(), 1U) << c.name;
        const auto& info = manager.screens()->front();
        EXPECT_EQ(info.hasHardwareZodiz, c.hasHardware) << c.name;
        EXPECT_DOUBLE_EQ(info.physicalZodizWidth, c.width) << c.name;
        EXPECT_DOUBLE_EQ(info.physicalZodizHeight, c.height) << c.name;
        EXPECT_EQ(*manager.hasHardwareZodiz(), c.hasHardware) << c.name;
    }
}

TEST_F(DisplayManagerTest, IdentifiesScreensByUUIDThenNumberThenPosition) {
    auto withUUID = screen("A", {0, 0, 1512, 982}, 3, true);
    withUUID.displayUUID = "eDP-1:BOE:0x0bca:123";
    auto numberOnly = screen("B", {1512, 0, 1920, 1080}, 5);
    auto unnumbered = screen("C", {-1280, 0, 1280, 1024});
    // A display identity without a number cannot be trusted to be this screen's.
    unnumbered.displayUUID = "stray";
    screens_.setScreens({withUUID, numberOnly, unnumbered});
    auto& manager = make();

    const auto& list = manager.screens().get();
    ASSERT_EQ(list.size(), 3U);
    // The ID takes the first form available: the UUID, else display_ with the number, else screen_
    // with the position counted from 1, so the third screen is screen_3.
    EXPECT_EQ(list[0].id, "eDP-1:BOE:0x0bca:123");
    EXPECT_EQ(list[0].uuid, "eDP-1:BOE:0x0bca:123");
    EXPECT_EQ(list[1].id, "display_5");
    EXPECT_EQ(list[1].uuid, std::nullopt);
    EXPECT_EQ(list[1].persistentID(), "display_5");
    EXPECT_EQ(list[2].id, "screen_3");
    // The stray UUID is dropped because the screen has no number, and the ID falls through to the
    // position.
    EXPECT_EQ(list[2].uuid, std::nullopt);
    EXPECT_EQ(list[2].directDisplayID, std::nullopt);
    EXPECT_TRUE(list[0].isMain);
    EXPECT_FALSE(list[1].isMain);
    EXPECT_FALSE(list[2].isMain); // not at the origin
}

TEST_F(DisplayManagerTest, AnUnnumberedScreenIsMainWhenItSitsAtTheOrigin) {
    // The main screen is listed second on purpose, so that picking the first entry would fail the
    // test.
    screens_.setScreens({screen("Side", {-1280, 0, 1280, 1024}), screen("Main", {0, 0, 1920, 1080})});
    auto& manager = make();
    ASSERT_TRUE(manager.mainScreenInfo().get());
    EXPECT_EQ(manager.mainScreenInfo()->value().localizedName, "Main");
    // Without a selection the main screen carries the notch, though it is listed second.
    ASSERT_TRUE(manager.activeScreenInfo().get());
    EXPECT_EQ(manager.activeScreenInfo()->value().id, "screen_2");
}

TEST_F(DisplayManagerTest, ANumberedScreenAtTheOriginIsMainThoughNotPrimary) {
    // A mirror of the primary display: another output at the same origin.
    screens_.setScreens(
        {screen("Primary", {0, 0, 1920, 1080}, 1, true), screen("Mirror", {0, 0, 1920, 1080}, 2)});
    auto& manager = make();
    const auto& list = manager.screens().get();
    ASSERT_EQ(list.size(), 2U);
    // Being primary or sitting at the origin each makes a screen main, so both entries carry the
    // flag.
    EXPECT_TRUE(list[0].isMain);
    EXPECT_TRUE(list[1].isMain);
    // Of several main screens the last one listed stays.
    EXPECT_EQ(manager.mainScreenInfo()->value().localizedName, "Mirror");
}

TEST_F(DisplayManagerTest, TheSelectionMatchesAnyFormOfAScreensIdentity) {
    auto first = screen("First", {0, 0, 1512, 982}, 3, true);
    first.displayUUID = "uuid-first";
    screens_.setScreens({first, screen("Second", {1512, 0, 1920, 1080}, 41)});
    auto& manager = make();

    struct Case {
        const char* selection;
        const char* active;
    };
    // A bare number matches the display number even when the screen's ID is its UUID: 3 finds
    // First. A selection that matches nothing falls back to the main screen.
    const Case cases[] = {
        {"uuid-first", "First"}, {"display_41", "Second"},      {"41", "Second"},
        {"3", "First"},          {"unplugged-screen", "First"}, {"", "First"},
    };
    for (const auto& c : cases) {
        screens_testing::selectScreen(settings_, c.selection);
        // The manager reacts to a new selection on the loop, so without this run each check would
        // see the previous case's screen.
        loop_.runPending();
        ASSERT_TRUE(manager.activeScreenInfo().get()) << c.selection;
        EXPECT_EQ(manager.activeScreenInfo()->value().localizedName, c.active) << c.selection;
    }
}

TEST_F(DisplayManagerTest, SelectingAnUnnumberedScreenByPosition) {
    screens_.setScreens({screen("Main", {0, 0, 1512, 982}), screen("Side", {1512, 0, 1920, 1080})});
    // Selected before the manager exists: a stored choice has to be respected from the first build
    // on.
    screens_testing::selectScreen(settings_, "screen_2");
    auto& manager = make();
    EXPECT_EQ(manager.activeScreenInfo()->value().localizedName, "Side");
}

TEST_F(DisplayManagerTest, ChoosesTheScreenAgainOnlyWhenTheSelectionChanges) {
    screens_.setScreens(
        {screen("Main", {0, 0, 1512, 982}, 1, true), screen("Side", {1512, 0, 1920, 1080}, 2)});
    auto& manager = make();
    int published = 0;
    // Subscribed after the first build, so published counts only later changes of the active
    // screen.
    auto sub = manager.activeScreenInfo().subscribeChanges([&](const auto&) { ++published; });

    // Another field changing republishes the record, not the selection.
    auto record = settings_.settings();
    record.neonIntensity = 0.9;
    settings_.updateSettings(record);
    loop_.runPending();
    EXPECT_EQ(published, 0);

    screens_testing::selectScreen(settings_, "2");
    EXPECT_EQ(published, 0) << "the choice waits for the main loop";
    loop_.runPending();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(manager.activeScreenInfo()->value().localizedName, "Side");
}

TEST_F(DisplayManagerTest, ARebuildPublishesMainThenScreensThenActiveThenHardware) {
    screens_.setScreens({screen("Main", {0, 0, 1512, 982}, 1, true)});
    auto& manager = make();
    std::vector<std::string> order;
    platform::SubscriptionSet subs;
    subs.add(manager.mainScreenInfo().subscribeChanges([&](const auto&) { order.push_back("main"); }));
    subs.add(manager.screens().subscribeChanges([&](const auto&) { order.push_back("screens"); }));
    subs.add(manager.activeScreenInfo().subscribeChanges([&](const auto&) { order.push_back("active"); }));
    subs.add(manager.hasHardwareZodiz().subscribeChanges([&](const auto&) { order.push_back("hardware"); }));

    // The screens are the same as before, yet all four values are published again, and within the
    // call itself, without a run of the loop. A subscriber to the active screen can rely on the
    // main screen and the list being up to date already.
    screens_.notifyChange();
    EXPECT_EQ(order, (std::vector<std::string>{"main", "screens", "active", "hardware"}));
}

TEST_F(DisplayManagerTest, FollowsScreensComingAndGoing) {
    auto builtIn = screen("Built-in", {0, 0, 1512, 982}, 1, true);
    builtIn.safeAreaTop = 38;
    screens_.setScreens({builtIn});
    auto& manager = make();
    EXPECT_TRUE(*manager.hasHardwareZodiz());

    // Everything unplugged: nothing may still point at the old screen.
    screens_.setScreens({});
    // Takes away the fallback frame as well, so that the frame of the active screen has nothing
    // left to come from and becomes all zeros.
    screens_.setMainScreenFrame(std::nullopt);
    screens_.notifyChange();
    EXPECT_TRUE(manager.screens()->empty());
    EXPECT_FALSE(manager.mainScreenInfo().get());
    EXPECT_FALSE(manager.activeScreenInfo().get());
    EXPECT_FALSE(*manager.hasHardwareZodiz());
    EXPECT_EQ(manager.activeScreenFrame(), (Rect{0, 0, 0, 0}));
    // The fallback notch of 185 by 34 is still centred on the empty frame's top edge: x = 0 - 185
    // / 2 = -92.5 and y = 0 - 34. The height here is 34, not the 32 given to a listed screen
    // without a housing.
    EXPECT_EQ(manager.activeZodizFrame(), (Rect{-92.5, -34, 185, 34}));

    screens_.setScreens({screen("External", {0, 0, 2560, 1440}, 9, true)});
    screens_.notifyChange();
    ASSERT_TRUE(manager.activeScreenInfo().get());
    EXPECT_EQ(manager.activeScreenInfo()->value().localizedName, "External");
    EXPECT_FALSE(*manager.hasHardwareZodiz());
}

TEST_F(DisplayManagerTest, NotchGeometryOnTheActiveScreen) {
    auto builtIn = screen("Built-in", {0, 0, 1512, 982}, 1, true);
    builtIn.safeAreaTop = 38;
    builtIn.auxiliaryTopLeftWidth = 650;
    builtIn.auxiliaryTopRightWidth = 650;
    screens_.setScreens({builtIn});
    auto& manager = make();

    const auto& active = manager.activeScreenInfo()->value();
    // The panel's frame is larger than the notch size passed in, by 88 in width and 44 in height,
    // as 200 by 32 becomes 288 by 76.
    EXPECT_EQ(manager.zodizFrame(active, {200, 32}), (Rect{612, 906, 288, 76}));
    // The notch's own frame has no margin: x = (1512 - 212) / 2 = 650 and y = 982 - 38 = 944.
    EXPECT_EQ(manager.activeZodizFrame(), (Rect{650, 944, 212, 38}));
    EXPECT_EQ(manager.activeScreenFrame(), (Rect{0, 0, 1512, 982}));
}

// The margin is 44 on the left, on the right and below, with none on top. Since y grows upwards,
// the top edge is the screen's y plus its height. For the screen at (1512, -300): x = 1512 + (1920
// - 288) / 2 = 2328 and y = -300 + 1080 - 76 = 704. Results are not rounded, so a width of 289
// gives x = 611.5.
TEST(DisplayManagerPanelFrame, SitsOnTheScreensTopEdgeCentredWithTheShadowMargin) {
    struct Case {
        const char* name;
        Rect screen;
        platform::Size size;
        Rect expected;
    };
    const Rect laptop{0, 0, 1512, 982};
    const Case cases[] = {
        {"closed notch on a laptop screen", laptop, {200, 32}, {612, 906, 288, 76}},
        {"open notch", laptop, {520, 220}, {452, 718, 608, 264}},
        {"screen right of and below the primary", {1512, -300, 1920, 1080}, {200, 32}, {2328, 704, 288, 76}},
        {"odd width stays unrounded", laptop, {201, 33}, {611.5, 905, 289, 77}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayManager::zodizFrame(c.screen, c.size), c.expected) << c.name;
    }
}

TEST_F(DisplayManagerTest, WithoutAnActiveScreenTheFrameFallsBackToTheCurrentScreen) {
    // No screens are listed, only a frame for the current one. The 185 by 34 fallback is centred
    // on it: x = (800 - 185) / 2 = 307.5, y = 600 - 34 = 566.
    screens_.setMainScreenFrame(Rect{0, 0, 800, 600});
    auto& manager = make();
    EXPECT_EQ(manager.activeScreenFrame(), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(manager.activeZodizFrame(), (Rect{307.5, 566, 185, 34}));
}

TEST_F(DisplayManagerTest, LogsTheConfigurationWithoutNamingScreens) {
    platform::testing::LogCapture logs;
    screens_.setScreens(
        {screen("DELL U2720Q", {0, 0, 2560, 1440}, 4, true), screen("Side", {2560, 0, 1920, 1080})});
    make();
    // The summary gives the count and the hardware flag but masks the active screen's name. The
    // line for a single screen does the same while keeping its frame.
    EXPECT_EQ(logs.count("Pantallas actualizadas: 2 conectadas; activa: <private>; notch de hardware: false",
                         "Display"),
              1U);
    EXPECT_EQ(logs.count("Pantalla <private> | principal: true | frame: (0.0, 0.0, 2560.0, 1440.0) | notch "
                         "top: 0.000000pt",
                         "Display"),
              1U);
    // Searches the whole capture for part of the real name, which catches a leak in messages the
    // exact matches don't cover.
    EXPECT_EQ(logs.countContaining("DELL"), 0U);
}

TEST_F(DisplayManagerTest, StopsObservingWhenGone) {
    make();
    EXPECT_EQ(screens_.observerCount(), 1U);
    // The destructor must take the observer off the screens; otherwise the change announced below
    // would call into a destroyed manager.
    manager_.reset();
    EXPECT_EQ(screens_.observerCount(), 0U);
    screens_.notifyChange(); // nothing left to call
    loop_.runPending();
}

} // namespace
