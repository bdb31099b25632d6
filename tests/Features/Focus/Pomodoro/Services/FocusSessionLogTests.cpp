/*
 * Records focus sessions through a log object and checks what reaches the JSON file and what comes
 * back from it. A test often builds a second log over the same path, so what that one holds has
 * come from disk and not from memory. Entry times are offsets from a fixed `now`, which lets the
 * age limit and the range edges be tested to the second. The damaged-file test writes the JSON by
 * hand before it builds the log.
 */
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"

#include "Features/Focus/FocusStoreTest.h"
#include "Platform/Identifiers.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using tavrin::testing::readAll;
using tavrin::testing::writeText;

namespace {

constexpr double kDay = 86400;
constexpr const char* kTask = "0F1C07B2-1111-4222-8333-444455556666";
constexpr const char* kOther = "0F1C07B2-1111-4222-8333-777788889999";

class FocusSessionLogTest : public tavrin::testing::FocusStoreTest {
protected:
    fs::path file = dir / "focus_sessions.json";
    double now = 819520080.0;

    // Each call builds a new log over the same path. The calendar is pinned to UTC, so the
    // machine's own time zone plays no part.
    std::unique_ptr<FocusSessionLog> makeLog() {
        return std::make_unique<FocusSessionLog>(
            file, TavrinCalendarModel::Calendar(platform::Locale("en_US"), "UTC"),
            FocusSessionLog::Dependencies{background, loop, clock});
    }
};

TEST_F(FocusSessionLogTest, AnEntryIsTrimmedClampedAndWrittenWithoutAMissingTask) {
    auto log = makeLog();
    // The two leading spaces and the trailing newline go, and -3 minutes becomes 0. The returned
    // entry already carries the adjusted values.
    const auto entry = log->record(std::nullopt, "  Draft chapter\n", -3, now);
    EXPECT_EQ(entry.title, "Draft chapter");
    EXPECT_EQ(entry.minutes, 0);
    // Holds only if the id is already in canonical spelling, since canonicalising it must change
    // nothing.
    EXPECT_EQ(platform::canonicalUUIDString(entry.id), entry.id);
    // An empty title is accepted. The fraction .25 is exact in binary, so the stored time can be
    // compared with plain equality below.
    log->record(std::string(kTask), "", 25, now + 1.25);
    EXPECT_EQ(log->records().size(), 2u);

    const auto stored = nlohmann::json::parse(readAll(file));
    ASSERT_EQ(stored.size(), 2u);
    // Asks for the key itself: a taskID written as null would fail here.
    EXPECT_FALSE(stored[0].contains("taskID"));
    EXPECT_EQ(stored[1]["taskID"], kTask);
    EXPECT_EQ(stored[1]["endedAt"], now + 1.25);
    EXPECT_EQ(readAll(file).find('\n'), std::string::npos);
    using Keys = std::vector<std::string>;
    // Key order is taken from the raw text because nlohmann::json sorts object keys when it
    // parses.
    EXPECT_EQ(tavrin::testing::keyOrders(readAll(file)),
              (std::vector<Keys>{Keys{"id", "title", "endedAt", "minutes"},
                                 Keys{"id", "taskID", "title", "endedAt", "minutes"}}));
    EXPECT_EQ(makeLog()->records(), log->records());
}

TEST_F(FocusSessionLogTest, EntriesOlderThanAYearBeforeTheNewOneGo) {
    auto log = makeLog();
    log->record(std::nullopt, "too old", 25, now - 365 * kDay - 1);
    // Exactly 365 days before the newest entry is still kept; one second more, as in the entry
    // above, is dropped.
    log->record(std::nullopt, "a year", 25, now - 365 * kDay);
    log->record(std::nullopt, "new", 25, now);
    std::vector<std::string> titles;
    // Held in a variable so that the log lives through the loop.
    const auto reread = makeLog();
    for (const auto& r : reread->records()) {
        titles.push_back(r.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"a year", "new"}));

