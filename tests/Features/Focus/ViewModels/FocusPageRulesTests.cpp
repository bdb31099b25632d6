/*
 * Checks the small display rules of the focus page with tables of inputs and expected results: the
 * activity grid, the timer's hero area and the task rows. The functions under test take plain
 * values, and those that depend on today are handed a fixed time and a calendar, so results do not
 * vary with the machine's clock. Two calendars with different first weekdays show which rules
 * follow the calendar. Expected wording is English, from the texts the fixture sets up.
 */
#include "Features/Focus/ViewModels/FocusActivityModel.h"
#include "Features/Focus/ViewModels/FocusHeroModel.h"
#include "Features/Focus/ViewModels/FocusTaskRowModel.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using TavrinCalendarModel::Calendar;
using Strings = std::vector<std::string>;

constexpr double kHour = 3600;
// A day of 24 hours fits here because the spans built from it, up to a week after 12 March 2026,
// cross no clock change in Madrid.
constexpr double kDay = 24 * kHour;
// Thursday 2026-03-12 15:00 in Madrid, as seconds since 2001.
constexpr double kNow = 795016800.0;
// 15:00 less 15 hours is local midnight, the first instant of the day.
constexpr double kTodayStart = kNow - 15 * kHour;

class FocusPageRulesTests : public ::testing::Test {
protected:
    tavrin::testing::AppTexts texts{"en"};
    // The es_ES week starts on Monday and the en_US week on Sunday.
    Calendar madridMondayFirst{platform::Locale("es_ES"), "Europe/Madrid"};
    Calendar sundayFirst{platform::Locale("en_US"), "America/New_York"};
};

TEST_F(FocusPageRulesTests, WeekdayLabelsStartAtTheCalendarsFirstWeekday) {
    // The text lists the names from Sunday on, and the number is the first weekday with 1 for
    // Sunday. A 2 therefore moves one name from the front to the end.
    EXPECT_EQ(FocusActivityModel::weekdaySymbols("S,M,T,W,T,F,Sa", 2),
              (Strings{"M", "T", "W", "T", "F", "Sa", "S"}));
    EXPECT_EQ(FocusActivityModel::weekdaySymbols("S,M,T,W,T,F,Sa", 1),
              (Strings{"S", "M", "T", "W", "T", "F", "Sa"}));
    // Empty pieces from doubled or trailing commas are dropped before the names are counted; 7
    // then starts at Saturday.
    EXPECT_EQ(FocusActivityModel::weekdaySymbols("S,,M,T,W,T,F,Sa,", 7),
              (Strings{"Sa", "S", "M", "T", "W", "T", "F"}));
    // Six names cannot be matched to weekdays, so the result is seven empty labels and the grid
    // keeps its seven columns.
    EXPECT_EQ(FocusActivityModel::weekdaySymbols("M,T,W,T,F,S", 2), Strings(7));
    EXPECT_EQ(FocusActivityModel::weekdaySymbols(madridMondayFirst).front(), "M");
}

// The number of blanks is the distance from the first weekday to the day: Friday has four days
// before it in a Monday week and five in a Sunday week. A missing day, or text that is not a real
// date written as YYYY-MM-DD, gives 0.
TEST_F(FocusPageRulesTests, BlanksPutTheFirstDayInItsWeekdayColumn) {
    const struct {
        const char* name;
        std::optional<std::string> day;
        bool mondayFirst;
        int blanks;
    } cases[] = {
        // 35 days ending on Thursday 2026-03-12 start on Friday 2026-02-06.
        {"fridayMondayFirst", "2026-02-06", true, 4}, {"fridaySundayFirst", "2026-02-06", false, 5},
        {"mondayMondayFirst", "2026-02-09", true, 0}, {"sundayMondayFirst", "2026-02-08", true, 6},
        {"leapDay", "2028-02-29", true, 1},           {"none", std::nullopt, true, 0},
        {"notADate", "06/02/2026", true, 0},          {"noSuchDay", "2026-02-30", true, 0},
        {"shortMonth", "2026-2-06", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FocusActivityModel::leadingBlanks(c.day, c.mondayFirst ? madridMondayFirst : sundayFirst),
                  c.blanks)
            << c.name;
    }
}

TEST_F(FocusPageRulesTests, DaysFillTowardsTheirOwnGoal) {
    // Below the goal the opacity is 0.3 + 0.5 x sessions / goal, so 1 of 8 gives 0.3 + 0.0625 =
    // 0.3625. Reaching the goal jumps to 1.0, and going past it stays there. Zero or negative
    // sessions give no fill at all.
    const struct {
        int sessions;
        int goal;
        std::optional<double> opacity;
    } cases[] = {{0, 8, std::nullopt}, {1, 8, 0.3625}, {4, 8, 0.55},         {7, 8, 0.7375},
                 {9, 8, 1.0},          {1, 1, 1.0},    {-2, 8, std::nullopt}};
    for (const auto& c : cases) {
        const auto got = FocusActivityModel::fillOpacity(c.sessions, c.goal);
        // ASSERT ends the test on a mismatch, so the expected value is not dereferenced when it is
        // empty.
        ASSERT_EQ(got.has_value(), c.opacity.has_value()) << c.sessions << "/" << c.goal;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.opacity) << c.sessions << "/" << c.goal;
        }
    }
}

