/*
 * Answers which applications are installed, which media players run and which window is in front,
 * and opens or raises applications, files and the Trash. Three sources feed it: desktop entries
 * read in the background, MPRIS names on the session bus, and properties of the X11 root window.
 * Their results land in plain members that the lookups read without a lock, so everything except
 * reading the entries belongs on the main thread. Lookups that wait for X replies also schedule a
 * drain of xcb's event queue. Bus calls are asynchronous, and their handlers are tied to the
 * object's lifetime.
 */
#include "Platform/Linux/Qt/DesktopWorkspace.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/FileURL.h"
#include "Platform/Files.h"
#include "Platform/Linux/DetachedLaunch.h"
#include "Platform/Linux/XcbAtom.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <xcb/xcb.h>

namespace platform {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// The prefix alone marks a bus name as a player. The full name then serves as the player's handle
// throughout.
const QString kPlayerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Names and entries are short; a player that sends more is cut.
constexpr qsizetype kLongestText = 1024;
// New entries are looked for at most this often when an unknown player turns up.
constexpr double kReloadIntervalSeconds = 30;
// Beyond this many windows the desktop is not one we are asked to search.
constexpr std::uint32_t kMostWindows = 1024;

// Reads one property sent by another process. Anything but a real string is refused, and an empty
// one counts as missing so that describe falls through to its next source.
std::optional<std::string> textOf(const QVariantMap& properties, const QString& key) {
    const auto value = properties.value(key);
    if (value.metaType().id() != QMetaType::QString) {
        return std::nullopt;
    }
    // Cut before conversion, so the limit counts UTF-16 units and the UTF-8 result can have more
    // bytes than that.
    const auto text = value.toString().left(kLongestText);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdString();
}

// Asks for a window's class; readWindowClass reads the answer, so that many
// windows can be asked in one round trip.
xcb_get_property_cookie_t askWindowClass(xcb_connection_t* xcb, std::uint32_t window) {
    // Nothing is waited for here; the cookie has to go to readWindowClass once. The length counts
    // 32-bit units, so 256 lets at most 1024 bytes through.
    return xcb_get_property(xcb, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
}

// The class in the answer to askWindowClass; none when the window has none
// or is gone.
std::optional<WindowClass> readWindowClass(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie) {
    // Reply and error may each be null, and free accepts that. The property is a byte string,
    // hence the demand for format 8; any other format counts as no class.
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_property_reply(xcb, cookie, &error);
    std::free(error);
    std::optional<WindowClass> windowClass;
    if (reply != nullptr && reply->format == 8) {
        windowClass = parseWindowClass(
            std::string_view(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply))));
    }
    std::free(reply);
    return windowClass;
}

// Runs `done` once with the reply or the error, from the event loop. Watcher and connection both
// hang on `context`, so `done` is not called after the context is destroyed and may capture it as
// a bare pointer.
void whenAnswered(const QDBusPendingCall& call, QObject* context,
                  std::function<void(const QDBusMessage&)> done) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         // Deferred because the watcher is still emitting its own signal here.
                         // `done` can go on using the reply, since the deletion waits for the
                         // event loop.
                         finished->deleteLater();
                         done(finished->reply());
                     });
}

} // namespace

DesktopWorkspace::Options DesktopWorkspace::optionsFromEnvironment() {
    Options options;
    const auto home = files::environmentValue("HOME").value_or("/");
    options.applicationDirectories = applicationDirectories(files::environmentValue("XDG_DATA_HOME"),
                                                            files::environmentValue("XDG_DATA_DIRS"), home);
    // The first variable with a non-empty value decides alone: with LC_ALL empty and LANG set to
    // es_ES.UTF-8, LANG is used. If none has a value, the default languages in Options stay.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = files::environmentValue(variable); value && !value->empty()) {
            options.languages = desktopEntryLanguages(*value);
            break;
        }
    }
    const auto dataHome = files::environmentValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    const std::filesystem::path base = dataHome && !dataHome->empty() && dataHome->front() == '/'
                                           ? std::filesystem::path(*dataHome)
                                           : std::filesystem::path(home) / ".local/share";
    // Derived from the data folder chosen above: with HOME at /home/u and no XDG_DATA_HOME it is
    // /home/u/.local/share/Trash/files. openTrash falls back to this folder.
    options.trashFilesFolder = base / "Trash" / "files";
    options.searchPath = files::environmentValue("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    options.terminal = files::environmentValue("TERMINAL");
    return options;
}

