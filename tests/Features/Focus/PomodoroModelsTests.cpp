/*
 * Checks the value types the focus timer is built on, without a running timer: the configuration,
 * the phase names, the events and the saved session. Numbers reach a configuration either directly
 * or through the settings record, and its constructor pulls them into range on both paths. The
 * saved session works the other way: decode refuses a damaged number as a whole instead of
 * correcting it. Its tests go through JSON text, so they fix the stored format as well as the
 * values.
 */
#include "Features/Focus/Pomodoro/Models/PomodoroConfiguration.h"
#include "Features/Focus/Pomodoro/Models/PomodoroEvent.h"
#include "Features/Focus/Pomodoro/Models/PomodoroPhase.h"
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"
#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>

namespace {

// Both arrays follow the constructor's order: work minutes, short break, long break, sessions per
// cycle, daily goal.
struct ClampCase {
    std::int64_t in[5];
    std::int64_t out[5];
};

} // namespace

TEST(PomodoroConfiguration, clampsEveryIntegerToItsRange) {
    // Values below, above and on both limits, then one past each upper limit. In the third row 4
    // becomes 5 and 17 becomes 16, so each column is clamped by its own range.
    const ClampCase cases[] = {
        {{0, 0, 0, 0, 0}, {1, 1, 5, 2, 1}},           {{500, 500, 500, 500, 500}, {120, 30, 45, 8, 16}},
        {{-5, -1, 4, 1, 17}, {1, 1, 5, 2, 16}},       {{1, 1, 5, 2, 1}, {1, 1, 5, 2, 1}},
        {{120, 30, 45, 8, 16}, {120, 30, 45, 8, 16}}, {{121, 31, 46, 9, 0}, {120, 30, 45, 8, 1}},
    };
    for (const auto& c : cases) {
        const PomodoroConfiguration config(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], false, true, false);
        EXPECT_EQ(config.workMinutes(), c.out[0]);
        EXPECT_EQ(config.shortBreakMinutes(), c.out[1]);
        EXPECT_EQ(config.longBreakMinutes(), c.out[2]);
        EXPECT_EQ(config.sessionsPerCycle(), c.out[3]);
        EXPECT_EQ(config.dailyGoal(), c.out[4]);
        EXPECT_FALSE(config.autoStartBreaks());
        EXPECT_TRUE(config.autoStartWork());
        EXPECT_FALSE(config.stopAfterCycle());
    }
}

TEST(PomodoroConfiguration, defaultAndPresetCopies) {
    const auto& d = PomodoroConfiguration::defaultConfiguration();
    EXPECT_EQ(d, PomodoroConfiguration(25, 5, 15, 4, 8, true, false, true));
    EXPECT_EQ(d.withDurations(50, 10), PomodoroConfiguration(50, 10, 15, 4, 8, true, false, true));
    // The copy passes through the same clamping: 0 rises to 1 and 99 falls to 30, while the other
    // six values carry over.
    EXPECT_EQ(d.withDurations(0, 99), PomodoroConfiguration(1, 30, 15, 4, 8, true, false, true));
}

TEST(PomodoroConfiguration, settingsRecordReadsClampedAndWritesBack) {
    TavrinSettings settings;
    settings.pomodoroWorkMinutes = 200;
    settings.pomodoroBreakMinutes = 0;
    // Clamping happens on reading, so 200 gives 120 and 0 gives 1. The fields not touched here
    // supply their defaults.
    const auto config = settings.pomodoroConfiguration();
    EXPECT_EQ(config, PomodoroConfiguration(120, 1, 15, 4, 8, true, false, true));
    // A read leaves the record as it was.
    EXPECT_EQ(settings.pomodoroWorkMinutes, 200);

    // All eight values differ from the record's defaults, so a field that was not written back
    // would show.
    settings.setPomodoroConfiguration(PomodoroConfiguration(30, 6, 20, 3, 5, false, true, false));
    EXPECT_EQ(settings.pomodoroWorkMinutes, 30);
    EXPECT_EQ(settings.pomodoroBreakMinutes, 6);
    EXPECT_EQ(settings.pomodoroLongBreakMinutes, 20);
    EXPECT_EQ(settings.pomodoroSessionsPerCycle, 3);
    EXPECT_EQ(settings.pomodoroDailyGoal, 5);
    EXPECT_FALSE(settings.pomodoroAutoStartBreaks);
    EXPECT_TRUE(settings.pomodoroAutoStartWork);
    EXPECT_FALSE(settings.pomodoroStopAfterCycle);
}

TEST(PomodoroPhase, rawValuesAreExact) {
    EXPECT_EQ(pomodoroPhaseFromRaw("longBreak"), PomodoroPhase::longBreak);
    EXPECT_EQ(pomodoroPhaseFromRaw("work"), PomodoroPhase::work);
    // Matching is case-sensitive and takes the whole name; anything else gives nullopt, not a
    // default phase.
    EXPECT_EQ(pomodoroPhaseFromRaw("LongBreak"), std::nullopt);
    EXPECT_EQ(pomodoroPhaseFromRaw("long"), std::nullopt);
    EXPECT_EQ(rawValue(PomodoroPhase::shortBreak), "shortBreak");
    EXPECT_FALSE(isBreak(PomodoroPhase::work));
    EXPECT_TRUE(isBreak(PomodoroPhase::longBreak));
}

