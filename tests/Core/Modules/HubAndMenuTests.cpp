// What the hub and the menu bar read of the modules: tile builders, live
// rules, the menu's status lines and the shared context.
#include "Core/Localization/Loc.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModuleDescriptor.h"
#include "ModuleTestSupport.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;

namespace {

// What a view layer would put into the handle.
struct Label final : TavrinViewContent {
    explicit Label(std::string text) : text(std::move(text)) {}
    std::string text;
};

TavrinAnyView label(std::string text) {
    return TavrinAnyView(std::make_unique<Label>(std::move(text)));
}

} // namespace

TEST(TavrinHubTiles, BuildersRunAtEveryRequestAndALaterOneReplaces) {
    TavrinHubTiles tiles;
    EXPECT_FALSE(tiles.hasTile(M::zodiz));
    // Without a builder, tile() returns an empty view, while the sidebar value and the status are
    // absent altogether.
    EXPECT_TRUE(tiles.tile(M::zodiz, {}).isEmpty());
    EXPECT_FALSE(tiles.sidebarValue(M::zodiz));
    EXPECT_FALSE(tiles.status(M::zodiz));

    int builds = 0;
    std::vector<std::string> opened;
    tiles.registerTile(M::tray, [](const TavrinHubTileContext&) { return label("first"); });
    tiles.registerTile(M::tray, [&](const TavrinHubTileContext& context) {
        ++builds;
        // The builder calls both callbacks while it runs, so each request leaves "open" and
        // "copied" in the list, and two requests leave four entries.
        context.open();
        context.notify("copied");
        return label("second");
    });
    tiles.registerStatus(M::tray, [] { return label("3 files"); });

    const TavrinHubTileContext context{.open = [&] { opened.push_back("open"); },
                                       .notify = [&](const std::string& text) { opened.push_back(text); }};
    // Asking whether a tile exists does not run the builder: two tile() calls follow, and the
    // count is 2. The result is not cached, so each request builds a new view.
    EXPECT_TRUE(tiles.hasTile(M::tray));
    EXPECT_EQ(tiles.tile(M::tray, context).as<Label>()->text, "second");
    EXPECT_EQ(tiles.tile(M::tray, context).as<Label>()->text, "second");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"open", "copied", "open", "copied"}));
    EXPECT_EQ(tiles.status(M::tray)->as<Label>()->text, "3 files");
    EXPECT_FALSE(tiles.sidebarValue(M::tray));

    auto view = tiles.tile(M::tray, context);
    const auto moved = std::move(view);
    EXPECT_TRUE(view.isEmpty()); // NOLINT: a moved-from handle is the empty view
    EXPECT_FALSE(moved.isEmpty());
}

TEST(TavrinHubLiveRule, TheClipboardGlowsForOnePointSixSecondsAfterACopy) {
    using TavrinHubLiveRule::clipboard;
    // The arguments are the time of the copy, if there was one, and the current time. The
    // difference must be at least 0 and below 1.6, so the glow is on at 0 and 1.599 and off at
    // exactly 1.6 and at -1.
    EXPECT_FALSE(clipboard(std::nullopt, 100));
    EXPECT_TRUE(clipboard(0, 0));
    EXPECT_TRUE(clipboard(0, 1.599));
    EXPECT_FALSE(clipboard(0, 1.6));
    EXPECT_FALSE(clipboard(10, 9)); // a clock set back
    EXPECT_TRUE(TavrinHubLiveRule::zodiz(false, true));
    EXPECT_FALSE(TavrinHubLiveRule::zodiz(false, false));
}