// self_ must exist before loadEntries runs, since the background result reaches the object only
// through a weak pointer to it. An empty launcher is replaced by launchDetached.
DesktopWorkspace::DesktopWorkspace(Logger logger, Background& background, RunLoop& mainLoop, Options options,
                                   QDBusConnection bus, Launcher launcher)
    : logger_(std::move(logger)), background_(background), mainLoop_(mainLoop), options_(std::move(options)),
      bus_(std::move(bus)), launcher_(launcher ? std::move(launcher) : Launcher(launchDetached)),
      self_(std::make_shared<DesktopWorkspace*>(this)) {
    loadEntries();
    if (!bus_.isConnected()) {
        logger_.error("Sin bus de sesión: no se ven los reproductores");
        // With no bus there is no list to wait for, so listing counts as done at once.
        playersListed_ = true;
    } else {
        // Subscribed before the names are listed, so a player that starts in between is not
        // missed. One reported by both ways is filtered in playerAppeared.
        if (!bus_.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                          SLOT(onNameOwnerChanged(QString, QString, QString)))) {
            logger_.error("No se pueden seguir los reproductores del bus de sesión");
        }
        listPlayers();
    }
    // A display name of "-" switches X11 off, while an empty one means the default display.
    // Without X the rest keeps working: window lookups then find nothing.
    if (options_.displayName != "-" && !connectX11(options_.displayName)) {
        logger_.info("Sin servidor X: no se sigue la aplicación activa");
    }
}

DesktopWorkspace::~DesktopWorkspace() {
    // The notifier watches the connection's descriptor, so it has to go before xcb_disconnect
    // closes that descriptor.
    notifier_.reset();
    disconnectX11();
}

double DesktopWorkspace::steadySeconds() {
    // A monotonic clock, so changing the system time neither shortens nor stretches the relaunch
    // guard and the reload interval.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int DesktopWorkspace::callTimeoutMs() const {
    // Keeps the timeout between 1 ms and one minute: 0 becomes 1 ms, 2.5 becomes 2500 and 120
    // becomes 60000. The lower bound also rules out a negative value, which D-Bus would take as
    // its default timeout.
    return static_cast<int>(std::clamp(options_.callTimeoutSeconds, 0.001, 60.0) * 1000);
}

// ---- installed applications

void DesktopWorkspace::loadEntries() {
    // Stays set until setEntries runs, and keeps playerDescribed from starting a second read
    // meanwhile.
    reloadingEntries_ = true;
    lastReload_ = steadySeconds();
    // The worker gets copies and never touches the object, which may be destroyed while the
    // folders are being read.
    auto directories = options_.applicationDirectories;
    auto languages = options_.languages;
    std::weak_ptr<DesktopWorkspace*> self = self_;
    background_.deliver<std::vector<DesktopEntry>>(
        mainLoop_, [directories, languages] { return readDesktopEntries(directories, languages); },
        [self](std::vector<DesktopEntry> entries) {
            if (const auto workspace = self.lock()) {
                (*workspace)->setEntries(std::move(entries));
            }
        });
}

// Replaces the whole list, which invalidates every DesktopEntry pointer handed out by
// entryForIdentifier and entryAt. Those pointers must not be kept across a return to the main
// loop.
void DesktopWorkspace::setEntries(std::vector<DesktopEntry> entries) {
    entries_ = std::move(entries);
    entriesLoaded_ = true;
    reloadingEntries_ = false;
    // Cached icons belong to the old entries, and the cache also remembers failures, so a newly
    // installed icon would stay missing without this.
    icons_.clear();
    // Players that turned up before the entries were read have no URL and perhaps no name. The
    // identity and entry name they reported were kept so that describe can be run again here.
    for (auto& player : players_) {
        player.app =
            describe(QString::fromStdString(player.app.handle), player.identity, player.desktopEntry);
    }
}

const DesktopEntry* DesktopWorkspace::entryForIdentifier(std::string_view identifier) const {
    if (!isValidDesktopFileId(identifier)) {
        return nullptr;
    }
    // Accepts both the raw desktop file id and the identifier mapped from it. The first match in
    // list order wins.
    for (const auto& entry : entries_) {
        if (entry.id == identifier || applicationIdentifier(entry.id) == identifier) {
            return &entry;
        }
    }
    return nullptr;
}

