/*
 * Runs HubHomeNotice against a fake scheduler, so the 1.8 s life of a notice is stepped by hand.
 * Showing a notice replaces the current one and starts a new wait; the change callback reports
 * both showing and expiry.
 */
#include "Features/MainWindow/Models/HubHomeNotice.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::optional<std::string> text(const HubHomeNotice& notice) {
    return notice.current() ? std::optional<std::string>(notice.current()->text) : std::nullopt;
}

} // namespace

TEST(HubHomeNotice, NewestNoticeWinsAndKeepsItsFullTime) {
    platform::testing::FakeBootTimeScheduler timers;
    int changes = 0;
    HubHomeNotice notice(timers, [&] { ++changes; });
    notice.show("first");
    timers.advance(1.0);
    notice.show("second");
    EXPECT_EQ(text(notice), "second") << "replaced at once";
    // Now 1.85 s in, past the first notice's end at 1.8 s. The second runs from 1.0 to 2.8 s, so
    // it must survive this step and the one to 2.75 s.
    timers.advance(0.85);
    EXPECT_EQ(text(notice), "second") << "the first one's time ran out: nothing changes";
    timers.advance(0.9);
    EXPECT_EQ(text(notice), "second");
    timers.advance(0.1);
    EXPECT_EQ(text(notice), std::nullopt) << "gone 1.8 s after it appeared";
    // Two shows and one expiry; the first notice's overdue wait must not report a change.
    EXPECT_EQ(changes, 3);
}

TEST(HubHomeNotice, SameTextTwiceIsTwoNotices) {
    platform::testing::FakeBootTimeScheduler timers;
    HubHomeNotice notice(timers, {});
    notice.show("Copied");
    const HubToast first = *notice.current();
    timers.advance(1.0);
    notice.show("Copied");
    // Expiry has to go by id: with equal texts, comparing the text could not tell the old notice
    // from the new one.
    EXPECT_NE(notice.current()->id, first.id);
    timers.advance(1.0);
    EXPECT_EQ(text(notice), "Copied") << "the first timer leaves the second notice";
    timers.advance(0.8);
    EXPECT_EQ(text(notice), std::nullopt);
}

TEST(HubHomeNotice, TimerGoesWithItsOwner) {
    platform::testing::FakeBootTimeScheduler timers;
    bool touched = false;
    {
        auto notice = std::make_unique<HubHomeNotice>(timers, [&] { touched = true; });
        notice->show("bye");
        // Showing has already fired the callback, so the flag is cleared to catch only calls made
        // after the owner is gone.
        touched = false;
        EXPECT_EQ(timers.pendingCount(), 1U);
    }
    EXPECT_EQ(timers.pendingCount(), 0U) << "no wait outlives the page";
    timers.advance(5);
    EXPECT_FALSE(touched);
}
