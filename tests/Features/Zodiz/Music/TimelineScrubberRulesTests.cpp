/*
 * Checks the arithmetic behind the scrubber without any view: time text, pointer position to
 * seconds, filled fraction and the choice to show hours.
 */
#include "Features/Zodiz/Music/TimelineScrubberRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace Rules = TimelineScrubberRules;

TEST(TimelineScrubberRules, FormatTime) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        bool hours;
        const char* text;
    };
    // Fractions are cut, not rounded: 59.9 stays "0:59". With hours, 3725 is 1 * 3600 + 2 * 60 + 5
    // and minutes take two digits. The two huge values meet the same bound of 2^62 seconds, which
    // is 1281023894007607 hours, 45 minutes and 4 seconds.
    for (const Case& c : {
             Case{0, false, "0:00"},
             Case{59.9, false, "0:59"},
             Case{61, false, "1:01"},
             Case{3725, false, "2:05"}, // whole hours dropped without hours
             Case{3725, true, "1:02:05"},
             Case{307, true, "0:05:07"},
             Case{3600, true, "1:00:00"},
             Case{-12, false, "0:00"},
             Case{nan, false, "0:00"},
             Case{inf, true, "0:00:00"},
             Case{-inf, false, "0:00"},
             // Finite but past every integer: bounded before the conversion,
             // which would otherwise be undefined.
             Case{1e300, false, "45:04"},
             Case{std::numeric_limits<double>::max(), true, "1281023894007607:45:04"},
         }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Rules::formatTime(c.seconds, c.hours), c.text);
    }
}

TEST(TimelineScrubberRules, PositionProgressAndHours) {
    struct Case {
        double x;
        double width;
        double duration;
        double position;
    };
    // The position is x / width * duration, so 50 / 200 * 240 gives 60, kept between 0 and the
    // duration. A zero width and a zero or infinite duration give 0.
    for (const Case& c :
         {Case{50, 200, 240, 60}, Case{-30, 200, 240, 0}, Case{260, 200, 240, 240}, Case{50, 0, 240, 0},
          Case{50, 200, 0, 0}, Case{50, 200, std::numeric_limits<double>::infinity(), 0}}) {
        EXPECT_EQ(Rules::position(c.x, c.width, c.duration), c.position) << c.x << " " << c.width;
    }
    EXPECT_EQ(Rules::progress(60, 240), 0.25);
    EXPECT_EQ(Rules::progress(60, 0), 0);
    EXPECT_EQ(Rules::progress(300, 240), 1.25) << "no bound of its own";
    EXPECT_FALSE(Rules::showsHours(3599.9));
    EXPECT_TRUE(Rules::showsHours(3600));
}

} // namespace