const DesktopEntry* DesktopWorkspace::entryAt(std::string_view url) const {
    for (const auto& entry : entries_) {
        // Compares the path's text exactly, so callers must pass a string this class handed out
        // earlier, not another spelling of the same path.
        if (entry.path.native() == url) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::string> DesktopWorkspace::urlForApplication(std::string_view bundleIdentifier) const {
    const auto* entry = entryForIdentifier(bundleIdentifier);
    return entry ? std::optional(entry->path.string()) : std::nullopt;
}

std::optional<std::string> DesktopWorkspace::displayName(std::string_view url) const {
    const auto* entry = entryAt(url);
    return entry ? std::optional(entry->name) : std::nullopt;
}

std::shared_ptr<const RGBAImage> DesktopWorkspace::iconForFile(std::string_view url) const {
    if (const auto cached = icons_.find(url); cached != icons_.end()) {
        return cached->second;
    }
    const auto* entry = entryAt(url);
    // Looking up an icon needs a GUI application. This early return is not cached, so the same URL
    // is tried again on the next call.
    if (entry == nullptr || entry->icon.empty() ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    const auto name = QString::fromStdString(entry->icon);
    // An entry's icon is either an absolute path to an image or a name to look up in the current
    // icon theme.
    const QIcon icon = name.startsWith(u'/') ? QIcon(name) : QIcon::fromTheme(name);
    std::shared_ptr<const RGBAImage> image;
    // RGBA8888 fixes the byte order as red, green, blue, alpha on any machine, four bytes per
    // pixel, which the copy below relies on.
    const QImage pixels = icon.isNull() ? QImage()
                                        : icon.pixmap(options_.iconSize, options_.iconSize)
                                              .toImage()
                                              .convertToFormat(QImage::Format_RGBA8888);
    if (!pixels.isNull() && pixels.width() > 0 && pixels.height() > 0) {
        RGBAImage out;
        out.width = pixels.width();
        out.height = pixels.height();
        // The output has no padding between rows: an image 48 wide has rows of 192 bytes. Copying
        // through constScanLine keeps this independent of QImage's own stride.
        const auto row = static_cast<std::size_t>(out.width) * 4;
        out.pixels.resize(row * static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y) {
            std::memcpy(out.pixels.data() + row * static_cast<std::size_t>(y), pixels.constScanLine(y), row);
        }
        image = std::make_shared<const RGBAImage>(std::move(out));
    }
    // A null image is stored as well, so an icon that could not be loaded is not searched for
    // again until setEntries clears the cache.
    icons_.emplace(std::string(url), image);
    return image;
}

// ---- running applications: the players on the bus

void DesktopWorkspace::listPlayers() {
    const auto call =
        QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"));
    whenAnswered(bus_.asyncCall(call, callTimeoutMs()), this, [this](const QDBusMessage& reply) {
        // Set on failure too: the question has been answered as far as it will be. Later players
        // still arrive through NameOwnerChanged.
        playersListed_ = true;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            logger_.error("El bus de sesión no dio sus nombres: no se ven los reproductores que ya había");
            return;
        }
        for (const auto& name : reply.arguments().constFirst().toStringList()) {
            if (name.startsWith(kPlayerPrefix)) {
                playerAppeared(name);
            }
        }
    });
}

void DesktopWorkspace::onNameOwnerChanged(const QString& name, const QString& oldOwner,
                                          const QString& newOwner) {
    if (!name.startsWith(kPlayerPrefix)) {
        return;
    }
    // The order matters when a name passes straight from one owner to another and both are set.
    // The old player must be removed first, or playerAppeared would take the new one for a
    // duplicate and ignore it.
    if (!oldOwner.isEmpty()) {
        playerVanished(name);
    }
    if (!newOwner.isEmpty()) {
        playerAppeared(name);
    }
}

void DesktopWorkspace::playerAppeared(const QString& busName) {
    // A name can come from both the initial list and an owner change, so known and still pending
    // players are skipped.
    const auto known = std::any_of(players_.begin(), players_.end(),
                                   [&](const Player& p) { return p.app.handle == busName.toStdString(); });
    if (known || pendingPlayers_.count(busName) != 0) {
        return;
    }
    // Ties the reply to this appearance of the name. If it appears as 7, vanishes and returns as
    // 8, the late reply to 7 finds 8 pending and is dropped, so the player is added once, with its
    // own properties.
    const int generation = ++generation_;
    pendingPlayers_[busName] = generation;
    auto call = QDBusMessage::createMethodCall(busName, kPlayerPath, kProperties, QStringLiteral("GetAll"));
    call << kPlayerInterface;
    whenAnswered(bus_.asyncCall(call, callTimeoutMs()), this,
                 [this, busName, generation](const QDBusMessage& reply) {
                     const auto pending = pendingPlayers_.find(busName);
                     if (pending == pendingPlayers_.end() || pending->second != generation) {
                         return; // gone, or gone and back, meanwhile
                     }
                     QVariantMap properties;
                     if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                         // The dictionary arrives as an undecoded D-Bus argument, which qdbus_cast
                         // turns into a map. On an error the map stays empty and both texts come
                         // out as missing.
                         properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
                     }
                     // A player that does not answer is still a player; it goes by its bus name.
                     playerDescribed(busName, textOf(properties, QStringLiteral("Identity")),
                                     textOf(properties, QStringLiteral("DesktopEntry")));
                 });
}

// Builds the public view of a player from what it reported and the entries known at the moment. It
// changes nothing, so setEntries can call it again for the same player.
RunningApplication DesktopWorkspace::describe(const QString& busName,
                                              const std::optional<std::string>& identity,
                                              const std::optional<std::string>& desktopEntry) const {
    RunningApplication app;
    app.handle = busName.toStdString();
    app.bundleIdentifier = mediaPlayerIdentifier(desktopEntry, app.handle);
    const auto* entry = app.bundleIdentifier ? entryForIdentifier(*app.bundleIdentifier) : nullptr;
    if (entry == nullptr && desktopEntry) {
        // The entry's own id when the identifier was mapped away from it.
        entry = entryForIdentifier(*desktopEntry);
    }
    // The player's own name comes first, then the name in its desktop entry. With neither, the
    // name is left unset.
    app.localizedName = identity ? identity : entry ? std::optional(entry->name) : std::nullopt;
    if (entry != nullptr) {
        app.bundleURL = entry->path.string();
    }
    return app;
}

void DesktopWorkspace::playerDescribed(const QString& busName, std::optional<std::string> identity,
                                       std::optional<std::string> desktopEntry) {
    // From here on the player counts as known through players_ instead, with no return to the
    // event loop in between.
    pendingPlayers_.erase(busName);
    Player player{describe(busName, identity, desktopEntry), std::move(identity), std::move(desktopEntry)};
    // A match ends the relaunch guard, because the application has visibly started; if it quits
    // soon after, openApplication may launch it again. A player with an identifier but no entry
    // triggers a new read instead, except while one is running or within 30 s of the last: read at
    // second 100, a player at 120 causes none, one at 131 does.
    if (player.app.bundleURL) {
        launchedAt_.erase(*player.app.bundleURL);
    } else if (player.app.bundleIdentifier && entriesLoaded_ && !reloadingEntries_ &&
               (!lastReload_ || steadySeconds() - *lastReload_ > kReloadIntervalSeconds)) {
        // Perhaps installed since the entries were read.
        loadEntries();
    }
    players_.push_back(std::move(player));
}

void DesktopWorkspace::playerVanished(const QString& busName) {
    // Also cancels a description still under way, so its reply is ignored. Such a player was never
    // listed, and no termination is announced for it.
    pendingPlayers_.erase(busName);
    const auto handle = busName.toStdString();
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [&](const Player& p) { return p.app.handle == handle; });
    if (found == players_.end()) {
        return;
    }
    // Copied, because erasing destroys the element. The signal goes out after the removal, so a
    // listener that asks for the running applications no longer finds this one.
    const auto app = found->app;
    players_.erase(found);
    didTerminateApplication().send(app);
}

