// Keep-awake and session lock against a message bus of the test's own, with
// small stand-ins for the screen saver and logind services on it.
#include "Platform/Linux/Qt/DBusPowerAssertions.h"
#include "Platform/Linux/Qt/LogindScreenLock.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QThread>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One message as it came in, kept whole so a test can check where it was sent and with what.
struct Call {
    QString interface;
    QString member;
    QString path;
    QVariantList arguments;
};

// Answers the calls of one desktop service the way the real one does, or
// with an error when told to refuse. Lives on a thread of its own, so the
// blocking calls of the code under test find it answering.
class FakeDesktopService final : public QDBusVirtualObject {
    Q_OBJECT

public:
    // A refused call still shows up in calls(), because handleMessage records it before looking at
    // this flag.
    bool refuse = false;
    // Raised before it is handed out, so the first cookie a client gets is 42.
    quint32 nextCookie = 41;

    // Returns true for whatever comes in, which tells Qt the message has been dealt with. Members
    // without a case of their own, such as UnInhibit, LockSession and Lock, get an empty reply,
    // which the caller takes as success.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        {
            // Recorded before the reply goes out, so a test whose blocking call has returned finds
            // it in calls(). The lock ends with this block, because the pipe branch takes the same
            // non-recursive mutex again.
            std::lock_guard lock(mutex_);
            calls_.push_back({message.interface(), message.member(), message.path(), message.arguments()});
        }
        if (refuse) {
            connection.send(
                message.createErrorReply(u"org.freedesktop.DBus.Error.AccessDenied"_s, u"refused"_s));
            return true;
        }
        QVariantList reply;
        // Both services name the method Inhibit and differ in the answer: the screen saver returns
        // a number to give back later, logind a descriptor that holds the inhibition for as long
        // as it stays open.
        if (message.member() == u"Inhibit"_s && message.interface() == u"org.freedesktop.ScreenSaver"_s) {
            reply << ++nextCookie;
        } else if (message.member() == u"Inhibit"_s) {
            int fds[2];
            if (::pipe(fds) == 0) {
                std::lock_guard lock(mutex_);
                // QDBusUnixFileDescriptor duplicates the descriptor, so the original is closed
                // right after. Left open, it would keep the pipe from ever hanging up, and
                // lastInhibitorClosed could not turn true.
                reply << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
                ::close(fds[1]);
                // The read end stays here to watch the client: it reports a hang-up once the last
                // copy of the write end is closed.
                inhibitorEnds_.push_back(fds[0]);
            }
        }
        connection.send(message.createReply(reply));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // A copy made under the lock, which the test can walk through while the service thread goes on
    // recording.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Whether the client closed every copy of the last inhibitor descriptor.
    bool lastInhibitorClosed(int waitMs = 2000) const {
        std::lock_guard lock(mutex_);
        if (inhibitorEnds_.empty()) {
            return false;
        }
        // Nothing is ever written to the pipe, so a hang-up is what ends the wait early; poll
        // reports POLLHUP without being asked for it. With waitMs 0 this looks at the present
        // state only.
        pollfd p{inhibitorEnds_.back(), POLLIN, 0};
        return ::poll(&p, 1, waitMs) == 1 && (p.revents & POLLHUP) != 0;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<int> inhibitorEnds_;
};

