// The MPRIS script runner against small players of the test's own on a
// private message bus: what it reads, what it calls, how it finds a player
// and how long a player that never answers can hold it.
#include "Platform/Linux/Qt/MprisScriptRunner.h"

#include "PrivateBusTest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using platform::PlayerOperation;
using platform::PlayerReading;
using platform::ScriptRequest;
using platform::ScriptResult;

namespace {

const QString kPlayerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString kRootInterface = u"org.mpris.MediaPlayer2"_s;

// Turns a D-Bus argument into text for the call log. Variants are unwrapped by recursion and
// object paths read through path(), because toString() would give an empty string for either. The
// value of a property Set arrives as a variant: one holding 0.4 becomes "0.4".
QString describe(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
        return describe(value.value<QDBusVariant>().variant());
    }
    if (value.userType() == qMetaTypeId<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path();
    }
    return value.toString();
}

// A player that answers its properties and notes every method called; a
// silent one holds its answers until it is let go.
class FakePlayer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    FakePlayer(QVariantMap root, QVariantMap player, bool silent = false)
        : root_(std::move(root)), player_(std::move(player)), silent_(silent) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto args = message.arguments();
        QString call = message.interface() + u"."_s + message.member();
        for (const auto& argument : args) {
            call += u" "_s + describe(argument);
        }
        // One lock covers noting the call and choosing between holding and answering it. release()
        // takes the same lock, so no call can slip in between and stay unanswered.
        std::lock_guard lock(mutex_);
        calls_.push_back(call.toStdString());
        if (silent_ && !released_) {
            held_.emplace_back(message, connection);
        } else {
            connection.send(answer(message));
        }
        // Also true for a held call; false would have QtDBus send an error and end the silence.
        return true;
    }
    // From now on the silent player answers, the calls it held first.
    void release() {
        // The held calls are answered in the order they came in.
        std::lock_guard lock(mutex_);
        released_ = true;
        for (const auto& [message, connection] : held_) {
            connection.send(answer(message));
        }
        held_.clear();
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls other than property reads.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        // calls() takes the mutex itself, so this method must not hold it.
        for (const auto& c : calls()) {
            // rfind() from position 0 tests for a prefix, so this drops both Get and GetAll but
            // keeps Set, which does change the player.
            if (c.rfind("org.freedesktop.DBus.Properties.Get", 0) != 0) {
                out.push_back(c);
            }
        }
        return out;
    }

private:
    // Picks the properties by the first argument: the root interface selects `root_`, anything
    // else `player_`. A Get of an unknown property is an error. Every other method, Set among
    // them, gets an empty reply and changes nothing, so a later read still gives the first values.
    QDBusMessage answer(const QDBusMessage& message) const {
        const auto args = message.arguments();
        const auto& properties =
            !args.isEmpty() && args.front().toString() == kRootInterface ? root_ : player_;
        if (message.member() == u"GetAll"_s) {
            return message.createReply(QVariant::fromValue(properties));
        }
        if (message.member() == u"Get"_s && args.size() == 2) {
            if (!properties.contains(args[1].toString())) {
                return message.createErrorReply(u"org.freedesktop.DBus.Error.InvalidArgs"_s, u"no"_s);
            }
            // Get has to return a D-Bus variant, hence the QDBusVariant around the value.
            return message.createReply(
                QVariant::fromValue(QDBusVariant(properties.value(args[1].toString()))));
        }
        return message.createReply();
    }

    QVariantMap root_;
    QVariantMap player_;
    const bool silent_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::pair<QDBusMessage, QDBusConnection>> held_;
    bool released_ = false;
};