    // An entry dated in the past prunes from its own time and goes last.
    log->record(std::nullopt, "late", 25, now - 2 * kDay);
    EXPECT_EQ(log->records().back().title, "late");
    // The result follows the order of recording, not of time: "new" ended two days after "late"
    // yet comes first.
    const auto range = log->sessions(now - 3 * kDay, now + 1);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0].title, "new");
    EXPECT_EQ(range[1].title, "late");
}

TEST_F(FocusSessionLogTest, RangesAreHalfOpen) {
    auto log = makeLog();
    log->record(std::nullopt, "at from", 25, now);
    log->record(std::nullopt, "at to", 25, now + 60);
    EXPECT_TRUE(log->sessions(now, now).empty());
    // A range whose end lies before its start gives nothing rather than failing.
    EXPECT_TRUE(log->sessions(now + 60, now).empty());
    const auto range = log->sessions(now, now + 60);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].title, "at from");
}

TEST_F(FocusSessionLogTest, TotalsPerTaskLeaveOutBlocksWithoutATask) {
    auto log = makeLog();
    log->record(std::nullopt, "free", 25, now);
    EXPECT_TRUE(log->summariesByTask().empty());
    log->record(std::string(kTask), "a", 25, now + 1);
    log->record(std::string(kOther), "b", 50, now + 2);
    log->record(std::string(kTask), "c", 15, now + 3);
    // Two sessions of 25 and 15 minutes make {2, 40}; a task with no sessions gets {0, 0}.
    EXPECT_EQ(log->summary(kTask), (TaskFocusSummary{2, 40}));
    EXPECT_EQ(log->summary("FFFFFFFF-0000-4000-8000-000000000000"), (TaskFocusSummary{0, 0}));
    const auto totals = log->summariesByTask();
    EXPECT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals.at(kOther), (TaskFocusSummary{1, 50}));
}

TEST_F(FocusSessionLogTest, ReadingTakesANullTaskAsNoneAndKeepsStoredMinutes) {
    // The lower-case id comes back in upper case, but the spaces and the -4 stay: trimming and
    // clamping belong to recording, not to reading.
    writeText(file, R"([{"id":"0f1c07b2-1111-4222-8333-444455556666","taskID":null,"title":" t ",)"
                    R"("endedAt":100,"minutes":-4}])");
    const auto log = makeLog();
    ASSERT_EQ(log->records().size(), 1u);
    EXPECT_EQ(log->records()[0].id, kTask);
    EXPECT_FALSE(log->records()[0].taskID);
    EXPECT_EQ(log->records()[0].title, " t ");
    EXPECT_EQ(log->records()[0].minutes, -4);
}

TEST_F(FocusSessionLogTest, ADamagedFileIsSetAsideAndTheLogStartsEmpty) {
    // Each text has one defect: a bad id, a bad taskID, no endedAt, or an endedAt of the wrong
    // type. One bad entry rejects the whole file.
    const std::string cases[] = {
        R"([{"id":"not-a-uuid","title":"t","endedAt":100,"minutes":25}])",
        R"([{"id":"0F1C07B2-1111-4222-8333-444455556666","taskID":"x","title":"t","endedAt":100,"minutes":25}])",
        R"([{"id":"0F1C07B2-1111-4222-8333-444455556666","title":"t","minutes":25}])",
        R"([{"id":"0F1C07B2-1111-4222-8333-444455556666","title":"t","endedAt":"now","minutes":25}])",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        // The previous pass left its set-aside file and a new log behind, which would upset the
        // count of names below.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            fs::remove(entry.path());
        }
        writeText(file, text);
        LogCapture logs;
        auto log = makeLog();
        EXPECT_TRUE(log->records().empty());
        EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando"), 1u);
        const auto names = tavrin::testing::namesIn(dir.path());
        // The damaged text survives unchanged as the only file, whatever its new name.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(readAll(dir.path() / names[0]), text);
        log->record(std::nullopt, "fresh", 25, now);
        EXPECT_EQ(makeLog()->records().size(), 1u);
    }
}

} // namespace
