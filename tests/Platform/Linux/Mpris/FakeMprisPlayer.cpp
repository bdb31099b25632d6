// tavrin_fake_mpris_player: a media player for tests, on the session bus
// that DBUS_SESSION_BUS_ADDRESS names (start a private one; never the user's).
//
//   tavrin_fake_mpris_player --name NAME [--identity TEXT] [--desktop-entry ID]
//       [--title T] [--artist A] [--album B] [--length MICROS] [--trackid PATH] [--trackid-text T]
//       [--art-url URL] [--status Playing|Paused|Stopped] [--position MICROS] [--rate R]
//
// It owns org.mpris.MediaPlayer2.NAME and answers the MPRIS root and player
// interfaces. Standard output: "ready" once the name is owned, then one line
// per call it receives ("call Play", "call SetPosition /t/1 5000000",
// "call Seek -2000000", "set Volume 0.5", "call Raise"). Standard input, one
// command per line (each change is signalled with PropertiesChanged at once):
//   title T | artist A | artists A|B|C | album B | length MICROS | trackid PATH
//   arturl URL | track TITLE|ARTIST|ALBUM|LENGTH|TRACKID   (one signal for all)
//   status Playing|Paused|Stopped | rate R | volume V | desktop-entry ID | identity T
//   invalidate TITLE       (a new title, signalled only as "Metadata changed")
//   position MICROS        (no signal, as players do)
//   seeked MICROS          (sets the position and emits Seeked)
//   hang | answer          (stop answering calls / answer again; signals go on)
//   delay-position MS      (answer a Position read MS milliseconds late; 0: at once)
//   fail-position | answer-position   (refuse Position reads / answer them again)
//   wrong-types            (metadata, status, rate and position of wrong D-Bus types)
//   flood N                (N metadata signals, titles "<title> #1" … "<title> #N")
//   echo TEXT              (prints TEXT: a sync point for the test)
//   exit | crash           (release the name and quit / die by SIGKILL)
// The player ends with its parent, and keeps running when its input ends.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The line feed comes with a flush: through a pipe the stream would otherwise hold the text back,
// and a test waiting for it would time out.
void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