// Lets a silent player answer once a request has had far longer than its
// time, unless the test ends first: a request that waits past its time
// then gets the answer, where one that kept to it had already given up.
class AnswersAtLast final {
public:
    // The waiter sleeps until the destructor sets `over_` or 5 s have passed. wait_for() returns
    // the condition's value, so false means that time ran out and the player is let go.
    explicit AnswersAtLast(FakePlayer& player)
        : waiter_([this, &player] {
              std::unique_lock lock(mutex_);
              if (!changed_.wait_for(lock, std::chrono::seconds(5), [this] { return over_; })) {
                  player.release();
              }
          }) {}
    ~AnswersAtLast() {
        {
            // Setting the flag under the mutex keeps the waiter from testing it and then falling
            // asleep just after the notification.
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        changed_.notify_all();
        // Joined before the members and the player the thread uses can go away.
        waiter_.join();
    }
    // The thread holds `this`, so the object must stay where it is.
    AnswersAtLast(const AnswersAtLast&) = delete;
    AnswersAtLast& operator=(const AnswersAtLast&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool over_ = false;
    // Declared last: members are built in order, and the thread uses the mutex, condition and flag
    // as soon as it starts.
    std::thread waiter_;
};

// Times are in microseconds, as MPRIS has them: a length of 215.5 s and a position of 12 s. They
// are stored as qlonglong so that they travel as 64-bit integers.
QVariantMap playingSong() {
    QVariantMap metadata{
        {u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath(u"/track/7"_s))},
        {u"xesam:title"_s, u"Song"_s},
        {u"xesam:artist"_s, QStringList{u"A"_s, u"B"_s}},
        {u"xesam:album"_s, u"Album"_s},
        {u"mpris:length"_s, QVariant::fromValue(qlonglong(215'500'000))},
        {u"mpris:artUrl"_s, u"https://i.scdn.co/image/x"_s},
    };
    return {
        {u"PlaybackStatus"_s, u"Playing"_s},
        {u"Metadata"_s, metadata},
        {u"Position"_s, QVariant::fromValue(qlonglong(12'000'000))},
        {u"Shuffle"_s, false},
        {u"LoopStatus"_s, u"None"_s},
        {u"Volume"_s, 0.5},
    };
}

ScriptRequest request(PlayerOperation operation, std::string application = "com.spotify.client") {
    ScriptRequest r;
    r.operation = operation;
    r.application = std::move(application);
    return r;
}

class MprisScriptRunnerTest : public tavrin::testing::PrivateBusTest {
protected:
    // The players are registered on the bus by reference, so they outlive the base fixture's
    // teardown.
    void TearDown() override {
        PrivateBusTest::TearDown();
        players_.clear();
    }
    FakePlayer& offer(const QString& busName, QVariantMap root, QVariantMap player, bool silent = false) {
        // Each player is allocated on its own, so a returned reference stays valid when a later
        // offer makes the vector grow.
        auto& fake =
            *players_.emplace_back(std::make_unique<FakePlayer>(std::move(root), std::move(player), silent));
        offerOnServiceThread(fake, busName, u"/org/mpris/MediaPlayer2"_s);
        return fake;
    }
    // Carried out on a worker thread, as the application does.
    ScriptResult performOnWorker(platform::MprisScriptRunner& runner, const ScriptRequest& r,
                                 double timeout = 3) {
        ScriptResult result;
        std::thread worker([&] { result = runner.perform(r, timeout); });
        // The main thread is blocked here and runs no event loop, so the players must answer from
        // the service thread. The join also makes `result` ready to read without a lock.
        worker.join();
        return result;
    }

