/*
 * Checks how values travel from Published, Subject and OnDemandSubject to their subscribers.
 * Handlers append what they get to local vectors, so the expected vectors fix both the values and
 * the order of delivery. Without a loop a handler runs inside subscribe, set or send; with a
 * ManualRunLoop it waits for runPending, and a cancel made in between still counts. The
 * OnDemandSubject tests mostly pair the subject with a FakeSource, whose counters show when
 * subscribing and cancelling start and stop it.
 */
#include "Platform/Published.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::OnDemandSubject;
using platform::Published;
using platform::Subject;
using platform::Subscription;
using platform::testing::ManualRunLoop;

namespace {

TEST(Published, ANewSubscriberGetsTheCurrentValueThenEveryAssignment) {
    Published<int> value(1);
    std::vector<int> seen;
    // The 1 arrives during subscribe itself. Both calls to set(2) deliver, since set does not
    // compare; setIfChanged(2) finds an equal value and stays quiet, and setIfChanged(3) delivers.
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
    // Reading the value from inside the handler shows the order: 1 means the signal came ahead of
    // the store. The starting 0 would also expose a handler that was not called.
    auto sub = value.subscribeWillChange([&](const platform::Signal&) { seenBefore = value.get(); });
    value.set(5);
    EXPECT_EQ(seenBefore, 1);
    EXPECT_EQ(value.get(), 5);
}

TEST(Published, EndingASubscriptionStopsDeliveryEvenFromInsideAHandler) {
    Published<int> value(0);
    std::vector<int> a;
    std::vector<int> b;
    // Declared ahead of subA because the first handler captures it by reference, and it stays
    // empty until the second subscribe fills it.
    Subscription subB;
    auto subA = value.subscribeChanges([&](const int& v) {
        a.push_back(v);
        subB.cancel();
    });
    subB = value.subscribeChanges([&](const int& v) { b.push_back(v); });
    // The first handler cancels subB before its turn in this same delivery, so b misses even the
    // 1. On set(2) the cancel is repeated and has no effect. No starting 0 shows up in a, as
    // subscribeChanges reports later assignments only.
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
    // Here the delivery is already queued when the cancel comes, so being subscribed at the time
    // of send is not enough: the subscription has to be live when the loop runs.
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
    // The subject is gone by now, so cancel has to cope without reaching into it.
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
    // The minus sign tells the two handlers apart: a delivery to the cancelled one would show up
    // as -7.
    auto dropped = value.subscribe([&](const int& v) { seen.push_back(-v); }, &loop);
    dropped.cancel();
    EXPECT_TRUE(seen.empty());
    loop.runPending();
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

} // namespace

namespace {

// A source that costs something to run, as a device connection does: it
// counts its starts and stops and may refuse to start.
struct FakeSource {
    bool canStart = true;
    bool running = false;
    int starts = 0;
    int stops = 0;

