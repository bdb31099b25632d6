#include "Features/Tray/FileShelf/ViewModels/ShelfNoticeExpiry.h"

#include "Platform/Testing/FakeBootTimeScheduler.h"

#include <gtest/gtest.h>

namespace {

// A watched count the expiry resets, fed back the way a published value is.
struct Watched {
    platform::testing::FakeBootTimeScheduler timers;
    long long value = 0;
    int resets = 0;
    ShelfNoticeExpiry expiry{timers, 4, [this] {
                                 ++resets;
                                 set(0);
                             }};
    void set(long long next) {
        value = next;
        expiry.follow(value, value >= 1);
    }
};

TEST(ShelfNoticeExpiryTest, ResetsFourSecondsAfterTheLastChange) {
    Watched w;
    w.set(3);
    w.timers.advance(3.9);
    EXPECT_EQ(w.value, 3);
    // The same count again (another overflow) keeps the first deadline.
    w.set(3);
    w.timers.advance(0.1);
    EXPECT_EQ(w.value, 0);
    EXPECT_EQ(w.resets, 1);
    EXPECT_FALSE(w.expiry.isWaiting());

    // A different count restarts the four seconds.
    w.set(2);
    w.timers.advance(3);
    w.set(5);
    w.timers.advance(3.9);
    EXPECT_EQ(w.value, 5);
    w.timers.advance(0.1);
    EXPECT_EQ(w.value, 0);

    // Time asleep counts: a notice due during a suspend is gone at the wake-up.
    w.set(1);
    w.timers.suspend(60);
    EXPECT_EQ(w.value, 0);
}

TEST(ShelfNoticeExpiryTest, AValueAtRestEndsTheWaitAndStoppingKeepsTheValue) {
    Watched w;
    w.set(4);
    w.set(0);
    EXPECT_FALSE(w.expiry.isWaiting());
    w.timers.advance(10);
    EXPECT_EQ(w.resets, 0);

    w.set(2);
    w.expiry.stop();
    w.timers.advance(10);
    EXPECT_EQ(w.value, 2);
    // Coming back on screen with the value still set shows it for four more seconds.
    w.expiry.follow(w.value, true);
    w.timers.advance(4);
    EXPECT_EQ(w.value, 0);
}

} // namespace
