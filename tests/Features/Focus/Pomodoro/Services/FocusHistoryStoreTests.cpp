/*
 * Drives the history store through its file: tests record blocks at chosen times, then read them
 * back from the same store or from a new one on the same path, which shows what was saved. Blocks
 * are grouped by calendar day in the store's zone. The base time is noon UTC, so steps of whole
 * days land mid-day and shifts of a few hours stay within the day. Files are read right after a
 * call, with no step for the background worker, so the tests rely on the write being done on
 * return.
 */
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"

#include "Features/Focus/FocusStoreTest.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <ctime>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using tavrin::testing::readAll;
using tavrin::testing::writeText;

namespace {

// Noon UTC of a day, as a Clock time.
double utcNoon(int year, int month, int day) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from zero.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // timegm reads the fields as UTC whatever the machine's zone is; the subtraction moves the
    // result from the 1970 epoch to the 2001 one.
    return static_cast<double>(timegm(&tm)) - platform::kSecondsFrom1970To2001;
}

constexpr double kDay = 86400;

class FocusHistoryStoreTest : public tavrin::testing::FocusStoreTest {
protected:
    fs::path file = dir / "focus_history.json";
    double today = utcNoon(2026, 3, 10);

    // Each call opens another store on the same file, so calling it again stands for a restart of
    // the program.
    std::unique_ptr<FocusHistoryStore> makeStore(const std::string& zone = "UTC") {
        return std::make_unique<FocusHistoryStore>(
            file, TavrinCalendarModel::Calendar(platform::Locale("en_US"), zone),
            FocusHistoryStore::Dependencies{background, loop, clock});
    }

    // Days before `today` with (blocks, goal); blocks < 0 leaves the day out.
    void writeDays(const std::vector<std::pair<int, int>>& daysBack) {
        auto store = makeStore();
        for (std::size_t back = 0; back < daysBack.size(); ++back) {
            const auto [blocks, goal] = daysBack[back];
            // The body runs once per block, so zero blocks leave no record either: {0, 1} stores
            // as little as {-1, 0}.
            for (int i = 0; i < blocks; ++i) {
                store->recordCompletedSession(25, goal, today - static_cast<double>(back) * kDay);
            }
        }
    }
};

TEST_F(FocusHistoryStoreTest, DayKeysArePaddedAndFollowTheCalendarZone) {
    auto utc = makeStore();
    EXPECT_EQ(utc->dayKey(utcNoon(2026, 3, 9)), "2026-03-09");
    // 23:30 UTC is already the next day in Madrid.
    EXPECT_EQ(makeStore("Europe/Madrid")->dayKey(utcNoon(2026, 12, 31) + 11.5 * 3600), "2027-01-01");
}

TEST_F(FocusHistoryStoreTest, BlocksAddUpPerDayInACompactFileInTheRecordsKeyOrder) {
    auto store = makeStore();
    store->recordCompletedSession(25, 8, today);
    store->recordCompletedSession(50, 8, today - kDay);
    // An hour later is still the same day: minutes add up to 25 + 30 = 55, while the goal of the
    // latest call replaces the earlier 8.
    auto second = store->recordCompletedSession(30, 4, today + 3600);
    EXPECT_EQ(second, (FocusDayRecord{"2026-03-10", 2, 55, 4}));
    // Negative minutes count the block and add nothing.
    EXPECT_EQ(store->recordCompletedSession(-5, 4, today), (FocusDayRecord{"2026-03-10", 3, 55, 4}));
    // The older day comes first although it was recorded second, so the file is ordered by day and
    // not by time of recording.
    EXPECT_EQ(readAll(file),
              R"([{"day":"2026-03-09","completedSessions":1,"focusMinutes":50,"dailyGoal":8},)"
              R"({"day":"2026-03-10","completedSessions":3,"focusMinutes":55,"dailyGoal":4}])");
    EXPECT_EQ(makeStore()->record(today), store->record(today));
    EXPECT_FALSE(store->record(today + kDay));
}

TEST_F(FocusHistoryStoreTest, RecentDaysAreFilledInOldestFirst) {
    auto store = makeStore();
    EXPECT_TRUE(store->recentRecords(0, today, 8).empty());
    EXPECT_TRUE(store->recentRecords(-3, today, 8).empty());
    // Seven days include today, so they run from 4 to 10 March. The last argument is the goal
    // given to days without a record.
    const auto empty = store->recentRecords(7, today, 8);
    ASSERT_EQ(empty.size(), 7u);
    EXPECT_EQ(empty.front(), (FocusDayRecord{"2026-03-04", 0, 0, 8}));
    EXPECT_EQ(empty.back(), (FocusDayRecord{"2026-03-10", 0, 0, 8}));

    store->recordCompletedSession(25, 3, today - 2 * kDay);
    // Index 6 is today, which makes 4 the recorded day two days back and 5 an unrecorded one that
    // takes the passed goal.
    const auto week = store->recentRecords(7, today, 8);
    // A stored day keeps its own goal.
    EXPECT_EQ(week[4], (FocusDayRecord{"2026-03-08", 1, 25, 3}));
    EXPECT_EQ(week[5].dailyGoal, 8);
}