    // Returns whether the source runs, not whether this call started it. A call while it already
    // runs gives true and leaves starts alone.
    bool start() {
        if (!running && canStart) {
            running = true;
            ++starts;
        }
        return running;
    }
    // Counts each call, even on a source that is not running, so a needless stop shows up in the
    // tests.
    void stop() {
        running = false;
        ++stops;
    }
};

TEST(OnDemandSubject, TheSourceRunsFromTheFirstSubscriberToTheLast) {
    FakeSource source;
    OnDemandSubject<int> subject([&] { return source.start(); }, [&] { source.stop(); });
    EXPECT_FALSE(source.running);

    std::vector<int> seen;
    auto a = subject.subscribe([&](const int& v) { seen.push_back(v); });
    auto b = subject.subscribe([&](const int& v) { seen.push_back(-v); });
    EXPECT_TRUE(source.running);
    EXPECT_EQ(source.starts, 1);

    subject.send(3);
    a.cancel();
    EXPECT_TRUE(source.running) << "one subscriber is left";
    subject.send(4);
    b.cancel();
    EXPECT_FALSE(source.running);
    EXPECT_EQ(source.stops, 1);
    // The 3 reaches both handlers in the order they subscribed; the 4 reaches only b, which stores
    // it negated.
    EXPECT_EQ(seen, (std::vector<int>{3, -3, -4}));

    // Watching again starts the source again.
    auto c = subject.subscribe([](const int&) {});
    EXPECT_EQ(source.starts, 2);
}

TEST(OnDemandSubject, ASourceThatCannotRunRefusesTheSubscriberAndALostOneComesBack) {
    FakeSource source;
    source.canStart = false;
    OnDemandSubject<int> subject([&] { return source.start(); }, [&] { source.stop(); });
    auto refused = subject.subscribe([](const int&) {});
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(subject.subscriberCount(), 0u);
    refused.cancel();
    EXPECT_EQ(source.stops, 0) << "a refused subscriber never counted";

    source.canStart = true;
    auto first = subject.subscribe([](const int&) {});
    // Changed behind the subject's back while first is still subscribed. The next subscribe has to
    // ask the source to start again, which raises starts from 1 to 2.
    source.running = false; // the connection broke while watched
    auto second = subject.subscribe([](const int&) {});
    EXPECT_TRUE(source.running);
    EXPECT_EQ(source.starts, 2);
}

TEST(OnDemandSubject, ASubscriptionMayOutliveItsSubject) {
    FakeSource source;
    Subscription late;
    {
        OnDemandSubject<int> subject([&] { return source.start(); }, [&] { source.stop(); });
        late = subject.subscribe([](const int&) {});
    }
    late.cancel();
    EXPECT_EQ(source.stops, 0) << "the source went with its subject";
}

TEST(OnDemandSubject, HandlersMayEndSubscriptionsWhileAValueIsDelivered) {
    FakeSource source;
    OnDemandSubject<int> subject([&] { return source.start(); }, [&] { source.stop(); });
    std::vector<std::string> seen;
    Subscription second;
    // The handler may name first inside its own initialiser because it runs only on send, after
    // the assignment is complete.
    Subscription first = subject.subscribe([&](const int&) {
        seen.push_back("first");
        first.cancel();
        second.cancel();
        EXPECT_FALSE(source.running) << "ending the last stops the source there and then";
    });
    second = subject.subscribe([&](const int&) { seen.push_back("second"); });
    // Cancelling both from the first handler leaves no subscriber, so stop runs within this send
    // and second misses the 1. The following send(2) finds nobody.
    subject.send(1);
    subject.send(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_EQ(source.stops, 1);
}

TEST(OnDemandSubject, TheFirstHandlerThatTakesAValueEndsItsDelivery) {
    // With bool as the second type argument a handler answers whether it took the value, and
    // sendUntilTaken asks in subscription order until one says true.
    OnDemandSubject<int, bool> subject;
    std::vector<std::string> asked;
    auto odd = subject.subscribe([&](const int& v) {
        asked.push_back("odd");
        return v % 2 != 0;
    });
    auto any = subject.subscribe([&](const int&) {
        asked.push_back("any");
        return true;
    });
    auto never = subject.subscribe([&](const int&) {
        asked.push_back("never");
        return false;
    });
    EXPECT_TRUE(subject.sendUntilTaken(1));
    EXPECT_EQ(asked, (std::vector<std::string>{"odd"}));
    asked.clear();
    EXPECT_TRUE(subject.sendUntilTaken(2));
    EXPECT_EQ(asked, (std::vector<std::string>{"odd", "any"}));
    asked.clear();
    any.cancel();
    // With any gone, odd turns down the even 2 and never turns it down too, so both are asked and
    // the result is false.
    EXPECT_FALSE(subject.sendUntilTaken(2));
    EXPECT_EQ(asked, (std::vector<std::string>{"odd", "never"}));
}

} // namespace