std::vector<RunningApplication> DesktopWorkspace::runningApplications() const {
    std::vector<RunningApplication> apps;
    apps.reserve(players_.size());
    for (const auto& player : players_) {
        apps.push_back(player.app);
    }
    return apps;
}

// ---- bringing forward and opening

void DesktopWorkspace::unhide(const RunningApplication& app) {
    // X11 has no hidden applications, only minimised windows, which the
    // activation request brings back.
    (void)app;
}

void DesktopWorkspace::activate(const RunningApplication& app) {
    // Finding the window waits on X replies, which may queue events unseen.
    readX11EventsSoon();
    // Handles of applications that are not players are no bus names to call, so Raise goes only to
    // handles found in players_.
    const auto isPlayer = std::any_of(players_.begin(), players_.end(),
                                      [&](const Player& p) { return p.app.handle == app.handle; });
    if (isPlayer) {
        const auto call = QDBusMessage::createMethodCall(QString::fromStdString(app.handle), kPlayerPath,
                                                         kPlayerInterface, QStringLiteral("Raise"));
        // The reply is ignored: not every player can raise itself, and the window request below
        // goes out without waiting for it.
        whenAnswered(bus_.asyncCall(call, callTimeoutMs()), this, [](const QDBusMessage&) {});
    }
    if (const auto window = windowOf(app)) {
        raiseWindow(*window);
    }
}

