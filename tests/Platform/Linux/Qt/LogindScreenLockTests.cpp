// The session lock against a message bus of the test's own, with lockers
// that accept, refuse or never answer standing in for logind and the
// desktop's screen savers.
#include "Platform/Linux/Qt/LogindScreenLock.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// `held` accepts too, but only once the test lets the answer go.
enum class Answer { accept, refuse, silent, held };

// One locking service. Lives on a thread of its own, so that it answers
// whatever the main thread is doing.
class FakeLocker final : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit FakeLocker(Answer answer) : answer_(answer) {}

    // Notes the call as "path interface.member arguments", for example "/org/gnome/ScreenSaver
    // org.gnome.ScreenSaver.Lock", which is the text the tests compare with. It then answers as
    // the locker was told to at construction.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QString call = message.path() + u" "_s + message.interface() + u"."_s + message.member();
        for (const auto& argument : message.arguments()) {
            call += u" "_s + argument.toString();
        }
        {
            // The lock is dropped at the end of this block because the `held` branch takes the
            // same mutex again, and a std::mutex must not be locked twice by one thread.
            std::lock_guard lock(mutex_);
            calls_.push_back(call.toStdString());
        }
        if (answer_ == Answer::accept) {
            connection.send(message.createReply());
        } else if (answer_ == Answer::refuse) {
            connection.send(message.createErrorReply(u"org.freedesktop.DBus.Error.AccessDenied"_s, u"no"_s));
        } else if (answer_ == Answer::held) {
            // Testing `released_` and storing the reply happen under one lock, the same one
            // release() takes. A call is therefore either stored before release() empties the list
            // or sees the flag and is answered at once; none is left behind.
            std::lock_guard lock(mutex_);
            if (released_) {
                connection.send(message.createReply());
            } else {
                held_.emplace_back(message.createReply(), connection);
            }
        }
        // True for a silent locker as well: false would make QtDBus send an error, and the caller
        // would see a refusal instead of no answer.
        return true;
    }
    // Sends the answers held so far, and any later one at once.
    void release() {
        // Called from the test's thread while calls may be coming in on the service thread.
        std::lock_guard lock(mutex_);
        released_ = true;
        for (auto& [reply, connection] : held_) {
            connection.send(reply);
        }
        held_.clear();
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<std::string> calls() const {
        // Returns a copy, so the caller can read it while further calls are being noted.
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Never changes after construction, so handleMessage() reads it without the mutex.
    const Answer answer_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    // Each reply is kept with the connection it has to go back on.
    std::vector<std::pair<QDBusMessage, QDBusConnection>> held_;
    bool released_ = false;
};

const QString kLogind = u"org.freedesktop.login1"_s;
const QString kScreenSaver = u"org.freedesktop.ScreenSaver"_s;
const QString kGnomeScreenSaver = u"org.gnome.ScreenSaver"_s;

class LogindScreenLockTest : public tavrin::testing::PrivateBusTest {
protected:
    // The lockers are registered on the bus by reference, so they are destroyed only after the
    // base fixture has been torn down.
    void TearDown() override {
        PrivateBusTest::TearDown();
        lockers_.clear();
    }

    // Puts a locker for `service` on the bus, answering every call below its root path.
    FakeLocker& offer(const QString& service, Answer answer) {
        // emplace() keeps an existing entry: offering the same service twice in one test would
        // give back the first locker with its first answer.
        auto& locker = *lockers_.emplace(service, std::make_unique<FakeLocker>(answer)).first->second;
        // Takes the first two parts of the name: "org.freedesktop.login1" gives
        // "/org/freedesktop". That root covers both the manager at /org/freedesktop/login1 and the
        // session object below it.
        const QString root = u"/"_s + service.section(u'.', 0, 1).replace(u'.', u'/');
        offerOnServiceThread(locker, service, root);
        return locker;
    }

    // A service that was never offered yields an empty list, so a test can ask about it without
    // checking first.
    std::vector<std::string> callsTo(const QString& service) const {
        const auto it = lockers_.find(service);
        return it != lockers_.end() ? it->second->calls() : std::vector<std::string>{};
    }

    std::map<QString, std::unique_ptr<FakeLocker>> lockers_;
};

// Runs the main loop until `lock` tells how its attempt ended; empty if it
// never does.
std::optional<bool> outcome(platform::LogindScreenLock& lock, int withinMs = 5000) {
    // Stays empty when time runs out, which keeps "never settled" apart from "settled as not
    // locked".
    std::optional<bool> locked;
    QEventLoop loop;
    lock.onSettled([&](bool result) {
        locked = result;
        loop.quit();
    });
    // The loop is the timer's context object, so a timeout still pending when this function
    // returns is dropped with it.
    QTimer::singleShot(withinMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The handler refers to locals of this function, so it has to be removed before they go out of
    // scope.
    lock.onSettled({});
    return locked;
}

struct LockCase {
    const char* what;
    std::map<QString, Answer> services;
    bool locked;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.what;
}

class LogindScreenLockAnswer : public LogindScreenLockTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LogindScreenLockAnswer, SettlesLockedOnlyWhenLogindOrAScreenSaverAccepted) {
    const auto& c = GetParam();
    for (const auto& [service, answer] : c.services) {
        offer(service, answer);
    }
    platform::testing::LogCapture logs;
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7");

    // Every bus is there, so the request goes out whoever answers it.
    EXPECT_TRUE(lock.lockSession());
    EXPECT_EQ(outcome(lock), c.locked);
    // A refusal followed by a success logs nothing; the message appears once, after the last
    // service has failed.
    EXPECT_EQ(logs.countContaining("No se pudo bloquear la pantalla"), c.locked ? 0 : 1);
    if (c.services.contains(kLogind)) {
        EXPECT_EQ(callsTo(kLogind),
                  std::vector<std::string>{
                      "/org/freedesktop/login1 org.freedesktop.login1.Manager.LockSession c7"});
    }
    // A screen saver is asked only after logind failed, and once.
    const bool logindLocked = c.services.contains(kLogind) && c.services.at(kLogind) == Answer::accept;
    // In "LogindLocks" the screen saver is on the bus but must get no call; in "EveryoneRefuses"
    // it gets exactly one, with no second try.
    EXPECT_EQ(callsTo(kScreenSaver).size(), logindLocked || !c.services.contains(kScreenSaver) ? 0U : 1U);
    // Reaching the GNOME screen saver in a failing case shows that the refusals before it did not
    // end the attempt.
    if (!c.locked && c.services.contains(kGnomeScreenSaver)) {
        EXPECT_EQ(callsTo(kGnomeScreenSaver),
                  std::vector<std::string>{"/org/gnome/ScreenSaver org.gnome.ScreenSaver.Lock"});
    }
}

// The last argument turns `what` into the test's name, so each `what` must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lockers, LogindScreenLockAnswer,
    ::testing::Values(
        LockCase{"LogindLocks", {{kLogind, Answer::accept}, {kScreenSaver, Answer::accept}}, true},
        LockCase{"LogindRefusesTheScreenSaverLocks",
                 {{kLogind, Answer::refuse}, {kScreenSaver, Answer::accept}},
                 true},
        LockCase{"OnlyTheOtherScreenSaver", {{kGnomeScreenSaver, Answer::accept}}, true},
        LockCase{
            "EveryoneRefuses",
            {{kLogind, Answer::refuse}, {kScreenSaver, Answer::refuse}, {kGnomeScreenSaver, Answer::refuse}},
            false},
        LockCase{"NobodyThere", {}, false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.what); });