// The state of the pretend player and its D-Bus side. The fields are plain and public: main fills
// them before the name is owned, run changes them on command, and property reads build their maps
// from them afresh. Setting a field signals nothing by itself; setStatus, seeked, changed,
// invalidated and metadataChanged do that.
class FakePlayer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit FakePlayer(QDBusConnection bus) : bus_(std::move(bus)) {}

    QString identity = QStringLiteral("Fake Player");
    QString desktopEntry;
    // An empty text leaves its entry out of the metadata, so a test can have a player that does
    // not tell its album or track id.
    QString title, album, trackId, artUrl;
    bool trackIdIsText = false; // sent as a plain string, as some players do
    QStringList artists;
    // In microseconds; a negative value means that no length is sent, while 0 is sent as a length.
    qlonglong length = -1;
    QString status = QStringLiteral("Stopped");
    double rate = 1.0;
    double volume = 1.0;
    qlonglong position = 0;
    // Silences answers to incoming calls only; signals still go out, and so does a Position reply
    // whose delay had begun before.
    bool hanging = false;
    // Once set it stays on: no command turns it back, so a test that needs proper types again
    // starts a new player.
    bool wrongTypes = false;
    // This and positionFails touch just a Get of Position; GetAll still answers at once with the
    // position in it.
    int positionDelayMs = 0;
    bool positionFails = false;

    QString introspect(const QString& path) const override {
        if (path != kPath) {
            return {};
        }
        // A description for clients, with no part in dispatch: a method or property added here
        // also needs its branch in handleMessage or its entry in the property maps, with the same
        // D-Bus type (x is a 64-bit integer, which qlonglong gives).
        return QStringLiteral(
            "<interface name=\"org.mpris.MediaPlayer2\">"
            "<method name=\"Raise\"/><method name=\"Quit\"/>"
            "<property name=\"Identity\" type=\"s\" access=\"read\"/>"
            "<property name=\"DesktopEntry\" type=\"s\" access=\"read\"/>"
            "<property name=\"CanQuit\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanRaise\" type=\"b\" access=\"read\"/>"
            "<property name=\"HasTrackList\" type=\"b\" access=\"read\"/>"
            "<property name=\"SupportedUriSchemes\" type=\"as\" access=\"read\"/>"
            "<property name=\"SupportedMimeTypes\" type=\"as\" access=\"read\"/>"
            "</interface>"
            "<interface name=\"org.mpris.MediaPlayer2.Player\">"
            "<method name=\"Next\"/><method name=\"Previous\"/><method name=\"Pause\"/>"
            "<method name=\"PlayPause\"/><method name=\"Stop\"/><method name=\"Play\"/>"
            "<method name=\"Seek\"><arg name=\"Offset\" type=\"x\" direction=\"in\"/></method>"
            "<method name=\"SetPosition\"><arg name=\"TrackId\" type=\"o\" direction=\"in\"/>"
            "<arg name=\"Position\" type=\"x\" direction=\"in\"/></method>"
            "<method name=\"OpenUri\"><arg name=\"Uri\" type=\"s\" direction=\"in\"/></method>"
            "<signal name=\"Seeked\"><arg name=\"Position\" type=\"x\"/></signal>"
            "<property name=\"PlaybackStatus\" type=\"s\" access=\"read\"/>"
            "<property name=\"LoopStatus\" type=\"s\" access=\"readwrite\"/>"
            "<property name=\"Rate\" type=\"d\" access=\"readwrite\"/>"
            "<property name=\"Shuffle\" type=\"b\" access=\"readwrite\"/>"
            "<property name=\"Metadata\" type=\"a{sv}\" access=\"read\"/>"
            "<property name=\"Volume\" type=\"d\" access=\"readwrite\"/>"
            "<property name=\"Position\" type=\"x\" access=\"read\"/>"
            "<property name=\"MinimumRate\" type=\"d\" access=\"read\"/>"
            "<property name=\"MaximumRate\" type=\"d\" access=\"read\"/>"
            "<property name=\"CanGoNext\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanGoPrevious\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanPlay\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanPause\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanSeek\" type=\"b\" access=\"read\"/>"
            "<property name=\"CanControl\" type=\"b\" access=\"read\"/>"
            "</interface>");
    }

    // Deals with the calls made to the object. Replies are sent by hand, so a true result tells Qt
    // only that the message was taken care of, whether the caller got a value, an error or
    // silence.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) {
            return false;
        }
        if (hanging) {
            return true; // the caller waits until its own timeout
        }
        const QString member = message.member();
        const QVariantList args = message.arguments();
        if (message.interface() == kProperties) {
            return handleProperties(member, args, message, connection);
        }
        // These calls are only reported and acknowledged: the track, the status and the process
        // stay as they were, so a test makes any track change itself through standard input.
        if (member == QLatin1String("Raise") || member == QLatin1String("Quit") ||
            member == QLatin1String("Next") || member == QLatin1String("Previous") ||
            member == QLatin1String("OpenUri")) {
            say(QStringLiteral("call ") + member);
        } else if (member == QLatin1String("Play")) {
            say(QStringLiteral("call Play"));
            setStatus(QStringLiteral("Playing"));
        } else if (member == QLatin1String("Pause")) {
            say(QStringLiteral("call Pause"));
            setStatus(QStringLiteral("Paused"));
        } else if (member == QLatin1String("Stop")) {
            say(QStringLiteral("call Stop"));
            setStatus(QStringLiteral("Stopped"));
        } else if (member == QLatin1String("PlayPause")) {
            say(QStringLiteral("call PlayPause"));
            // Any status but Playing, so Stopped as well as Paused, turns to Playing.
            setStatus(status == QLatin1String("Playing") ? QStringLiteral("Paused")
                                                         : QStringLiteral("Playing"));
        } else if (member == QLatin1String("Seek") && args.size() == 1) {
            const qlonglong offset = args[0].toLongLong();
            say(QStringLiteral("call Seek ") + QString::number(offset));
            // An offset past the start stops at 0: at position 1000000 an offset of -2000000 gives
            // max(0, -1000000) = 0. The length sets no upper limit.
            seeked(std::max<qlonglong>(0, position + offset));
        } else if (member == QLatin1String("SetPosition") && args.size() == 2) {
            const QString track = args[0].value<QDBusObjectPath>().path();
            const qlonglong to = args[1].toLongLong();
            say(QStringLiteral("call SetPosition ") + track + QLatin1Char(' ') + QString::number(to));
            // A call meant for another track, or with a negative position, is still reported and
            // acknowledged but moves nothing and emits no Seeked.
            if (track == trackId && to >= 0) {
                seeked(to);
            }
        } else {
            // A known name with the wrong number of arguments, such as Seek with none, also ends
            // here, and nothing is printed for it.
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                         QStringLiteral("no such method")));
            return true;
        }
        connection.send(message.createReply());
        return true;
    }

    QVariantMap metadata() const {
        QVariantMap map;
        // The types are ones a client will not expect: numbers for title, artist and cover, a list
        // for the album, a text for the length. The track id is left out, and the real fields are
        // not used.
        if (wrongTypes) {
            map.insert(QStringLiteral("xesam:title"), 7);
            map.insert(QStringLiteral("xesam:artist"), 5);
            map.insert(QStringLiteral("xesam:album"), QStringList{QStringLiteral("not a text")});
            map.insert(QStringLiteral("mpris:length"), QStringLiteral("long"));
            map.insert(QStringLiteral("mpris:artUrl"), 3);
            return map;
        }
        if (!trackId.isEmpty()) {
            // The D-Bus type depends on the C++ type in the variant: a QDBusObjectPath travels as
            // o, a QString as s. An empty id never gets here, since it would not be a valid object
            // path.
            map.insert(QStringLiteral("mpris:trackid"),
                       trackIdIsText ? QVariant(trackId) : QVariant::fromValue(QDBusObjectPath(trackId)));
        }
        if (!title.isEmpty()) {
            map.insert(QStringLiteral("xesam:title"), title);
        }
        if (!artists.isEmpty()) {
            map.insert(QStringLiteral("xesam:artist"), artists);
        }
        if (!album.isEmpty()) {
            map.insert(QStringLiteral("xesam:album"), album);
        }
        if (length >= 0) {
            map.insert(QStringLiteral("mpris:length"), length);
        }
        if (!artUrl.isEmpty()) {
            map.insert(QStringLiteral("mpris:artUrl"), artUrl);
        }
        return map;
    }

    QVariantMap playerProperties() const {
        QVariantMap p;
        p.insert(QStringLiteral("PlaybackStatus"), wrongTypes ? QVariant(1) : QVariant(status));
        p.insert(QStringLiteral("LoopStatus"), QStringLiteral("None"));
        p.insert(QStringLiteral("Rate"), wrongTypes ? QVariant(QStringLiteral("fast")) : QVariant(rate));
        p.insert(QStringLiteral("Shuffle"), false);
        p.insert(QStringLiteral("Metadata"), metadata());
        p.insert(QStringLiteral("Volume"), volume);
        p.insert(QStringLiteral("Position"),
                 wrongTypes ? QVariant(QStringLiteral("here")) : QVariant(qlonglong(position)));
        p.insert(QStringLiteral("MinimumRate"), 1.0);
        p.insert(QStringLiteral("MaximumRate"), 1.0);
        for (const char* can :
             {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek", "CanControl"}) {
            p.insert(QString::fromLatin1(can), true);
        }
        return p;
    }

    QVariantMap rootProperties() const {
        QVariantMap p;
        p.insert(QStringLiteral("Identity"), identity);
        // Without an entry the property is missing and not empty: GetAll leaves it out and Get
        // answers with an error.
        if (!desktopEntry.isEmpty()) {
            p.insert(QStringLiteral("DesktopEntry"), desktopEntry);
        }
        p.insert(QStringLiteral("CanQuit"), false);
        p.insert(QStringLiteral("CanRaise"), true);
        p.insert(QStringLiteral("HasTrackList"), false);
        p.insert(QStringLiteral("SupportedUriSchemes"), QStringList{});
        p.insert(QStringLiteral("SupportedMimeTypes"), QStringList{});
        return p;
    }

    // Sends the new values with the signal, so a client needs no read of its own. The empty list
    // at the end is the third argument of PropertiesChanged and must stay, or the signature would
    // no longer be the sa{sv}as that the interface defines.
    void changed(const QString& interface, const QVariantMap& values) {
        auto signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
        signal << interface << values << QStringList{};
        bus_.send(signal);
    }
    void invalidated(const QString& property) {
        auto signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
        signal << kPlayer << QVariantMap{} << QStringList{property};
        bus_.send(signal);
    }
    void metadataChanged() { changed(kPlayer, {{QStringLiteral("Metadata"), metadata()}}); }
    void setStatus(const QString& s) {
        status = s;
        changed(kPlayer, {{QStringLiteral("PlaybackStatus"), status}});
    }
    // The new position goes out in Seeked and not in PropertiesChanged. It is stored first, so a
    // client that reads Position on the signal gets the same number.
    void seeked(qlonglong to) {
        position = to;
        auto signal = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
        signal << position;
        bus_.send(signal);
    }

private:
    bool handleProperties(const QString& member, const QVariantList& args, const QDBusMessage& message,
                          const QDBusConnection& connection) {
        // value() gives an empty variant for a missing argument, so a short call is not read out
        // of bounds. For an unknown interface the map is empty: GetAll then answers with an empty
        // map, Get with an error.
        const QString interface = args.value(0).toString();
        const QVariantMap all = interface == kRoot     ? rootProperties()
                                : interface == kPlayer ? playerProperties()
                                                       : QVariantMap{};
        if (member == QLatin1String("GetAll")) {
            connection.send(message.createReply(all));
            return true;
        }
        // Position is handled before the general Get so that it can fail or come late; failing
        // wins over the delay when both are set.
        if (member == QLatin1String("Get") && interface == kPlayer &&
            args.value(1).toString() == QLatin1String("Position")) {
            if (positionFails) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                         QStringLiteral("no position now")));
                return true;
            }
            if (positionDelayMs > 0) {
                // The timer leaves the event loop free, so commands and other calls go on
                // meanwhile. The message is copied for the later reply, but the position is read
                // when the timer fires: moved from 5 to 9 during the delay, it answers 9.
                QTimer::singleShot(positionDelayMs, [this, message, connection] {
                    QDBusConnection(connection)
                        .send(message.createReply(QVariant::fromValue(
                            QDBusVariant(playerProperties().value(QStringLiteral("Position"))))));
                });
                return true;
            }
        }
        if (member == QLatin1String("Get") && all.contains(args.value(1).toString())) {
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(all.value(args[1].toString())))));
            return true;
        }
        if (member == QLatin1String("Set") && args.size() == 3) {
            const QString name = args[1].toString();
            // The value of Set arrives wrapped in a variant; its content is taken out for the
            // printed line, the stored field and the signal. Setting Volume to 0.5 prints "set
            // Volume 0.5".
            const QVariant value = args[2].value<QDBusVariant>().variant();
            say(QStringLiteral("set ") + name + QLatin1Char(' ') + value.toString());
            if (name == QLatin1String("Volume")) {
                volume = value.toDouble();
            } else if (name == QLatin1String("Rate")) {
                rate = value.toDouble();
            }
            // Here the reply leaves before the signal, the other way round than for Play or Pause.
            connection.send(message.createReply());
            changed(kPlayer, {{name, value}});
            return true;
        }
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                 QStringLiteral("no such property")));
        return true;
    }

    QDBusConnection bus_;
};

