/*
 * Turns one player request into blocking D-Bus calls on an MPRIS media player, and the player's
 * answer into a PlayerReading. perform() fixes a Deadline, takes the lock, lets findPlayer() pick
 * a bus name and hands a short-lived Player to the branch for the operation. Player and Deadline
 * live on perform()'s stack and carry the time left into every call, while small typed helpers
 * turn Qt's loosely typed variants into optionals. A failed step that the request depends on comes
 * back as nullopt.
 */
#include "Platform/Linux/Qt/MprisScriptRunner.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/Linux/MprisTrackPath.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

const QString kBusService = u"org.freedesktop.DBus"_s;
const QString kBusPath = u"/org/freedesktop/DBus"_s;
const QString kPlayerPath = u"/org/mpris/MediaPlayer2"_s;
const QString kRootInterface = u"org.mpris.MediaPlayer2"_s;
const QString kPlayerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
// The trailing dot matters: only names with something after the MPRIS prefix count as players.
const QString kPrefix = u"org.mpris.MediaPlayer2."_s;
// An unrelated player that is slow to say what it is may not eat the whole request.
constexpr int kLookupCallLimitMs = 500;

// The time a request has left, for one round trip.
class Deadline final {
public:
    // NaN and infinity become 0 seconds, so the request has no time at all rather than endless
    // time. Finite values are held to 0 to 3600 before the cast, which keeps the conversion to
    // clock ticks from overflowing: -5 gives 0, 10000 gives 3600.
    explicit Deadline(double seconds)
        : end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                  std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0))) {}
    Clock::time_point end() const { return end_; }
    // Milliseconds left, at most `cap`; 0 when the time is up.
    int remainingMs(int cap = std::numeric_limits<int>::max()) const {
        // The cast drops fractions, so with 0.9 ms left this is already 0 and callOn() sends
        // nothing more.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
        // With 2750 ms left and a cap of 500 the answer is 500; 20 ms past the end it is 0, not
        // -20. Clamping as long long comes before the narrowing to int.
        return static_cast<int>(std::clamp<long long>(left, 0, cap));
    }

private:
    Clock::time_point end_;
};

// One player's bus name together with the request's time. It keeps references to the connection
// and the deadline, so both must outlive it.
class Player final {
public:
    Player(QDBusConnection& bus, QString service, const Deadline& deadline)
        : bus_(bus), service_(std::move(service)), deadline_(deadline) {}

    // The reply's arguments; none on an error, no reply or no time left.
    std::optional<QList<QVariant>> call(const QString& interface, const QString& method,
                                        const QList<QVariant>& args = {},
                                        int capMs = std::numeric_limits<int>::max()) const {
        return callOn(bus_, service_, kPlayerPath, interface, method, args, deadline_.remainingMs(capMs));
    }

    // Static because findPlayer() also needs it for the bus's own service, before any player is
    // known.
    static std::optional<QList<QVariant>> callOn(QDBusConnection& bus, const QString& service,
                                                 const QString& path, const QString& interface,
                                                 const QString& method, const QList<QVariant>& args,
                                                 int timeoutMs) {
        // Without this check a request whose time is up would still send its message, and the
        // player might act on it.
        if (timeoutMs <= 0) {
            return std::nullopt;
        }
        auto message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(args);
        // QDBus::Block waits without running an event loop, so no other event handler runs on the
        // calling thread in the middle of a request.
        const auto reply = bus.call(message, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            return std::nullopt;
        }
        return reply.arguments();
    }

    // nullopt means that the call failed. A reply of an unexpected type gives an invalid QVariant
    // instead, which the typed helpers below turn into nullopt.
    std::optional<QVariant> property(const QString& interface, const QString& name,
                                     int capMs = std::numeric_limits<int>::max()) const {
        const auto reply = call(kProperties, u"Get"_s, {interface, name}, capMs);
        if (!reply || reply->isEmpty()) {
            return std::nullopt;
        }
        return reply->front().value<QDBusVariant>().variant();
    }

