// System sleep against a stand-in for logind on a message bus of the
// test's own: the delay inhibitor it hands out is a pipe whose far end tells
// when every copy of the descriptor is closed.
#include "Platform/Linux/Qt/LogindSystemSleep.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using tavrin::testing::processEventsUntil;

namespace {

// Handles calls on the service thread while the test reads held() and calls() from its own, so the
// lists are guarded by `mutex_`. The read end of each pipe belongs to this object until it is
// destroyed; the write end is the inhibitor given to the client.
class FakeLogind final : public QDBusVirtualObject {
    Q_OBJECT

public:
    ~FakeLogind() override {
        for (int fd : readEnds_) {
            ::close(fd);
        }
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != u"Inhibit"_s) {
            return false;
        }
        int ends[2];
        // O_CLOEXEC keeps child processes from inheriting the write end, which would make a
        // released inhibitor still look held.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            connection.send(message.createErrorReply(u"org.freedesktop.DBus.Error.Failed"_s, u"pipe"_s));
            return true;
        }
        {
            std::lock_guard lock(mutex_);
            QStringList arguments;
            for (const auto& argument : message.arguments()) {
                arguments << argument.toString();
            }
            calls_.push_back(arguments.join(u' '));
            // Stored before the reply goes out, so a client that has its descriptor is already
            // counted by held().
            readEnds_.push_back(ends[0]);
        }
        // QDBusUnixFileDescriptor duplicates the descriptor, so the local write end is closed
        // right after. Left open, it would keep the pipe from ever hanging up, and held() would
        // never drop.
        connection.send(message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
        ::close(ends[1]);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // Inhibitors whose descriptor is still open somewhere.
    int held() const {
        std::lock_guard lock(mutex_);
        int open = 0;
        for (int fd : readEnds_) {
            pollfd p{fd, POLLIN, 0};
            // Nothing is ever written to the pipe, so a poll without waiting returns 0 while a
            // write end is open. Once the last one closes, it reports POLLHUP, which comes without
            // being asked for, and returns 1.
            if (::poll(&p, 1, 0) == 0) {
                ++open;
            }
        }
        return open;
    }
    std::vector<QString> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<QString> calls_;
    std::vector<int> readEnds_;
};

class LogindSystemSleepTest : public tavrin::testing::PrivateBusTest {
protected:
    void offerLogind() {
        offerOnServiceThread(logind, u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
        // Remembered by name so that announce() can send from the connection that owns logind's
        // bus name.
        serviceConnection = lastConnection();
    }

    // True announces that the system is about to sleep, false that it has woken up.
    void announce(bool start) {
        auto signal = QDBusMessage::createSignal(u"/org/freedesktop/login1"_s,
                                                 u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s);
        signal << start;
        QDBusConnection(serviceConnection).send(signal);
    }

    FakeLogind logind;
    QString serviceConnection;
};

TEST_F(LogindSystemSleepTest, HoldsADelayInhibitorOnlyWhileWanted) {
    offerLogind();
    platform::LogindSystemSleep sleep(connect(u"client"_s), "focus");
    // The condition never holds, so this just runs the event loop for 200 ms, long enough for an
    // unwanted Inhibit call to show up.
    processEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(logind.calls().empty());
    EXPECT_EQ(logind.held(), 0);

    sleep.setSleepDelayWanted(true);
    // Asking again while already wanted must not take a second inhibitor; the single call expected
    // below checks that.
    sleep.setSleepDelayWanted(true);
    // Waits for both sides: the fake sees an open descriptor, and the client has received it.
    ASSERT_TRUE(processEventsUntil([&] { return logind.held() == 1 && sleep.isHolding(); }));
    EXPECT_EQ(logind.calls(), std::vector<QString>{u"sleep Tavrin focus delay"_s});

    sleep.setSleepDelayWanted(false);
    // The client's state changes at once, while the fake may notice the closed pipe only later,
    // hence the wait that follows.
    EXPECT_FALSE(sleep.isHolding());
    ASSERT_TRUE(processEventsUntil([&] { return logind.held() == 0; }));
}

TEST_F(LogindSystemSleepTest, TheHandlerFinishesBeforeTheInhibitorCloses) {
    offerLogind();
    platform::LogindSystemSleep sleep(connect(u"client"_s));
    std::vector<int> heldDuringHandler;
    // Polls the pipe from inside the handler, so the number tells whether the inhibitor was still
    // open at that moment.
    sleep.setWillSleepHandler([&] { heldDuringHandler.push_back(logind.held()); });
    sleep.setSleepDelayWanted(true);
    ASSERT_TRUE(processEventsUntil([&] { return sleep.isHolding(); }));

    announce(true);
    ASSERT_TRUE(processEventsUntil([&] { return !heldDuringHandler.empty(); }));
    EXPECT_EQ(heldDuringHandler, std::vector<int>{1});
    ASSERT_TRUE(processEventsUntil([&] { return logind.held() == 0; }));
    EXPECT_FALSE(sleep.isHolding());

    // Still wanted after the wake-up: taken again.
    announce(false);
    ASSERT_TRUE(processEventsUntil([&] { return logind.held() == 1; }));
    EXPECT_EQ(logind.calls().size(), 2u);

    // Not wanted any more: a suspend runs the handler and takes nothing. The
    // release reaches logind when it reads the closed descriptor.
    sleep.setSleepDelayWanted(false);
    ASSERT_TRUE(processEventsUntil([&] { return logind.held() == 0; }));
    // With nothing held, the handler still runs and records 0; the wake-up after it must not lead
    // to a third Inhibit call.
    announce(true);
    announce(false);
    ASSERT_TRUE(processEventsUntil([&] { return heldDuringHandler.size() == 2; }));
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(heldDuringHandler.back(), 0);
    EXPECT_EQ(logind.held(), 0);
    EXPECT_EQ(logind.calls().size(), 2u);
}

TEST_F(LogindSystemSleepTest, WithoutLogindItSaysSoOnceAndHoldsNothing) {
    platform::testing::LogCapture logs;
    platform::LogindSystemSleep sleep(connect(u"client"_s));
    // Wanting the delay twice must still leave a single message in the log.
    for (int i = 0; i < 2; ++i) {
        sleep.setSleepDelayWanted(true);
        processEventsUntil([&] { return logs.countContaining("Sin aviso de suspensión") > 0; });
        sleep.setSleepDelayWanted(false);
    }
    EXPECT_FALSE(sleep.isHolding());
    EXPECT_EQ(logs.countContaining("Sin aviso de suspensión del sistema (logind)"), 1u);

    // Having no bus at all is reported with a message of its own, also once however often the
    // delay is asked for.
    platform::LogindSystemSleep noBus(QDBusConnection(u"no such connection"_s));
    noBus.setSleepDelayWanted(true);
    noBus.setSleepDelayWanted(false);
    noBus.setSleepDelayWanted(true);
    EXPECT_EQ(logs.countContaining("no hay bus del sistema"), 1u);
}

} // namespace

#include "LogindSystemSleepTests.moc"