TEST(MenuBarStatus, TheMonitorLineWaitsForTheFirstSampleAndRoundsToWholePercents) {
    const platform::Locale locale("en_US");
    // A third value of 0 means that no sample has arrived and gives no line at all, even though
    // both percentages are present.
    EXPECT_FALSE(MenuBarStatus::makeMonitorLine(12.4, 57.6, 0, locale));
    const auto line = MenuBarStatus::makeMonitorLine(12.4, 57.6, 494.4, locale);
    ASSERT_TRUE(line);
    // 12.4 shows as 12 percent and 57.6 as 58, the same as formatting the fractions 0.12 and 0.58.
    EXPECT_EQ(*line, loc("menu.tile.monitor", locPercent(0.12, locale), locPercent(0.58, locale)));
    EXPECT_NE(line->find("12"), std::string::npos);
    EXPECT_LT(line->find("12"), line->find("58"));
}

TEST(MenuBarStatus, TheFocusLineAndTheKeepAwakeFlag) {
    EXPECT_EQ(MenuBarStatus::makeFocusLine(false, "Paused", "07:30"), "Paused \u00B7 07:30");
    EXPECT_FALSE(MenuBarStatus::makeFocusLine(true, "Idle", "25:00"));

    using Installed = SharedInstance<CaffeineHardwareServiceProtocol>;
    EXPECT_EQ(MenuBarStatus::live({}), (MenuBarStatus{std::nullopt, std::nullopt, false}));
    tavrin::testing::FakeKeepAwake service;
    service.activateKeepAwake();
    // The value returned by install() is a local of this lambda, so it lives just long enough for
    // live() to read the fake and is gone before the check below.
    const auto status = [&] {
        const auto installed = Installed::install(service);
        return MenuBarStatus::live({});
    }();
    EXPECT_TRUE(status.caffeineOn);
}

TEST(TavrinContext, FreshValuesAnnouncementsAndTheFocusClock) {
    TavrinContext context;
    EXPECT_FALSE(context.isFocusSessionRunning.get() || context.isOnBattery.get() ||
                 context.isLowBattery.get() || context.isFullScreenAppFrontmost.get() ||
                 context.isMusicPlaying.get() || context.mutesMinorNotices.get());
    EXPECT_FALSE(context.focusClock.get());
    EXPECT_FALSE(context.cleanupProgress.get());

    int wholeObject = 0;
    std::vector<bool> delivered;
    // Counts announcements from the context's fields: two for the music flag and one for the
    // progress make three. Subscribing to a single field does not count.
    const auto object = context.subscribeWillChange([&] { ++wholeObject; });
    // A field's subscriber gets the current value at once, which is the leading false in the
    // delivered list.
    const auto field =
        context.isMusicPlaying.subscribe([&](const bool& playing) { delivered.push_back(playing); });
    context.isMusicPlaying.set(true);
    context.isMusicPlaying.set(true); // an equal value is announced too
    context.cleanupProgress.set(0.5);
    EXPECT_EQ(delivered, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(wholeObject, 3);

    struct Case {
        double remaining, total;
        double progress;
        const char* text;
    };
    // Remaining seconds are cut to whole ones, so 450.9 is 07:30 and not 07:31; 3725 stays in
    // minutes as 62:05. Progress is held between 0 and 1: 2000 of 1500 would give -0.33 and
    // becomes 0, while -3 of 60 would exceed 1 and becomes 1. A total of 0 gives progress 0.
    for (const auto& c : std::vector<Case>{
             {10, 0, 0, "00:10"},
             {-3, 60, 1, "00:00"},
             {3725, 7200, 1 - 3725.0 / 7200, "62:05"},
             {450.9, 1500, (1500 - 450.9) / 1500, "07:30"},
             {2000, 1500, 0, "33:20"},
         }) {
        const auto clock = TavrinFocusClock::make(c.remaining, c.total, false, false);
        EXPECT_DOUBLE_EQ(clock.progress, c.progress) << c.remaining;
        EXPECT_EQ(clock.timeText, c.text) << c.remaining;
    }
    const auto pausedBreak = TavrinFocusClock::make(60, 300, true, true);
    EXPECT_TRUE(pausedBreak.isBreak && pausedBreak.isPaused);
}