    std::vector<std::unique_ptr<FakePlayer>> players_;
};

TEST_F(MprisScriptRunnerTest, ReadsAndDrivesThePlayerItsApplicationNames) {
    auto& player = offer(u"org.mpris.MediaPlayer2.spotify"_s, {{u"Identity"_s, u"Spotify"_s}}, playingSong());
    platform::MprisScriptRunner runner(connect(u"client"_s));

    PlayerReading expected;
    expected.playbackStatus = "Playing";
    expected.title = "Song";
    // The list of artists is joined with a comma and a space.
    expected.artist = "A, B";
    expected.album = "Album";
    expected.lengthMicros = 215'500'000;
    expected.positionMicros = 12'000'000;
    expected.shuffle = false;
    expected.loopStatus = "None";
    expected.artUrl = "https://i.scdn.co/image/x";
    expected.volume = 0.5;
    EXPECT_EQ(performOnWorker(runner, request(PlayerOperation::readNowPlaying)), ScriptResult(expected));

    struct Case {
        ScriptRequest request;
        std::string call;
    };
    auto seek = request(PlayerOperation::seekTo);
    // MPRIS takes microseconds and the id of the current track, so 83.25 s becomes "SetPosition
    // /track/7 83250000".
    seek.seconds = 83.25;
    auto shuffle = request(PlayerOperation::setShuffle);
    shuffle.on = true;
    // `on` keeps its default, which must come out as LoopStatus "None"; with it set, the status is
    // "Playlist".
    auto noRepeat = request(PlayerOperation::setRepeat);
    auto repeat = request(PlayerOperation::setRepeat);
    repeat.on = true;
    auto volume = request(PlayerOperation::setVolume);
    volume.volume = 0.4;
    const std::vector<Case> cases = {
        {request(PlayerOperation::play), "org.mpris.MediaPlayer2.Player.Play"},
        {request(PlayerOperation::pause), "org.mpris.MediaPlayer2.Player.Pause"},
        {request(PlayerOperation::playPause), "org.mpris.MediaPlayer2.Player.PlayPause"},
        {request(PlayerOperation::next), "org.mpris.MediaPlayer2.Player.Next"},
        {request(PlayerOperation::previous), "org.mpris.MediaPlayer2.Player.Previous"},
        {seek, "org.mpris.MediaPlayer2.Player.SetPosition /track/7 83250000"},
        {shuffle, "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Shuffle true"},
        {repeat, "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player LoopStatus Playlist"},
        {noRepeat, "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player LoopStatus None"},
        {volume, "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Volume 0.4"},
        {request(PlayerOperation::activate), "org.mpris.MediaPlayer2.Raise"},
    };
    for (const auto& c : cases) {
        // Counting before and after shows that each operation makes exactly one call besides
        // property reads.
        const auto before = player.actions().size();
        // An action that succeeds gives an empty reading, which is not the same as std::nullopt,
        // the result of a failure.
        EXPECT_EQ(performOnWorker(runner, c.request), ScriptResult(PlayerReading{})) << c.call;
        const auto actions = player.actions();
        ASSERT_EQ(actions.size(), before + 1) << c.call;
        EXPECT_EQ(actions.back(), c.call);
    }

    // The volume restore at quit runs on the main thread.
    EXPECT_EQ(runner.perform(volume, 1.0), ScriptResult(PlayerReading{}));
    // Index 9 is the setVolume case, so adding a case ahead of it shifts this.
    EXPECT_EQ(player.actions().back(), cases[9].call);
}

TEST_F(MprisScriptRunnerTest, ARestoreSetsReadsBackAndCorrectsInOneRequest) {
    // The player stays at 0.5 whatever it is told.
    struct Case {
        double volume;
        std::vector<std::string> sets;
    };
    const std::string set = "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Volume ";
    // A read-back below the target is corrected by the shortfall. For 0.6 the player still says
    // 0.5, so 0.6 + 0.1 = 0.7 is set; for 0.9 the sum is 1.3 and is capped at 1. For 0.4 the
    // player reads higher than asked, and no second call is made.
    const Case cases[] = {
        {0.4, {set + "0.4"}},
        {0.5, {set + "0.5"}},
        {0.6, {set + "0.6", set + "0.7"}},
        {0.9, {set + "0.9", set + "1"}},
    };
    auto& player = offer(u"org.mpris.MediaPlayer2.spotify"_s, {}, playingSong());
    platform::MprisScriptRunner runner(connect(u"client"_s));
    for (const auto& c : cases) {
        const auto before = player.actions().size();
        auto restore = request(PlayerOperation::restoreVolume);
        restore.volume = c.volume;
        EXPECT_EQ(performOnWorker(runner, restore, 1.0), ScriptResult(PlayerReading{})) << c.volume;
        const auto actions = player.actions();
        // Compares just the calls added by this case, in order.
        EXPECT_EQ(std::vector<std::string>(actions.begin() + static_cast<long>(before), actions.end()),
                  c.sets)
            << c.volume;
    }
}

TEST_F(MprisScriptRunnerTest, FindsAPlayerByItsDesktopEntryAndIgnoresWrongTypes) {
    // Every value but Shuffle has a type the reader does not expect, so Shuffle alone may reach
    // the result.
    QVariantMap wrong{
        {u"PlaybackStatus"_s, 3},
        {u"Metadata"_s, QVariantMap{{u"xesam:title"_s, 7}, {u"mpris:length"_s, u"long"_s}}},
        {u"Position"_s, u"12"_s},
        {u"Volume"_s, u"loud"_s},
        {u"Shuffle"_s, true},
    };
    // A decoy with a complete song: choosing the wrong player would fill the reading with its
    // title and times.
    offer(u"org.mpris.MediaPlayer2.chromium.instance42"_s, {{u"DesktopEntry"_s, u"chromium"_s}},
          playingSong());
    auto& player =
        offer(u"org.mpris.MediaPlayer2.client7"_s, {{u"DesktopEntry"_s, u"com.spotify.Client"_s}}, wrong);
    platform::MprisScriptRunner runner(connect(u"client"_s));

    PlayerReading expected;
    expected.shuffle = true;
    EXPECT_EQ(performOnWorker(runner, request(PlayerOperation::readNowPlaying)), ScriptResult(expected));

    auto seek = request(PlayerOperation::seekTo);
    seek.seconds = 5;
    EXPECT_EQ(performOnWorker(runner, seek), std::nullopt);
    EXPECT_EQ(player.actions(), std::vector<std::string>{})
        << "without a track id or a readable position there is nothing to step from";

    // Reading from an application with no player is a failure, while activating one succeeds in
    // reporting that it is not running.
    EXPECT_EQ(performOnWorker(runner, request(PlayerOperation::readNowPlaying, "org.example.absent")),
              std::nullopt);
    PlayerReading absent;
    absent.isRunning = false;
    EXPECT_EQ(performOnWorker(runner, request(PlayerOperation::activate, "org.example.absent")),
              ScriptResult(absent));
    // A name that is no application id finds no player and must come back as a plain failure.
    EXPECT_EQ(performOnWorker(runner, request(PlayerOperation::play, "../../etc/passwd")), std::nullopt);
}

TEST_F(MprisScriptRunnerTest, APlayerThatNeverAnswersHoldsARequestNoLongerThanItsTime) {
    auto& hung = offer(u"org.mpris.MediaPlayer2.spotify"_s, {}, playingSong(), /*silent=*/true);
    platform::MprisScriptRunner runner(connect(u"client"_s));
    // Lets a request that overstays fail the test instead of hanging it: after 5 s the player
    // answers, the request returns a reading, and the checks for std::nullopt below no longer
    // hold. Being declared last, it is destroyed and joined first.
    const AnswersAtLast late(hung);

    // Two requests of 0.6 s each, one waiting for the other within its own time.
    ScriptResult first;
    ScriptResult second;
    // Both threads share one runner, so time spent waiting for the other request has to count
    // towards a request's own 0.6 s.
    std::thread a([&] { first = runner.perform(request(PlayerOperation::readNowPlaying), 0.6); });
    std::thread b([&] { second = runner.perform(request(PlayerOperation::play), 0.6); });
    a.join();
    b.join();
    EXPECT_EQ(first, std::nullopt);
    EXPECT_EQ(second, std::nullopt);
    // Rules out that both requests failed before any call had reached the player.
    EXPECT_FALSE(hung.calls().empty()) << "the player was asked";

    // At quit, on the main thread, bounded just the same.
    EXPECT_EQ(runner.perform(request(PlayerOperation::setVolume), 0.3), std::nullopt);
}

} // namespace

#include "MprisScriptRunnerTests.moc"