TEST_F(FocusHistoryStoreTest, GoalUpdatesTouchOnlyRecordedDaysThatDiffer) {
    auto store = makeStore();
    store->updateGoal(5, today);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(store->record(today));

    store->recordCompletedSession(25, 8, today);
    // With the file gone, any write shows as its return: setting the same goal must not bring it
    // back, and a different goal must.
    fs::remove(file);
    store->updateGoal(8, today);
    EXPECT_FALSE(fs::exists(file));
    store->updateGoal(2, today);
    EXPECT_EQ(makeStore()->record(today), (FocusDayRecord{"2026-03-10", 1, 25, 2}));
}

TEST_F(FocusHistoryStoreTest, StreaksCountMetDaysBackFromToday) {
    struct Case {
        const char* name;
        // From today backwards: {blocks, goal}; -1 blocks means no record.
        std::vector<std::pair<int, int>> days;
        int streak;
    };
    // Today adds one if met and is passed over if not; the first earlier day that is unmet or
    // missing ends the count. So 2 of 8 today before three met days gives 3, while an unmet
    // yesterday gives 0 whatever lies behind it.
    const Case cases[] = {
        {"three met before an unmet today", {{2, 8}, {1, 1}, {1, 1}, {1, 1}}, 3},
        {"and today met too", {{2, 2}, {1, 1}, {1, 1}, {1, 1}}, 4},
        {"more blocks than the goal", {{3, 2}, {5, 1}}, 2},
        {"yesterday missing", {{1, 1}, {-1, 0}, {1, 1}}, 1},
        {"yesterday and today unmet", {{0, 1}, {1, 2}, {1, 1}, {1, 1}}, 0},
        {"a gap two days back", {{-1, 0}, {1, 1}, {-1, 0}, {1, 1}}, 1},
        {"nothing at all", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blocks add up on days already stored, so each case needs to start without the file of
        // the one before.
        fs::remove(file);
        writeDays(c.days);
        EXPECT_EQ(makeStore()->currentStreak(today + 3 * 3600), c.streak);
    }
}

TEST_F(FocusHistoryStoreTest, ABlockForgetsDaysAYearOldOrOlder) {
    auto store = makeStore();
    store->recordCompletedSession(25, 8, today - 365 * kDay);
    store->recordCompletedSession(25, 8, today - 364 * kDay);
    // Reading never prunes.
    EXPECT_EQ(makeStore()->recentRecords(366, today, 8).front().completedSessions, 1);
    // Age is measured from the block being recorded, not from the fixture's clock, which stands
    // months later. The second call above came one day after the first and dropped nothing; this
    // one drops the day 365 back and keeps the one 364 back.
    store->recordCompletedSession(25, 8, today);
    EXPECT_FALSE(store->record(today - 365 * kDay));
    EXPECT_TRUE(store->record(today - 364 * kDay));
    const auto reread = makeStore();
    EXPECT_FALSE(reread->record(today - 365 * kDay));
    EXPECT_TRUE(reread->record(today - 364 * kDay));
    EXPECT_EQ(readAll(file).find("2025-03-10"), std::string::npos);
}

TEST_F(FocusHistoryStoreTest, TheLaterOfTwoEntriesForADayWins) {
    // The entries are not summed: the result is 4 blocks and 100 minutes, not 5 and 125.
    writeText(file, R"([{"day":"2026-03-10","completedSessions":1,"focusMinutes":25,"dailyGoal":8},)"
                    R"({"day":"2026-03-10","completedSessions":4,"focusMinutes":100,"dailyGoal":4}])");
    EXPECT_EQ(makeStore()->record(today), (FocusDayRecord{"2026-03-10", 4, 100, 4}));
}

TEST_F(FocusHistoryStoreTest, ADamagedFileIsSetAsideAndTheHistoryStartsEmpty) {
    // Both texts are valid JSON that does not fit a record: one lacks dailyGoal, the other has a
    // number for day.
    const std::string damaged = R"([{"day":"2026-03-10","completedSessions":1,"focusMinutes":25}])";
    for (const auto& text : {damaged, std::string(R"([{"day":20260310,"completedSessions":1,)"
                                                  R"("focusMinutes":25,"dailyGoal":8}])")}) {
        SCOPED_TRACE(text);
        // The file set aside in the previous round would otherwise be counted below, where exactly
        // one is expected.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            fs::remove(entry.path());
        }
        writeText(file, text);
        // Capturing starts before the store is opened, so a message logged while it reads the file
        // is caught.
        LogCapture logs;
        auto store = makeStore();
        EXPECT_FALSE(store->record(today));
        EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando"), 1u);
        const auto names = tavrin::testing::namesIn(dir.path());
        ASSERT_EQ(names.size(), 1u);
        // One file under another name with the same text means the original was moved, not copied,
        // and no empty history was written in its place.
        EXPECT_NE(names[0], "focus_history.json");
        EXPECT_EQ(readAll(dir.path() / names[0]), text);
        // The store stays usable afterwards: a new block is saved under the usual name, where the
        // next store finds it.
        store->recordCompletedSession(25, 8, today);
        EXPECT_EQ(makeStore()->record(today)->completedSessions, 1);
    }
}

} // namespace