// Tries the gentlest way first: a running player is activated, then an existing window is raised,
// then a recent launch is left to finish, and only after that is a new process started. True means
// one of these applied, not that a window is already visible.
bool DesktopWorkspace::openApplication(std::string_view url) {
    readX11EventsSoon();
    const auto* entry = entryAt(url);
    if (entry == nullptr) {
        logger_.error("No se conoce la aplicación de %@", std::string(url));
        return false;
    }
    const auto identifier = applicationIdentifier(entry->id);
    for (const auto& player : players_) {
        // The identifier must be present before it is compared, since two empty optionals are
        // equal and would match any player without one.
        if (player.app.bundleURL == url || (identifier && player.app.bundleIdentifier == identifier)) {
            activate(player.app);
            return true;
        }
    }
    // windowOf looks only at the bundle identifier, so a record with nothing else filled in is
    // enough to search for the window.
    RunningApplication withWindow;
    withWindow.bundleIdentifier = identifier;
    if (const auto window = windowOf(withWindow)) {
        raiseWindow(*window);
        return true;
    }
    // Covers the gap between starting a process and its first window or bus name. With a guard of
    // 10 s, a second click after 3 s reports success and starts nothing; after 11 s it launches
    // again.
    const auto now = steadySeconds();
    if (const auto started = launchedAt_.find(url);
        started != launchedAt_.end() && now - started->second < options_.relaunchGuardSeconds) {
        return true; // still starting: a second copy is never asked for
    }
    // The command is split into arguments here and handed to the launcher as a list, so no shell
    // interprets it. A line that cannot be split that way is refused.
    auto arguments = splitExecLine(entry->exec);
    if (!arguments || arguments->empty()) {
        logger_.error("La orden de %@ no se puede leer sin un intérprete: no se abre", entry->id);
        return false;
    }
    if (entry->terminal) {
        // Started without one, a terminal program has nowhere to draw and ends at once.
        auto inTerminal = terminalCommand(*arguments, options_.terminal, [this](std::string_view program) {
            return findExecutable(program, options_.searchPath).has_value();
        });
        if (!inTerminal) {
            logger_.error("No hay terminal en la que abrir %@", entry->id);
            return false;
        }
        arguments = std::move(inTerminal);
    }
    if (!launcher_(*arguments)) {
        logger_.error("No se pudo abrir %@", entry->id);
        return false;
    }
    // Recorded only after a successful launch, so a failed one can be retried at once.
    launchedAt_[std::string(url)] = now;
    logger_.info("Se abre %@", entry->id);
    return true;
}

bool DesktopWorkspace::runsInTerminal(std::string_view url) const {
    const auto* entry = entryAt(url);
    return entry != nullptr && entry->terminal;
}

// ---- the Trash

void DesktopWorkspace::openTrash() {
    // A handler supplied in the options replaces everything below, the bus call and the fallback
    // included.
    if (options_.showTrash) {
        options_.showTrash();
        return;
    }
    auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowFolders"));
    // ShowFolders takes a list of URIs and a startup id, which is left empty.
    call << QStringList{QStringLiteral("trash:///")} << QString();
    // Second choice when the file manager is unreachable or refuses: the folder with the trashed
    // files is opened like any other folder.
    const auto viaFolder = [this] {
        if (options_.trashFilesFolder.empty()) {
            logger_.error("No hay papelera que mostrar");
            return;
        }
        if (!launcher_({"xdg-open", options_.trashFilesFolder.string()})) {
            logger_.error("No se pudo abrir la papelera");
        }
    };
    if (!bus_.isConnected()) {
        viaFolder();
        return;
    }
    // The file manager may be started by the bus for this: give it longer than a player.
    whenAnswered(bus_.asyncCall(call, std::max(callTimeoutMs(), 5000)), this,
                 [this, viaFolder](const QDBusMessage& reply) {
                     if (reply.type() == QDBusMessage::ReplyMessage) {
                         return;
                     }
                     logger_.info("El gestor de archivos no mostró la papelera: %@",
                                  reply.errorName().toStdString());
                     viaFolder();
                 });
}

// Asks the file manager to show all the files selected. The fallback can open just one folder, so
// files that lie elsewhere than the first are not shown by it.
void DesktopWorkspace::activateFileViewerSelectingURLs(const std::vector<std::filesystem::path>& urls) {
    if (urls.empty()) {
        return;
    }
    QStringList uris;
    for (const auto& url : urls) {
        // A file URL is plain ASCII, with other bytes percent-encoded, so converting it as Latin-1
        // loses nothing.
        uris << QString::fromLatin1(fileURLString(url));
    }
    // The folder of the first file, opened as a URL: a file manager that
    // cannot select still shows where the file is.
    const auto viaFolder = [this, folder = urls.front().parent_path()] {
        if (!launcher_({"xdg-open", fileURLString(folder.empty() ? std::filesystem::path("/") : folder)})) {
            logger_.error("No se pudo abrir la carpeta del archivo");
        }
    };
    if (!bus_.isConnected()) {
        viaFolder();
        return;
    }
    auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // The fallback runs on any error, a timeout included, so a file manager that answers too late
    // can lead to two windows.
    whenAnswered(bus_.asyncCall(call, std::max(callTimeoutMs(), 5000)), this,
                 [this, viaFolder](const QDBusMessage& reply) {
                     if (reply.type() == QDBusMessage::ReplyMessage) {
                         return;
                     }
                     logger_.info("El gestor de archivos no mostró el archivo: %@",
                                  reply.errorName().toStdString());
                     viaFolder();
                 });
}