// An empty id changes the object as well as the method: Lock is called without arguments on the
// session at "auto", not LockSession on the manager.
TEST_F(LogindScreenLockTest, WithoutASessionIdTheCallersOwnSessionLocks) {
    offer(kLogind, Answer::accept);
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "");
    EXPECT_TRUE(lock.lockSession());
    EXPECT_EQ(outcome(lock), true);
    EXPECT_EQ(
        callsTo(kLogind),
        std::vector<std::string>{"/org/freedesktop/login1/session/auto org.freedesktop.login1.Session.Lock"});
}

// Applies to each answer, not to the whole attempt: three silent services use up about 450 ms,
// well within the 5 s that outcome() waits.
constexpr int kShortTimeoutMs = 150;

TEST_F(LogindScreenLockTest, ALogindThatNeverAnswersStillLeavesTimeForTheScreenSaver) {
    offer(kLogind, Answer::silent);
    offer(kScreenSaver, Answer::accept);
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7", kShortTimeoutMs);
    EXPECT_TRUE(lock.lockSession());
    EXPECT_EQ(outcome(lock), true);
    // The time spent on logind must not eat up the screen saver's own: it is still asked and its
    // answer counts.
    EXPECT_EQ(callsTo(kScreenSaver).size(), 1U);
}

TEST_F(LogindScreenLockTest, ServicesThatNeverAnswerDoNotHoldUpTheCaller) {
    auto& logind = offer(kLogind, Answer::held);
    offer(kScreenSaver, Answer::silent);
    offer(kGnomeScreenSaver, Answer::silent);
    platform::testing::LogCapture logs;
    // The default wait for each answer: a blocking call would sit it out.
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7");
    EXPECT_TRUE(lock.lockSession());
    EXPECT_EQ(logs.countContaining("No se pudo bloquear la pantalla"), 0) << "nobody has given up yet";
    // Logind answers only now that the request is back: a request that had
    // waited would have given up on it and gone on to the silent screen savers.
    logind.release();
    EXPECT_EQ(outcome(lock), true) << "the request must not wait for an answer";
    // No call here means that logind's late acceptance settled the attempt, not a fallback.
    EXPECT_TRUE(callsTo(kScreenSaver).empty());
}