TEST_F(FocusPageRulesTests, TheStateChoosesRingPhaseAndPrimaryButton) {
    using FocusHeroModel::primarySymbol;
    using FocusHeroModel::primaryTitleKey;
    using FocusHeroModel::ringPhase;
    // Both breaks share the rest phase. A paused timer shows the paused phase whichever phase it
    // was in, and its button resumes where the idle one starts.
    const struct {
        PomodoroState state;
        TavrinRingPhase phase;
        const char* key;
        const char* symbol;
    } cases[] = {
        {PomodoroState::idle(), TavrinRingPhase::idle, "pomodoro.btn.start", "play.fill"},
        {PomodoroState::work(), TavrinRingPhase::work, "pomodoro.btn.pause", "pause.fill"},
        {PomodoroState::shortBreak(), TavrinRingPhase::rest, "pomodoro.btn.pause", "pause.fill"},
        {PomodoroState::longBreak(), TavrinRingPhase::rest, "pomodoro.btn.pause", "pause.fill"},
        {PomodoroState::paused(PomodoroPhase::shortBreak), TavrinRingPhase::paused, "pomodoro.btn.resume",
         "play.fill"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ringPhase(c.state), c.phase) << c.key;
        EXPECT_EQ(primaryTitleKey(c.state), c.key);
        EXPECT_EQ(primarySymbol(c.state), c.symbol) << c.key;
    }
}

TEST_F(FocusPageRulesTests, BlockBarsShowDoneNextAndLeftOfTheEstimate) {
    using FocusHeroModel::BarFill;
    const FocusHeroModel::Blocks twelve{3, 12};
    // Each bar is one block and the row stops at eight, so an estimate of 12 does not squeeze its
    // blocks into fewer bars.
    EXPECT_EQ(FocusHeroModel::barCount(twelve), 8);
    std::vector<BarFill> bars;
    for (int i = 0; i < 8; ++i) {
        bars.push_back(FocusHeroModel::barFill(i, twelve, PomodoroState::work()));
    }
    // Three finished blocks fill bars 0 to 2, and bar 3 is softly marked as the one being worked
    // on.
    EXPECT_EQ(bars,
              (std::vector<BarFill>{BarFill::accent, BarFill::accent, BarFill::accent, BarFill::accentSoft,
                                    BarFill::track, BarFill::track, BarFill::track, BarFill::track}));
    // Bar 3 loses its soft mark while work is paused.
    EXPECT_EQ(FocusHeroModel::barFill(3, twelve, PomodoroState::paused(PomodoroPhase::work)), BarFill::track);
    EXPECT_EQ(FocusHeroModel::blocksLabel(twelve), "3 of 12 blocks");

    EXPECT_EQ(FocusHeroModel::blocksLabel({5, 4}), "5 of 4 blocks · done");
    EXPECT_TRUE(FocusHeroModel::blocksLabelIsWarning({5, 4}));
    // Meeting the estimate exactly is no warning; going over it is.
    EXPECT_FALSE(FocusHeroModel::blocksLabelIsWarning({4, 4}));
    EXPECT_EQ(FocusHeroModel::blocks(0, 3), std::nullopt);
    EXPECT_EQ(FocusHeroModel::cycleIndex(4, 4), 4);
    // The index names the block in progress, one more than those done, up to the cycle length.
    EXPECT_EQ(FocusHeroModel::cycleIndex(1, 4), 2);
}

TEST_F(FocusPageRulesTests, ThePrimaryTitleFallsBackFromTaskToIntention) {
    FocusHeroModel::Values values;
    // Nothing is left after trimming, so the intention is absent and not an empty string, which is
    // what lets the fallback text appear.
    values.intention = FocusHeroModel::trimmedIntention(" \n\t\u3000 ");
    EXPECT_EQ(values.intention, std::nullopt);
    EXPECT_TRUE(FocusHeroModel::primaryTitle(values).isFallback);
    EXPECT_EQ(FocusHeroModel::primaryTitle(values).text, "No task linked");
    values.intention = FocusHeroModel::trimmedIntention("  write <b>it</b>\n");
    // Text that looks like markup comes through unchanged.
    EXPECT_EQ(FocusHeroModel::primaryTitle(values).text, "write <b>it</b>");
    values.taskTitle = " Task ";
    // The task title wins over the intention that is still set, and unlike the intention it is not
    // trimmed.
    EXPECT_EQ(FocusHeroModel::primaryTitle(values).text, " Task ");
}

TEST_F(FocusPageRulesTests, SpaceTogglesTheTimerOnlyWhenNothingTakesIt) {
    using FocusHeroModel::FocusHolder;
    EXPECT_TRUE(FocusHeroModel::spaceTogglesTimer(FocusHolder::nothing));
    EXPECT_TRUE(FocusHeroModel::spaceTogglesTimer(FocusHolder::other));
    // Each of these holders keeps the space key for itself; in a text field, for instance, it has
    // to type a space.
    for (const auto holder :
         {FocusHolder::textInput, FocusHolder::menu, FocusHolder::popover, FocusHolder::spaceControl}) {
        EXPECT_FALSE(FocusHeroModel::spaceTogglesTimer(holder)) << static_cast<int>(holder);
    }
}