void DesktopWorkspace::openFile(const std::filesystem::path& url) {
    // Always as a URL: a path could read as an option, and the URL carries
    // names that are not UTF-8 unchanged.
    if (!launcher_({"xdg-open", fileURLString(url)})) {
        // A launch that fails is only logged; the caller is not told.
        logger_.error("No se pudo abrir el archivo");
    }
}

// ---- X11: the frontmost window and raising one

bool DesktopWorkspace::connectX11(const std::string& displayName) {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, so the error check decides, and a failed
    // connection still has to be released. An empty name passes null, which makes xcb use DISPLAY.
    xcb_ = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (xcb_connection_has_error(xcb_) != 0) {
        disconnectX11();
        return false;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(xcb_));
    // Walks to the screen named in the display: ":0.1" gives number 1 and takes one step. A number
    // past the last screen leaves rem at 0, which is refused below.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        disconnectX11();
        return false;
    }
    root_ = screens.data->root;
    // activeWindowAtom_ is required, as the check below shows. clientListAtom_ may be 0; the
    // window searches then return nothing while following the active window still works.
    activeWindowAtom_ = XcbAtom::intern(xcb_, "_NET_ACTIVE_WINDOW");
    clientListAtom_ = XcbAtom::intern(xcb_, "_NET_CLIENT_LIST");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The checked form waits for the server's verdict, so a refused event mask is noticed here
    // rather than leaving a connection that never reports a change.
    const auto cookie = xcb_change_window_attributes_checked(xcb_, root_, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(xcb_, cookie);
        error != nullptr || activeWindowAtom_ == 0) {
        std::free(error);
        disconnectX11();
        return false;
    }
    // Created last, once nothing can fail any more: no failure path above has to take down a
    // notifier before it disconnects.
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readX11Events(); });
    // The replies waited for above may have carried events into xcb's queue,
    // where the socket notifier never sees them. The window active now is
    // the starting point, not a change.
    activeWindow_ = readActiveWindow();
    readX11EventsSoon();
    return true;
}

void DesktopWorkspace::disconnectX11() {
    // Can be called repeatedly. The null pointer is also the mark by which the window functions
    // know that there is no X server.
    if (xcb_ != nullptr) {
        xcb_disconnect(xcb_);
        xcb_ = nullptr;
    }
}

void DesktopWorkspace::readX11Events() {
    if (xcb_ == nullptr) {
        return;
    }
    // The replies that reading the new window waits for can carry further
    // events into xcb's queue, where the socket notifier never sees them:
    // drain again until a pass finds no change of the active window.
    for (bool touched = true; touched;) {
        touched = false;
        // Takes the queued events without blocking. Each one is allocated by xcb and must be freed
        // here.
        while (xcb_generic_event_t* event = xcb_poll_for_event(xcb_)) {
            // The top bit only marks events sent by another client, so it is masked off: 28 and
            // 156 are both a property change.
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                touched = touched || (notify->window == root_ && notify->atom == activeWindowAtom_);
            }
            std::free(event);
        }
        // Polling returns null both for an empty queue and for a broken connection; only this
        // check tells them apart.
        if (xcb_connection_has_error(xcb_) != 0) {
            logger_.error("Se perdió la conexión con el servidor X: no se sigue la aplicación activa");
            // Turned off at once, because a closed descriptor keeps reporting itself as readable
            // until the deferred deletion happens.
            notifier_->setEnabled(false);
            // Possibly inside its own signal; it goes once the signal has returned.
            notifier_.release()->deleteLater();
            disconnectX11();
            return;
        }
        if (touched) {
            // One read per batch: a burst of focus changes ends on one window.
            activeWindowChanged();
            // Listeners of the activation signal ran in between. If the connection was taken down
            // meanwhile, another poll would use a null pointer.
            if (xcb_ == nullptr) {
                return;
            }
        }
    }
}

void DesktopWorkspace::readX11EventsSoon() const {
    if (notifier_ != nullptr) {
        // Lookups that wait on replies ask for it too; the drain itself
        // changes what the workspace follows.
        std::weak_ptr<DesktopWorkspace*> self = self_;
        // Queued, so events are handled after the current lookup has returned and not in the
        // middle of it. With the notifier as context, the call is dropped if the notifier goes
        // first.
        QMetaObject::invokeMethod(
            notifier_.get(),
            [self] {
                if (const auto workspace = self.lock()) {
                    (*workspace)->readX11Events();
                }
            },
            Qt::QueuedConnection);
    }
}