TEST_F(LogindScreenLockTest, ServicesThatNeverAnswerAreGivenUpAndLogged) {
    offer(kLogind, Answer::silent);
    offer(kScreenSaver, Answer::silent);
    offer(kGnomeScreenSaver, Answer::silent);
    platform::testing::LogCapture logs;
    platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7", kShortTimeoutMs);
    EXPECT_TRUE(lock.lockSession());
    // False and not empty: the attempt gave up and reported it, instead of leaving outcome() to
    // run out of time.
    EXPECT_EQ(outcome(lock), false);
    EXPECT_EQ(logs.countContaining("No se pudo bloquear la pantalla"), 1);
    EXPECT_EQ(callsTo(kGnomeScreenSaver).size(), 1U) << "each service is still asked in turn";
}

TEST_F(LogindScreenLockTest, IsFalseOnlyWhenNoBusCanBeReached) {
    platform::testing::LogCapture logs;
    // Naming a connection that was never opened gives a handle that is not connected, so neither
    // bus can carry a request.
    platform::LogindScreenLock lock(QDBusConnection(u"not-connected"_s), QDBusConnection(u"not-connected"_s),
                                    "c7");
    EXPECT_FALSE(lock.lockSession());
    EXPECT_EQ(logs.countContaining("sin bus de mensajes"), 1);
}

TEST_F(LogindScreenLockTest, ALockGoneBeforeTheAnswersReportsNothing) {
    offer(kLogind, Answer::silent);
    platform::testing::LogCapture logs;
    {
        // The lock is destroyed at the end of this block with its call to logind still unanswered.
        platform::LogindScreenLock lock(connect(u"system"_s), connect(u"session"_s), "c7", 50);
        EXPECT_TRUE(lock.lockSession());
    }
    QEventLoop loop;
    // Four times the lock's 50 ms timeout, so a callback that outlived the lock would have run,
    // and logged, by then.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(logs.countContaining("No se pudo bloquear la pantalla"), 0);
}

} // namespace

#include "LogindScreenLockTests.moc"