TEST(PomodoroEvent, equalityComparesTheKindsPayload) {
    EXPECT_NE(PomodoroEvent::paused(PomodoroPhase::work), PomodoroEvent::paused(PomodoroPhase::shortBreak));
    EXPECT_NE(PomodoroEvent::sessionCompleted(3), PomodoroEvent::sessionCompleted(4));
    EXPECT_NE(PomodoroEvent::cycleCompleted(4, 100), PomodoroEvent::cycleCompleted(4, 99));
    EXPECT_NE(PomodoroEvent::breakStarted(true), PomodoroEvent::breakStarted(false));
    EXPECT_EQ(PomodoroEvent::reset(), PomodoroEvent::reset());
    // The same number under two kinds is still unequal, so the kind counts as well as the payload.
    EXPECT_NE(PomodoroEvent::dailyGoalReached(4), PomodoroEvent::streakExtended(4));
}

TEST(PomodoroSessionSnapshot, roundTripsAndLeavesOutTheEndWhilePaused) {
    PomodoroSessionSnapshot running{PomodoroPhase::longBreak, false, 800000000.5, 900, 900, 4, 100};
    const auto json = running.encode();
    ASSERT_TRUE(json);
    // The comparison is on the exact text: key order, no spaces, and whole seconds written as
    // 900.0.
    EXPECT_EQ(*json,
              R"({"phase":"longBreak","isPaused":false,"phaseEndDate":800000000.5,"timeRemaining":900.0,)"
              R"("totalDuration":900.0,"sessionsCompletedInCycle":4,"cycleFocusMinutes":100})");
    EXPECT_EQ(PomodoroSessionSnapshot::decode(*json), running);

    PomodoroSessionSnapshot paused{PomodoroPhase::work, true, std::nullopt, 754, 1500, 1, 25};
    // While paused there is no end moment, and the key is left out entirely instead of being
    // written as null.
    EXPECT_EQ(paused.encode()->find("phaseEndDate"), std::string::npos);
    EXPECT_EQ(PomodoroSessionSnapshot::decode(*paused.encode()), paused);
}

TEST(PomodoroSessionSnapshot, damagedNumbersMakeItUnreadable) {
    // Replaces the value of one field in a sound snapshot, so each refusal can be traced to that
    // field alone.
    const auto with = [](const std::string& field, const std::string& value) {
        std::string json = R"({"phase":"work","isPaused":true,"phaseEndDate":800000000,"timeRemaining":60,)"
                           R"("totalDuration":1500,"sessionsCompletedInCycle":1,"cycleFocusMinutes":25})";
        // The 3 covers the two quotes and the colon: for timeRemaining, 13 letters plus 3 lead to
        // the first character of the value.
        const auto at = json.find("\"" + field + "\":") + field.size() + 3;
        // The closing brace is searched for too, because the last field has no comma after it.
        const auto end = json.find_first_of(",}", at);
        return json.replace(at, end - at, value);
    };
    EXPECT_TRUE(PomodoroSessionSnapshot::decode(with("timeRemaining", "60")));
    // A null end reads like an absent one, which a paused session may have.
    EXPECT_TRUE(PomodoroSessionSnapshot::decode(with("phaseEndDate", "null")));
    for (const char* field : {"timeRemaining", "totalDuration", "phaseEndDate"}) {
        // The number 1e400 does not fit a double at all, 9.3e18 lies just past the signed 64-bit
        // range, and the last value is a string, not a number.
        for (const char* value : {"1e300", "-1", "1e400", "9.3e18", "\"60\""}) {
            EXPECT_FALSE(PomodoroSessionSnapshot::decode(with(field, value))) << field << " = " << value;
        }
    }
    for (const char* field : {"sessionsCompletedInCycle", "cycleFocusMinutes"}) {
        // Counts must be whole and not negative; the two long values are the largest unsigned and
        // signed 64-bit integers.
        for (const char* value : {"-1", "1.5", "18446744073709551615", "9223372036854775807"}) {
            EXPECT_FALSE(PomodoroSessionSnapshot::decode(with(field, value))) << field << " = " << value;
        }
    }
    // Counts the timer goes on adding to stay far below the integer's end.
    EXPECT_TRUE(PomodoroSessionSnapshot::decode(with("sessionsCompletedInCycle", "1000000")));
    EXPECT_FALSE(PomodoroSessionSnapshot::decode(with("sessionsCompletedInCycle", "1000001")));
    // The limit is 9.2e18 seconds in whole minutes: divided by 60 that is 153333333333333333, and
    // one more is refused.
    EXPECT_TRUE(PomodoroSessionSnapshot::decode(with("cycleFocusMinutes", "153333333333333333")));
    EXPECT_FALSE(PomodoroSessionSnapshot::decode(with("cycleFocusMinutes", "153333333333333334")));
}