// Replaces all five fields at once, so a part left out clears its field:
// "Song|Band||180000000|/t/1" has no album and lasts three minutes, while "Song" alone also drops
// artist, length and track id. The cover and trackIdIsText stay as they are.
void setTrack(FakePlayer& player, const QStringList& parts) {
    player.title = parts.value(0);
    player.artists = parts.value(1).isEmpty() ? QStringList{} : QStringList{parts.value(1)};
    player.album = parts.value(2);
    player.length = parts.value(3).isEmpty() ? -1 : parts.value(3).toLongLong();
    player.trackId = parts.value(4);
}

// One command line from standard input; false when it asks the player to quit.
bool run(FakePlayer& player, const QString& line) {
    // The cut is at the first space, so "title My Song" gives the value "My Song". Without a space
    // the value is empty: "title" alone takes the title away, and "length" alone sets 0.
    const int space = line.indexOf(QLatin1Char(' '));
    const QString word = space < 0 ? line : line.left(space);
    const QString value = space < 0 ? QString() : line.mid(space + 1);
    // Branches that change only metadata do not return and reach the single signal at the end, so
    // track sends one signal for all its fields. The others send their own signal, or none, and
    // return first.
    if (word == QLatin1String("title")) {
        player.title = value;
    } else if (word == QLatin1String("artist")) {
        player.artists = QStringList{value};
    } else if (word == QLatin1String("artists")) {
        player.artists = value.split(QLatin1Char('|'));
    } else if (word == QLatin1String("album")) {
        player.album = value;
    } else if (word == QLatin1String("length")) {
        player.length = value.toLongLong();
    } else if (word == QLatin1String("trackid")) {
        player.trackId = value;
    } else if (word == QLatin1String("arturl")) {
        player.artUrl = value;
    } else if (word == QLatin1String("track")) {
        setTrack(player, value.split(QLatin1Char('|')));
    } else if (word == QLatin1String("status")) {
        player.setStatus(value);
        return true;
    } else if (word == QLatin1String("rate")) {
        player.rate = value.toDouble();
        player.changed(kPlayer, {{QStringLiteral("Rate"), player.rate}});
        return true;
    } else if (word == QLatin1String("volume")) {
        player.volume = value.toDouble();
        player.changed(kPlayer, {{QStringLiteral("Volume"), player.volume}});
        return true;
    } else if (word == QLatin1String("desktop-entry")) {
        player.desktopEntry = value;
        player.changed(kRoot, {{QStringLiteral("DesktopEntry"), value}});
        return true;
    } else if (word == QLatin1String("identity")) {
        player.identity = value;
        player.changed(kRoot, {{QStringLiteral("Identity"), value}});
        return true;
    } else if (word == QLatin1String("invalidate")) {
        player.title = value;
        player.invalidated(QStringLiteral("Metadata"));
        return true;
    } else if (word == QLatin1String("position")) {
        player.position = value.toLongLong();
        return true;
    } else if (word == QLatin1String("seeked")) {
        player.seeked(value.toLongLong());
        return true;
    } else if (word == QLatin1String("hang")) {
        player.hanging = true;
        return true;
    } else if (word == QLatin1String("answer")) {
        player.hanging = false;
        return true;
    } else if (word == QLatin1String("delay-position")) {
        player.positionDelayMs = value.toInt();
        return true;
    } else if (word == QLatin1String("fail-position")) {
        player.positionFails = true;
        return true;
    } else if (word == QLatin1String("answer-position")) {
        player.positionFails = false;
        return true;
    } else if (word == QLatin1String("wrong-types")) {
        player.wrongTypes = true;
        // Sends the whole player map, Position included, so clients that follow signals meet the
        // wrong types without a read.
        player.changed(kPlayer, player.playerProperties());
        return true;
    } else if (word == QLatin1String("flood")) {
        // The title is taken once before the loop, or the numbers would pile up. From "Song",
        // flood 3 sends "Song #1" to "Song #3" and leaves "Song #3" as the title; returning
        // afterwards avoids a fourth signal.
        const QString base = player.title;
        const int count = value.toInt();
        for (int i = 1; i <= count; ++i) {
            player.title = base + QStringLiteral(" #") + QString::number(i);
            player.metadataChanged();
        }
        return true;
    } else if (word == QLatin1String("echo")) {
        say(value);
        return true;
    } else if (word == QLatin1String("exit")) {
        return false;
    } else if (word == QLatin1String("crash")) {
        ::raise(SIGKILL);
    } else {
        std::cerr << "tavrin_fake_mpris_player: unknown command: " << line.toStdString() << std::endl;
        return true;
    }
    player.metadataChanged();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << "tavrin_fake_mpris_player: no session bus" << std::endl;
        return 1;
    }
    FakePlayer player(bus);
    QString name;
    const QStringList args = app.arguments();
    // Flags and values go in pairs: an unknown flag is skipped with its value, and a last flag
    // without a value is ignored. Fields are set directly, with no signals, as the object is not
    // on the bus yet.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& flag = args[i];
        const QString& value = args[i + 1];
        if (flag == QLatin1String("--name")) {
            name = value;
        } else if (flag == QLatin1String("--identity")) {
            player.identity = value;
        } else if (flag == QLatin1String("--desktop-entry")) {
            player.desktopEntry = value;
        } else if (flag == QLatin1String("--title")) {
            player.title = value;
        } else if (flag == QLatin1String("--artist")) {
            player.artists = QStringList{value};
        } else if (flag == QLatin1String("--album")) {
            player.album = value;
        } else if (flag == QLatin1String("--length")) {
            player.length = value.toLongLong();
        } else if (flag == QLatin1String("--trackid")) {
            player.trackId = value;
        } else if (flag == QLatin1String("--trackid-text")) {
            player.trackId = value;
            player.trackIdIsText = true;
        } else if (flag == QLatin1String("--art-url")) {
            player.artUrl = value;
        } else if (flag == QLatin1String("--status")) {
            player.status = value;
        } else if (flag == QLatin1String("--position")) {
            player.position = value.toLongLong();
        } else if (flag == QLatin1String("--rate")) {
            player.rate = value.toDouble();
        }
    }
    if (name.isEmpty()) {
        std::cerr << "usage: tavrin_fake_mpris_player --name NAME [options]" << std::endl;
        return 2;
    }
    // The object is registered before the name, so a client that sees the name appear can call it
    // at once. "ready" comes after both, which makes it the point to wait for.
    if (!bus.registerVirtualObject(kPath, &player) ||
        !bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + name)) {
        std::cerr << "tavrin_fake_mpris_player: the name is taken" << std::endl;
        return 1;
    }
    say(QStringLiteral("ready"));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        // Reading the descriptor itself keeps unread lines where the notifier sees them; std::cin
        // could take several lines into its own buffer, with no further activation to fetch them.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // An ended input stays readable, so without this the notifier would fire again and
            // again.
            input.setEnabled(false); // input ended: go on playing
            return;
        }
        pending.append(buffer, static_cast<size_t>(n));
        // One read can bring several commands or part of one. The rest waits in pending as bytes
        // and turns into text only when its line is whole, so a UTF-8 character split between two
        // reads survives.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const QString line = QString::fromStdString(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (!run(player, line)) {
                // The name is given up first, while the event loop and the connection still exist,
                // and then the loop is told to end. Lines that follow exit in the buffer are not
                // run.
                bus.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.") + name);
                app.quit();
                return;
            }
        }
    });
    return app.exec();
}

#include "FakeMprisPlayer.moc"