    // Qt hands over a map inside a reply as a QDBusArgument that is still to be read, so it has to
    // be streamed into a QVariantMap here.
    std::optional<QVariantMap> allProperties(const QString& interface) const {
        const auto reply = call(kProperties, u"GetAll"_s, {interface});
        if (!reply || reply->isEmpty() || !reply->front().canConvert<QDBusArgument>()) {
            return std::nullopt;
        }
        QVariantMap map;
        const auto argument = reply->front().value<QDBusArgument>();
        // The signature is checked first because streaming out of an argument of another shape
        // does not report the mismatch through its result.
        if (argument.currentSignature() != u"a{sv}"_s) {
            return std::nullopt;
        }
        argument >> map;
        return map;
    }

    // The explicit QDBusVariant is needed because Set takes a variant as its third argument; a
    // bare double would go out as a double and not match. True means the player answered without
    // an error, not that it kept the value, which is why restoreVolume() reads it back.
    bool set(const QString& name, const QVariant& value) const {
        return call(kProperties, u"Set"_s, {kPlayerInterface, name, QVariant::fromValue(QDBusVariant(value))})
            .has_value();
    }

private:
    QDBusConnection& bus_;
    QString service_;
    const Deadline& deadline_;
};

// A value inside a property map, unwrapped from the D-Bus variant and
// argument forms Qt hands back.
QVariant plain(QVariant value) {
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

// Strict on purpose of type: a number is not turned into text, and a missing key, which arrives as
// an invalid QVariant, gives nullopt.
std::optional<std::string> text(const QVariant& raw) {
    const auto value = plain(raw);
    if (value.userType() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

// Track ids come as D-Bus object paths from some players and as plain strings from others; both
// end up as the same text.
std::optional<std::string> objectPathOrText(const QVariant& raw) {
    const auto value = plain(raw);
    if (value.userType() == qMetaTypeId<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path().toStdString();
    }
    return text(value);
}

// Accepts the four integer types a player may use for a time and refuses doubles and strings.
std::optional<std::int64_t> integer(const QVariant& raw) {
    const auto value = plain(raw);
    switch (value.userType()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return value.toUInt();
    case QMetaType::ULongLong: {
        const auto v = value.toULongLong();
        // A value above the int64 maximum would turn negative in the cast below, so it counts as
        // absent.
        if (v > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(v);
    }
    default:
        return std::nullopt;
    }
}

// Only a D-Bus double is accepted, so an integer volume reads as absent, as do NaN and infinity.
std::optional<double> number(const QVariant& raw) {
    const auto value = plain(raw);
    if (value.userType() == QMetaType::Double) {
        const double v = value.toDouble();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> boolean(const QVariant& raw) {
    const auto value = plain(raw);
    if (value.userType() == QMetaType::Bool) {
        return value.toBool();
    }
    return std::nullopt;
}

// Takes a list already converted by Qt, a list still held in a QDBusArgument, or a single string.
// The list A, B becomes "A, B"; an empty list becomes an empty string that is present, not
// nullopt.
std::optional<std::string> artists(const QVariant& raw) {
    const auto value = plain(raw);
    if (value.userType() == QMetaType::QStringList) {
        return value.toStringList().join(u", "_s).toStdString();
    }
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == u"as"_s) {
            QStringList list;
            argument >> list;
            return list.join(u", "_s).toStdString();
        }
        return std::nullopt;
    }
    return text(value);
}

// An absent or oddly typed Metadata gives an empty map, so callers can look keys up without a
// check and get invalid variants.
QVariantMap metadataOf(const QVariantMap& properties) {
    const auto found = properties.find(u"Metadata"_s);
    if (found == properties.end()) {
        return {};
    }
    const auto value = plain(*found);
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == u"a{sv}"_s) {
            QVariantMap map;
            argument >> map;
            return map;
        }
        return {};
    }
    return value.toMap();
}

// Fields are filled independently: one that is missing or of the wrong type stays nullopt and does
// not spoil the others. Position is taken from the player's properties, while the length is part
// of the metadata.
PlayerReading readingOf(const QVariantMap& properties) {
    PlayerReading reading;
    const auto metadata = metadataOf(properties);
    reading.playbackStatus = text(properties.value(u"PlaybackStatus"_s));
    reading.title = text(metadata.value(u"xesam:title"_s));
    reading.artist = artists(metadata.value(u"xesam:artist"_s));
    reading.album = text(metadata.value(u"xesam:album"_s));
    reading.lengthMicros = integer(metadata.value(u"mpris:length"_s));
    reading.artUrl = text(metadata.value(u"mpris:artUrl"_s));
    reading.positionMicros = integer(properties.value(u"Position"_s));
    reading.shuffle = boolean(properties.value(u"Shuffle"_s));
    reading.loopStatus = text(properties.value(u"LoopStatus"_s));
    reading.volume = number(properties.value(u"Volume"_s));
    return reading;
}

// The bus name of the player that `application` names: first the names that
// say it themselves, then those whose DesktopEntry does.
std::optional<QString> findPlayer(QDBusConnection& bus, const std::string& application,
                                  const Deadline& deadline) {
    const auto reply =
        Player::callOn(bus, kBusService, kBusPath, kBusService, u"ListNames"_s, {}, deadline.remainingMs());
    if (!reply || reply->isEmpty()) {
        return std::nullopt;
    }
    QStringList players;
    for (const auto& name : reply->front().toStringList()) {
        if (name.startsWith(kPrefix)) {
            players.push_back(name);
        }
    }
    // ListNames promises no order, so sorting makes the choice repeatable when several names match
    // the same application.
    players.sort();
    // This pass costs no round trip, so a player whose name is enough is found even when others on
    // the bus are slow.
    for (const auto& name : players) {
        if (mediaPlayerIdentifier(std::nullopt, name.toStdString()) == application) {
            return name;
        }
    }
    for (const auto& name : players) {
        const Player player(bus, name, deadline);
        // Each silent player can cost up to 500 ms here: four of them take at most 2 seconds, and
        // less if the request's own time ends first. After that callOn() returns at once and the
        // loop runs out quickly.
        const auto entry = player.property(kRootInterface, u"DesktopEntry"_s, kLookupCallLimitMs);
        if (!entry) {
            continue;
        }
        if (mediaPlayerIdentifier(text(*entry), name.toStdString()) == application) {
            return name;
        }
    }
    return std::nullopt;
}

// Success for an operation with nothing to report is an empty reading, so that it differs from
// nullopt, which means failure.
ScriptResult done(bool ok) {
    return ok ? ScriptResult(PlayerReading{}) : std::nullopt;
}

// Micros of a seek target, none beyond what the player's int64 takes.
std::optional<qlonglong> micros(double seconds) {
    const double value = std::round(seconds * 1'000'000.0);
    // The limit of 9.2e18 lies just under the int64 maximum of about 9.223e18, so the cast below
    // is always defined. For example 1.5 seconds gives 1500000, while -1 and NaN give nullopt.
    if (!std::isfinite(value) || value < 0 || value >= 9.2e18) {
        return std::nullopt;
    }
    return static_cast<qlonglong>(value);
}

// Fetches all properties in one call, because both the track id and the position may be needed. An
// unusable target is refused before the player is asked for anything.
ScriptResult seek(const Player& player, double seconds) {
    const auto target = micros(seconds);
    if (!target) {
        return std::nullopt;
    }
    const auto properties = player.allProperties(kPlayerInterface);
    if (!properties) {
        return std::nullopt;
    }
    const auto trackId = objectPathOrText(metadataOf(*properties).value(u"mpris:trackid"_s));
    if (trackId && isTrackPath(*trackId)) {
        return done(player
                        .call(kPlayerInterface, u"SetPosition"_s,
                              {QVariant::fromValue(QDBusObjectPath(QString::fromStdString(*trackId))),
                               QVariant::fromValue(*target)})
                        .has_value());
    }
    // Without a track to name, a relative step from where the player is; a
    // player that does not say where it is cannot be stepped to a place.
    auto rawPosition = properties->value(u"Position"_s);
    // The position may be missing from GetAll, so it is asked for alone. If that fails too, the
    // invalid QVariant makes integer() return nullopt and the seek fails.
    if (!properties->contains(u"Position"_s)) {
        rawPosition = player.property(kPlayerInterface, u"Position"_s).value_or(QVariant());
    }
    const auto position = integer(rawPosition);
    if (!position) {
        return std::nullopt;
    }
    // Seek takes an offset, not a place: for a target of 90 s with the player at 60 s it sends
    // 30000000, and going back gives a negative number.
    return done(player
                    .call(kPlayerInterface, u"Seek"_s,
                          {QVariant::fromValue(static_cast<qlonglong>(*target - *position))})
                    .has_value());
}

// Set, read back and, when the player settled below, set once more: all
// within the one request, so that no other request comes between.
ScriptResult restoreVolume(const Player& player, double volume) {
    const auto target = volumePercent(volume);
    // The target is a whole percentage, so 40 is sent as 0.4. Only a failure up to this point
    // fails the request.
    if (!target || !player.set(u"Volume"_s, *target / 100.0)) {
        return std::nullopt;
    }
    const auto readBack = player.property(kPlayerInterface, u"Volume"_s);
    const auto settled = readBack ? number(*readBack) : std::nullopt;
    const auto percent = settled ? volumePercent(*settled) : std::nullopt;
    // A failed or unreadable read-back leaves percent empty, and then no correction is sent.
    if (const auto again = percent ? volumeRestoreCorrection(*target, *percent) : std::nullopt) {
        player.set(u"Volume"_s, *again / 100.0);
    }
    // The first set was accepted, so the result is success even if the read-back or the correction
    // failed or ran out of time.
    return PlayerReading{};
}

// Fails only when GetAll fails; a position that cannot be had just stays absent in the reading.
ScriptResult read(const Player& player) {
    auto properties = player.allProperties(kPlayerInterface);
    if (!properties) {
        return std::nullopt;
    }
    if (!properties->contains(u"Position"_s)) {
        // Some players leave the position out of GetAll but answer it alone.
        if (auto position = player.property(kPlayerInterface, u"Position"_s)) {
            properties->insert(u"Position"_s, *position);
        }
    }
    return readingOf(*properties);
}

} // namespace

MprisScriptRunner::MprisScriptRunner(QDBusConnection bus) : bus_(std::move(bus)) {}

// Time spent waiting for the lock and finding the player comes out of the same timeout as the
// operation itself.
ScriptResult MprisScriptRunner::perform(const ScriptRequest& request, double timeoutSeconds) {
    const Deadline deadline(timeoutSeconds);
    // Locking is deferred so that the wait can be bounded: a plain lock would let a caller hang
    // behind another request past its own deadline.
    std::unique_lock lock(oneAtATime_, std::defer_lock);
    if (!lock.try_lock_until(deadline.end())) {
        return std::nullopt;
    }
    if (!isValidDesktopFileId(request.application)) {
        return std::nullopt;
    }
    const auto service = findPlayer(bus_, request.application, deadline);
    if (!service) {
        // Activate is the one operation that answers with a reading when no service was found,
        // with isRunning set to false; the others return nullopt.
        if (request.operation == PlayerOperation::activate) {
            PlayerReading absent;
            absent.isRunning = false;
            return absent;
        }
        return std::nullopt;
    }
    const Player player(bus_, *service, deadline);
    switch (request.operation) {
    case PlayerOperation::play:
        return done(player.call(kPlayerInterface, u"Play"_s).has_value());
    case PlayerOperation::pause:
        return done(player.call(kPlayerInterface, u"Pause"_s).has_value());
    case PlayerOperation::playPause:
        return done(player.call(kPlayerInterface, u"PlayPause"_s).has_value());
    case PlayerOperation::next:
        return done(player.call(kPlayerInterface, u"Next"_s).has_value());
    case PlayerOperation::previous:
        return done(player.call(kPlayerInterface, u"Previous"_s).has_value());
    case PlayerOperation::seekTo:
        return seek(player, request.seconds);
    // The four reads share one full reading, and the caller picks the fields it needs.
    case PlayerOperation::readNowPlaying:
    case PlayerOperation::readModes:
    case PlayerOperation::readArtworkAddress:
    case PlayerOperation::readVolume:
        return read(player);
    case PlayerOperation::setShuffle:
        return done(player.set(u"Shuffle"_s, request.on));
    case PlayerOperation::setRepeat:
        // Repeat is a plain on or off here, so the player's "Track" mode is never set.
        return done(player.set(u"LoopStatus"_s, request.on ? u"Playlist"_s : u"None"_s));
    case PlayerOperation::setVolume:
        // std::clamp passes NaN through unchanged, so it has to be refused first. Finite values
        // are brought into range: 1.5 is sent as 1.0.
        if (!std::isfinite(request.volume)) {
            return std::nullopt;
        }
        return done(player.set(u"Volume"_s, std::clamp(request.volume, 0.0, 1.0)));
    case PlayerOperation::restoreVolume:
        return restoreVolume(player, request.volume);
    case PlayerOperation::activate:
        return done(player.call(kRootInterface, u"Raise"_s).has_value());
    }
    return std::nullopt;
}

} // namespace platform