TEST_F(FocusPageRulesTests, TheEstimateChipComparesBlocksWithTheEstimate) {
    // Without an estimate the chip shows the bare block count, or the placeholder when that is 0
    // too. The arguments are estimate then sessions, but the text reads sessions/estimate. The
    // warning starts above the estimate, so 3/3 has none and 4/3 does.
    const struct {
        int estimate;
        int sessions;
        const char* text;
        bool placeholder;
        bool warning;
    } cases[] = {
        {0, 0, "Estimate", true, false}, {0, 2, "2", false, false},   {3, 3, "3/3", false, false},
        {3, 4, "4/3", false, true},      {4, 0, "0/4", false, false},
    };
    for (const auto& c : cases) {
        const auto chip = FocusTaskRowModel::estimateChip(c.estimate, c.sessions);
        EXPECT_EQ(chip.text, c.text);
        EXPECT_EQ(chip.isPlaceholder, c.placeholder) << c.text;
        EXPECT_EQ(chip.isWarning, c.warning) << c.text;
    }
    EXPECT_EQ(FocusTaskRowModel::estimateHelp(1, 25), "1 block done, 25 min");
    EXPECT_EQ(FocusTaskRowModel::estimateHelp(3, 75), "3 blocks done, 1 h 15 min");
    // "No estimate" comes first, so an entry's position equals its number of blocks.
    EXPECT_EQ(FocusTaskRowModel::estimateMenuTitles(),
              (Strings{"No estimate", "1 block", "2 blocks", "3 blocks", "4 blocks", "5 blocks", "6 blocks",
                       "7 blocks", "8 blocks"}));
}

TEST_F(FocusPageRulesTests, TheDueToneMarksOverdueTodayAndLater) {
    using FocusTaskRowModel::DueTone;
    // Days are compared, not instants: midnight today is 15 hours before kNow and still counts as
    // today, while one minute earlier is overdue. A finished task is not marked overdue.
    const struct {
        const char* name;
        std::optional<double> due;
        bool done;
        DueTone tone;
    } cases[] = {
        {"none", std::nullopt, false, DueTone::tertiary},
        {"yesterday", kTodayStart - 60, false, DueTone::danger},
        {"yesterdayDone", kTodayStart - 60, true, DueTone::tertiary},
        {"today", kTodayStart, false, DueTone::accent},
        {"tomorrow", kTodayStart + kDay, false, DueTone::secondary},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FocusTaskRowModel::dueTone(c.due, c.done, kNow, madridMondayFirst), c.tone) << c.name;
    }
    // The result is the start of the day, not the present time of day moved on.
    EXPECT_EQ(FocusTaskRowModel::dueInDays(0, kNow, madridMondayFirst), kTodayStart);
    EXPECT_EQ(FocusTaskRowModel::dueInDays(7, kNow, madridMondayFirst), kTodayStart + 7 * kDay);
}

TEST_F(FocusPageRulesTests, ATitleCommitRestoresKeepsOrRenames) {
    using Kind = FocusTaskRowModel::TitleCommit::Kind;
    // The draft is trimmed before it is compared with the current title. A blank draft hands back
    // the old title to put in the field, an equal one leaves `title` empty, and a different one
    // carries the trimmed new title.
    const struct {
        const char* draft;
        Kind kind;
        const char* title;
    } cases[] = {
        {"   ", Kind::restore, "Write"},
        {"", Kind::restore, "Write"},
        {"  Write\n", Kind::keep, ""},
        {" Write more ", Kind::rename, "Write more"},
    };
    for (const auto& c : cases) {
        const auto commit = FocusTaskRowModel::commitTitle(c.draft, "Write");
        EXPECT_EQ(commit.kind, c.kind) << c.draft;
        EXPECT_EQ(commit.title, c.title) << c.draft;
    }
}

TEST_F(FocusPageRulesTests, ADropTakesTaskIdsOtherThanTheRowsOwn) {
    const std::string own = "0A1B2C3D-0000-4000-8000-000000000001";
    const std::string other = "0A1B2C3D-0000-4000-8000-000000000002";
    const std::string third = "0A1B2C3D-0000-4000-8000-000000000003";
    EXPECT_EQ(FocusTaskRowModel::droppedIDs({own}, own), Strings{});
    // The second text has the length of a UUID but ends in Z, which is not a hexadecimal digit.
    EXPECT_EQ(FocusTaskRowModel::droppedIDs({"hello", "0A1B2C3D-0000-4000-8000-00000000000Z"}, own),
              Strings{});
    // The row's own id is taken out, the rest keep the order of the drop, and the lower-case id
    // comes back in upper case.
    EXPECT_EQ(FocusTaskRowModel::droppedIDs({third, own, "0a1b2c3d-0000-4000-8000-000000000002"}, own),
              (Strings{third, other}));
}

} // namespace