class PowerDBusTest : public tavrin::testing::PrivateBusTest {
protected:
    // Puts a stand-in for `service` on the bus at `path` (and below it).
    FakeDesktopService& offer(const QString& service, const QString& path) {
        // Created without a parent, since QObject cannot move an object that has one to another
        // thread. Its deletion hangs on the connection two lines down.
        auto* fake = new FakeDesktopService;
        offerOnServiceThread(*fake, service, path);
        QObject::connect(&serviceThread(), &QThread::finished, fake, &QObject::deleteLater);
        return *fake;
    }
    FakeDesktopService& offerScreenSaver() {
        return offer(u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s);
    }
    FakeDesktopService& offerLogind() {
        return offer(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    }
};

TEST_F(PowerDBusTest, TheScreenSaverInhibitsAndIsHandedTheCookieBack) {
    auto& screenSaver = offerScreenSaver();
    // Both roles are connections to the same private bus. What tells the services apart is their
    // names, so a test decides what the desktop has by what it offers.
    platform::DBusPowerAssertions assertions(connect(u"session"_s), connect(u"system"_s));

    auto id = assertions.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
    ASSERT_TRUE(id);
    ASSERT_TRUE(assertions.release(*id));
    EXPECT_FALSE(assertions.release(*id)) << "an assertion is released once";

    const auto calls = screenSaver.calls();
    // Two calls and not three: the second release above failed without asking the service again.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].member, u"Inhibit"_s);
    EXPECT_EQ(calls[0].arguments, (QVariantList{u"Tavrin"_s, u"Tavrin Modo Despierto"_s}));
    EXPECT_EQ(calls[1].member, u"UnInhibit"_s);
    EXPECT_EQ(calls[1].arguments, QVariantList{quint32(42)});
}

TEST_F(PowerDBusTest, AScreenSaverThatWentAwayTookItsInhibitionAlong) {
    offerScreenSaver();
    // Taken as a copy and before the connections below: each connect() adds a name, which changes
    // what lastConnection() returns and may move the one it referred to.
    const QString serviceConnection = lastConnection();
    platform::DBusPowerAssertions assertions(connect(u"session"_s), connect(u"system"_s));
    auto id = assertions.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
    ASSERT_TRUE(id);

    // The desktop's screen saver restarts: nobody owns the name any more.
    ASSERT_TRUE(QDBusConnection(serviceConnection).unregisterService(u"org.freedesktop.ScreenSaver"_s));
    EXPECT_TRUE(assertions.release(*id)) << "otherwise keep-awake could never be switched off";
}

TEST_F(PowerDBusTest, WithoutAScreenSaverLogindHoldsAnIdleInhibitorUntilReleased) {
    auto& logind = offerLogind();
    platform::DBusPowerAssertions assertions(connect(u"session"_s), connect(u"system"_s));

    auto id = assertions.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
    ASSERT_TRUE(id);
    const auto calls = logind.calls();
    // The screen saver's name has no owner here, so logind is asked, and exactly once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].interface, u"org.freedesktop.login1.Manager"_s);
    EXPECT_EQ(calls[0].arguments,
              (QVariantList{u"idle"_s, u"Tavrin"_s, u"Tavrin Modo Despierto"_s, u"block"_s}));
    // Waits 0 ms, because an inhibitor that is still held would otherwise use up the full two
    // seconds.
    EXPECT_FALSE(logind.lastInhibitorClosed(0)) << "held while keep-awake is on";

    EXPECT_TRUE(assertions.release(*id));
    EXPECT_TRUE(logind.lastInhibitorClosed());
}

TEST_F(PowerDBusTest, RefusalsAndMissingBusesAreCodes) {
    auto& screenSaver = offerScreenSaver();
    {
        platform::DBusPowerAssertions assertions(connect(u"session"_s), connect(u"system"_s));
        screenSaver.refuse = true;
        auto refused = assertions.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
        ASSERT_FALSE(refused);
        // A service that answers with an error gets a different code from a bus that is not there,
        // checked at the end of this test.
        EXPECT_EQ(refused.error().code, platform::PowerAssertions::kErrorRefused);

        screenSaver.refuse = false;
        auto id = assertions.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
        ASSERT_TRUE(id);
        screenSaver.refuse = true;
        EXPECT_FALSE(assertions.release(*id)) << "a refused release keeps the assertion";
        screenSaver.refuse = false;
        // Works only if the refused release above kept the id; had it been dropped, the inhibition
        // could no longer be ended.
        EXPECT_TRUE(assertions.release(*id));
    }
    // A QDBusConnection made from a name nobody registered is simply not connected, so no bus is
    // needed to play this case.
    platform::DBusPowerAssertions nowhere(QDBusConnection(u"no-such-connection"_s),
                                          QDBusConnection(u"nor-this"_s));
    auto none = nowhere.createPreventIdleDisplaySleep("Tavrin Modo Despierto");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code, platform::PowerAssertions::kErrorNoBus);
}

TEST_F(PowerDBusTest, LockingAsksLogindForTheSessionThenTheScreenSaver) {
    auto& logind = offerLogind();
    auto& screenSaver = offerScreenSaver();
    // The system bus comes first here, the other way round from DBusPowerAssertions, and the
    // compiler cannot tell the two apart.
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7");

    ASSERT_TRUE(lock.lockSession());
    // lockSession() returning true does not mean the call has arrived, so the test waits for it to
    // be recorded before it looks at index 0.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return !logind.calls().empty(); }));
    EXPECT_EQ(logind.calls()[0].member, u"LockSession"_s);
    EXPECT_EQ(logind.calls()[0].arguments, QVariantList{u"c7"_s});

    logind.refuse = true;
    // Still true although logind will refuse: the refusal comes later and leads to the screen
    // saver's Lock.
    ASSERT_TRUE(lock.lockSession());
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return !screenSaver.calls().empty(); }));
    EXPECT_EQ(screenSaver.calls()[0].member, u"Lock"_s);

    // Without a session id, the caller's own session object.
    logind.refuse = false;
    platform::LogindScreenLock own(connect(u"system"_s), connect(u"session"_s), "");
    ASSERT_TRUE(own.lockSession());
    // The third call: the first LockSession, the refused one, which is recorded too, and now this
    // one.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return logind.calls().size() == 3; }));
    EXPECT_EQ(logind.calls()[2].path, u"/org/freedesktop/login1/session/auto"_s);
    EXPECT_EQ(logind.calls()[2].member, u"Lock"_s);
}

TEST_F(PowerDBusTest, ALockNobodyPerformsIsLogged) {
    platform::testing::LogCapture logs;
    // Neither service is offered, so logind and then the screen saver fail to answer; the two
    // failures together must give one log entry.
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7");
    // The bus is there: the request goes out, and its failure shows in the log.
    EXPECT_TRUE(lock.lockSession());
    EXPECT_TRUE(tavrin::testing::processEventsUntil(
        [&] { return logs.countContaining("No se pudo bloquear la pantalla") == 1; }));

    platform::LogindScreenLock nowhere(QDBusConnection(u"no-such-connection"_s),
                                       QDBusConnection(u"nor-this"_s));
    // Without a connection nothing can be sent, and the caller learns it from the return value
    // instead of the log.
    EXPECT_FALSE(nowhere.lockSession());
}

} // namespace

#include "PowerDBusBackendsTests.moc"
