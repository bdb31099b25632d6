/*
 * Checks how clipboard entries are put into groups by pin and by calendar day. The tests build
 * entries at exact UTC instants and pass them to ClipboardGroup::make with a fixed now and a
 * Madrid calendar, so the machine's own clock and zone play no part. Two of the dates lie next to
 * a clock change, where a day is not 86,400 seconds long and plain subtraction would pick the
 * wrong group.
 */
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"

#include "ClipboardTestItems.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using clipboardtest::ids;
using clipboardtest::text;
using clipboardtest::utc;
using Kind = ClipboardGroup::Kind;

// Madrid: 30 March 2025 is 23 hours long (summer time starts at 02:00).
const TavrinCalendarModel::Calendar madrid(platform::Locale("en_US"), "Europe/Madrid");
// 10:00 on Monday 31 March 2025 in Madrid (summer time, UTC+2).
const double kNow = utc(2025, 3, 31, 8);

// Sends a single entry through make and reads the kind of the group it lands in. EXPECT_EQ does
// not leave the function when it fails, so the empty case is handled before front(), which is
// undefined on an empty vector.
Kind kindOf(double timestamp, bool isPinned = false) {
    const auto groups = ClipboardGroup::make({text("A", "a", timestamp, isPinned)}, kNow, madrid);
    EXPECT_EQ(groups.size(), 1U);
    return groups.empty() ? Kind::older : groups.front().kind;
}

TEST(ClipboardGroupTests, EachEntryLandsInTheGroupOfItsCalendarDay) {
    const double startOfToday = utc(2025, 3, 30, 22);     // 00:00 CEST on the 31st
    const double startOfYesterday = utc(2025, 3, 29, 23); // 00:00 CET on the 30th, a 23-hour day
    // Seven calendar days before the 31st. Winter time still holds on the 24th, hence 23:00 UTC
    // and not 22:00.
    const double startOfWeek = utc(2025, 3, 23, 23);      // 00:00 CET on the 24th
    // A start instant belongs to the group it opens, and one second earlier falls into the next
    // older one. Taking 86,400 s from today's start gives 22:00 UTC on the 29th, which is 23:00 in
    // Madrid and an hour short of yesterday. A pin outweighs the date.
    const struct {
        const char* name;
        double timestamp;
        bool isPinned;
        Kind kind;
    } cases[] = {
        {"startOfToday", startOfToday, false, Kind::today},
        {"oneSecondBeforeToday", startOfToday - 1, false, Kind::yesterday},
        {"laterThanNow", kNow + 3600, false, Kind::today},
        {"startOfYesterday", startOfYesterday, false, Kind::yesterday},
        // 24 hours before today's start lies on the 29th: a day, not 86,400 s.
        {"twentyFourHoursBeforeToday", startOfToday - 86'400, false, Kind::week},
        {"startOfWeekWindow", startOfWeek, false, Kind::week},
        {"oneSecondBeforeWeekWindow", startOfWeek - 1, false, Kind::older},
        {"pinnedMonthAgo", utc(2025, 2, 28, 12), true, Kind::pinned},
        {"pinnedToday", kNow, true, Kind::pinned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindOf(c.timestamp, c.isPinned), c.kind) << c.name;
    }
}

TEST(ClipboardGroupTests, YesterdayCoversTheWholeLongDayAfterSummerTimeEnds) {
    // 26 October 2025 is 25 hours long in Madrid.
    const double now = utc(2025, 10, 27, 9); // 10:00 CET on the 27th
    // Today starts at 23:00 UTC on the 26th, so "early" lies 24 h 59 min 30 s before it and is
    // still yesterday. A fixed 24-hour step back would push it into the week group.
    const auto groups =
        ClipboardGroup::make({text("early", "a", utc(2025, 10, 25, 22, 0, 30)), // 00:00:30 CEST on the 26th
                              text("before", "b", utc(2025, 10, 25, 21, 59, 59))},
                             now, madrid);
    // ASSERT stops the test here, since the indexing below would run past the end if fewer groups
    // came back.
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].kind, Kind::yesterday);
    EXPECT_EQ(ids(groups[0].items), (std::vector<std::string>{"early"}));
    EXPECT_EQ(groups[1].kind, Kind::week);
}

TEST(ClipboardGroupTests, GroupsComeInFixedOrderNewestFirstWithoutEmptyOnes) {
    EXPECT_TRUE(ClipboardGroup::make({}, kNow, madrid).empty());

    const auto onlyYesterday = ClipboardGroup::make({text("Y", "y", utc(2025, 3, 30, 12))}, kNow, madrid);
    ASSERT_EQ(onlyYesterday.size(), 1U);
    EXPECT_EQ(onlyYesterday.front().kind, Kind::yesterday);

    const double old = utc(2024, 1, 1);
    // The entries are out of order both by time and by pin. "pinOld" is from 2024, yet its pin
    // keeps it out of the older group, which is left with "old" alone.
    const std::vector<TextItem> items{
        text("old", "o", old),          text("pinOld", "p", old, true), text("today1", "t", kNow - 60),
        text("same1", "s", kNow - 120), text("same2", "s", kNow - 120), text("pinNew", "p", kNow - 10, true),
        text("today0", "t", kNow - 5),
    };
    const auto groups = ClipboardGroup::make(items, kNow, madrid);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].id(), "pinned");
    EXPECT_EQ(ids(groups[0].items), (std::vector<std::string>{"pinNew", "pinOld"}));
    EXPECT_EQ(groups[1].id(), "today");
    // Equal timestamps keep the order they came in.
    EXPECT_EQ(ids(groups[1].items), (std::vector<std::string>{"today0", "today1", "same1", "same2"}));
    EXPECT_EQ(groups[2].id(), "older");
    EXPECT_EQ(items.front().id, "old") << "the input is left as it was";
}

TEST(ClipboardGroupTests, KindsReadBackFromTheirRawValuesAndHaveTitles) {
    // Kept alive to the end of the test, as the titles below are expected in English.
    tavrin::testing::AppTexts texts{"en"};
    for (const Kind kind : ClipboardGroupKinds::kRawValues.allCases()) {
        EXPECT_EQ(ClipboardGroupKinds::fromRaw(rawValue(kind)), kind);
        const ClipboardGroup group{kind, {}};
        // A title equal to its key is taken to mean that the key has no text, so a kind added
        // without one fails here.
        EXPECT_NE(group.title(), "clipboard.group." + std::string(rawValue(kind)));
    }
    EXPECT_FALSE(ClipboardGroupKinds::fromRaw("Pinned"));
    EXPECT_EQ((ClipboardGroup{Kind::week, {}}).title(), "Last 7 days");
}

} // namespace