std::optional<std::uint32_t> DesktopWorkspace::readActiveWindow() const {
    xcb_generic_error_t* error = nullptr;
    // Waits for the server's answer. The length of 1 asks for a single 32-bit value, the window
    // id.
    auto* reply = xcb_get_property_reply(
        xcb_, xcb_get_property(xcb_, 0, root_, activeWindowAtom_, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    std::optional<std::uint32_t> window;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        std::uint32_t id = 0;
        std::memcpy(&id, xcb_get_property_value(reply), sizeof id);
        // An id of 0 is how the window manager says that no window is active; it becomes an empty
        // result, like a missing property.
        if (id != 0) {
            window = id;
        }
    }
    std::free(reply);
    return window;
}

void DesktopWorkspace::activeWindowChanged() {
    const auto window = readActiveWindow();
    // The property can be written again with the same window; listeners hear only of real changes.
    if (window == activeWindow_) {
        return;
    }
    // Stored before the early returns, even when no window is active. Going from window A to none
    // and back to A therefore announces A again.
    activeWindow_ = window;
    if (!window) {
        return;
    }
    const auto windowClass = windowClassOf(*window);
    const auto id = windowClass ? desktopIdForWindowClass(*windowClass, entries_) : std::nullopt;
    if (!id) {
        return;
    }
    const auto identifier = applicationIdentifier(*id);
    // A player is announced with the record already held for it, so listeners get the same handle
    // and name as in runningApplications. Any other application gets a fresh record without a
    // handle.
    for (const auto& player : players_) {
        if (player.app.bundleIdentifier && player.app.bundleIdentifier == identifier) {
            didActivateApplication().send(player.app);
            return;
        }
    }
    RunningApplication app;
    app.bundleIdentifier = identifier;
    if (const auto* entry = entryForIdentifier(*id)) {
        app.localizedName = entry->name;
        app.bundleURL = entry->path.string();
    }
    didActivateApplication().send(app);
}

std::optional<WindowClass> DesktopWorkspace::windowClassOf(std::uint32_t window) const {
    return readWindowClass(xcb_, askWindowClass(xcb_, window));
}

std::vector<std::uint32_t> DesktopWorkspace::clientWindows() const {
    xcb_generic_error_t* error = nullptr;
    // At most kMostWindows ids are requested; a longer list is cut, and the windows past that
    // point are not found.
    auto* reply = xcb_get_property_reply(
        xcb_, xcb_get_property(xcb_, 0, root_, clientListAtom_, XCB_ATOM_WINDOW, 0, kMostWindows), &error);
    std::free(error);
    std::vector<std::uint32_t> windows;
    if (reply != nullptr && reply->format == 32) {
        // The length is given in bytes and each id takes four: 40 bytes are 10 windows.
        const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4;
        windows.resize(count);
        std::memcpy(windows.data(), xcb_get_property_value(reply), count * 4);
    }
    std::free(reply);
    return windows;
}

std::optional<std::uint32_t> DesktopWorkspace::windowOf(const RunningApplication& app) const {
    if (xcb_ == nullptr || clientListAtom_ == 0 || !app.bundleIdentifier) {
        return std::nullopt;
    }
    const auto windows = clientWindows();
    // Every class asked for before any answer is read: one round trip, not one per window.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const auto window : windows) {
        cookies.push_back(askWindowClass(xcb_, window));
    }
    std::optional<std::uint32_t> found;
    // The loop runs to the end even after a match, because a later window replaces an earlier one
    // and each cookie's reply has to be collected.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto windowClass = readWindowClass(xcb_, cookies[i]);
        const auto id = windowClass ? desktopIdForWindowClass(*windowClass, entries_) : std::nullopt;
        // The most recently mapped window of the application (the list's last) is the one to raise.
        if (id && (*id == *app.bundleIdentifier || applicationIdentifier(*id) == app.bundleIdentifier)) {
            found = windows[i];
        }
    }
    return found;
}

