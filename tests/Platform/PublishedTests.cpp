#include "Platform/Published.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using platform::Published;
using platform::Subject;
using platform::Subscription;
using platform::testing::ManualRunLoop;

namespace {

TEST(Published, ANewSubscriberGetsTheCurrentValueThenEveryAssignment) {
    Published<int> value(1);
    std::vector<int> seen;
    auto sub = value.subscribe([&](const int& v) { seen.push_back(v); });
    value.set(2);
    value.set(2);
    value.setIfChanged(2);
    value.setIfChanged(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

TEST(Published, WillChangeIsToldBeforeTheValueChanges) {
    Published<int> value(1);
    int seenBefore = 0;
    auto sub = value.subscribeWillChange([&](const platform::Signal&) { seenBefore = value.get(); });
    value.set(5);
    EXPECT_EQ(seenBefore, 1);
    EXPECT_EQ(value.get(), 5);
}

TEST(Published, EndingASubscriptionStopsDeliveryEvenFromInsideAHandler) {
    Published<int> value(0);
    std::vector<int> a;
    std::vector<int> b;
    Subscription subB;
    auto subA = value.subscribeChanges([&](const int& v) {
        a.push_back(v);
        subB.cancel();
    });
    subB = value.subscribeChanges([&](const int& v) { b.push_back(v); });
    value.set(1);
    value.set(2);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_TRUE(b.empty());
    subA.cancel();
    EXPECT_EQ(value.subscriberCount(), 0u);
}

TEST(Subject, PostedDeliveryRunsOnTheLoopAndNotAfterCancel) {
    ManualRunLoop loop;
    Subject<std::string> subject;
    std::vector<std::string> seen;
    auto sub = subject.subscribe([&](const std::string& s) { seen.push_back(s); }, &loop);
    subject.send("a");
    EXPECT_TRUE(seen.empty());
    loop.runPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    subject.send("b");
    sub.cancel();
    loop.runPending();
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Subject, ASubscriptionMayOutliveItsSubject) {
    Subscription sub;
    {
        Subject<int> subject;
        sub = subject.subscribe([](const int&) {});
    }
    sub.cancel();
    SUCCEED();
}

} // namespace

namespace {

TEST(Published, APostedSubscriberGetsTheCurrentValueOnTheLoopUnlessCancelledFirst) {
    ManualRunLoop loop;
    Published<int> value(7);
    std::vector<int> seen;
    auto kept = value.subscribe([&](const int& v) { seen.push_back(v); }, &loop);
    auto dropped = value.subscribe([&](const int& v) { seen.push_back(-v); }, &loop);
    dropped.cancel();
    EXPECT_TRUE(seen.empty());
    loop.runPending();
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

} // namespace