std::vector<ApplicationWindow> DesktopWorkspace::applicationWindows() const {
    if (xcb_ == nullptr || clientListAtom_ == 0) {
        return {};
    }
    // Every reply waited for below may carry events into xcb's queue, where
    // the socket notifier never sees them.
    readX11EventsSoon();
    // Looked up on first use and then kept. If the lookup fails it stays 0 and is tried again on
    // the next call.
    if (wmPidAtom_ == 0) {
        wmPidAtom_ = XcbAtom::intern(xcb_, "_NET_WM_PID");
        if (wmPidAtom_ == 0) {
            return {};
        }
    }
    const auto windows = clientWindows();

    // Windows that closed are forgotten; only new ones are asked about, all
    // in one round trip.
    std::map<std::uint32_t, WindowOwner> owners;
    std::vector<std::uint32_t> unknown;
    for (const auto window : windows) {
        // Process and class are asked for once per window id and then reused, so a class changed
        // later is not noticed while the window exists.
        if (const auto found = windowOwners_.find(window); found != windowOwners_.end()) {
            owners.insert(*found);
        } else {
            unknown.push_back(window);
        }
    }
    // Two requests per window, all sent before any reply is read: 20 new windows mean 40 requests
    // but about one round trip.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    cookies.reserve(unknown.size());
    for (const auto window : unknown) {
        cookies.emplace_back(xcb_get_property(xcb_, 0, window, wmPidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                             askWindowClass(xcb_, window));
    }
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        WindowOwner owner;
        xcb_generic_error_t* pidError = nullptr;
        auto* pidReply = xcb_get_property_reply(xcb_, cookies[i].first, &pidError);
        std::free(pidError);
        if (pidReply != nullptr && pidReply->format == 32 && xcb_get_property_value_length(pidReply) >= 4) {
            std::uint32_t pid = 0;
            std::memcpy(&pid, xcb_get_property_value(pidReply), 4);
            // Ids that do not fit a signed 32-bit number become 0, which the final loop treats as
            // unknown instead of passing on a negative process id.
            owner.pid = pid <= 0x7FFFFFFF ? static_cast<std::int32_t>(pid) : 0;
        }
        std::free(pidReply);
        owner.windowClass = readWindowClass(xcb_, cookies[i].second);
        owners.emplace(unknown[i], std::move(owner));
    }
    // The new map holds just the windows of the current list, so closed ones drop out and the
    // cache cannot grow with every window ever opened.
    windowOwners_ = owners;

    std::vector<ApplicationWindow> result;
    for (const auto window : windows) {
        const auto& owner = owners.at(window);
        // A window that does not state its process is left out of the result but stays in the
        // cache, so it is not asked again each time.
        if (owner.pid <= 0) {
            continue;
        }
        ApplicationWindow entry;
        entry.pid = owner.pid;
        if (owner.windowClass) {
            // The class name is preferred; the instance name stands in when it is empty.
            entry.windowClass = owner.windowClass->className.empty() ? owner.windowClass->instance
                                                                     : owner.windowClass->className;
            if (const auto id = desktopIdForWindowClass(*owner.windowClass, entries_)) {
                entry.bundleIdentifier = applicationIdentifier(*id);
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

std::vector<std::string>
DesktopWorkspace::applicationsInCategories(const std::vector<std::string>& categories) const {
    std::vector<std::string> urls;
    for (const auto& entry : entries_) {
        if (entry.noDisplay) {
            continue;
        }
        // An entry must carry every requested category: asking for two finds only entries with
        // both. An empty request selects every entry that is not hidden.
        const bool listed =
            std::all_of(categories.begin(), categories.end(), [&](const std::string& category) {
                return std::find(entry.categories.begin(), entry.categories.end(), category) !=
                       entry.categories.end();
            });
        if (listed) {
            urls.push_back(entry.path.string());
        }
    }
    return urls;
}

std::vector<InstalledApplication> DesktopWorkspace::installedApplications() const {
    std::vector<InstalledApplication> apps;
    std::set<std::string, std::less<>> seen;
    for (const auto& entry : entries_) {
        if (entry.noDisplay) {
            continue;
        }
        auto identifier = applicationIdentifier(entry.id);
        // Entries without an identifier are skipped, and of several that map to the same
        // identifier only the first in list order is reported.
        if (!identifier || !seen.insert(*identifier).second) {
            continue;
        }
        apps.push_back({std::move(*identifier), entry.name, entry.path.string()});
    }
    return apps;
}

void DesktopWorkspace::raiseWindow(std::uint32_t window) const {
    if (xcb_ == nullptr) {
        return;
    }
    // A request to the window manager rather than a direct change of focus. Zero-initialised, so
    // the data fields not set below are sent as 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = activeWindowAtom_;
    // Sent as a pager would, at the user's request, so that focus-stealing
    // prevention lets it through.
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Addressed to the root window with both substructure masks, which is how the window manager
    // receives such a message although `window` names another one.
    xcb_send_event(xcb_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb only buffers requests; without the flush this one could sit there until some later call
    // sends it.
    xcb_flush(xcb_);
}

} // namespace platform
