#include "App/SingleInstance.h"

#include "Core/Architecture/TavrinLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kReopenMessage[] = "reopen\n";
// A request is one short line; anything longer is not ours.
constexpr qsizetype kMaxRequestBytes = 64;
// Between two tries to reach a running copy that did not take the request.
constexpr std::chrono::milliseconds kRetryPause{50};
// After the descriptors ran out, waiting connections are taken again this much later.
constexpr int kAcceptPauseMs = 200;

std::string errorText(int error) {
    return std::string(std::strerror(error));
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left, 0, 60000));
}

bool fitsSocketAddress(const QString& path) {
    return !path.isEmpty() &&
           QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

sockaddr_un socketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return address;
}

// The folder, not only the socket, keeps other users out. It is used only if
// it is a real folder of this user's that nobody else could write into, so
// that nothing in it was put there by someone else; then it is closed to
// everyone else.
bool ensurePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return false;
    }
    // Opened without following a link, so what is checked is what is used.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool usable = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
                        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
                        ((info.st_mode & 07777) == S_IRWXU || ::fchmod(fd, S_IRWXU) == 0);
    ::close(fd);
    return usable;
}

bool peerIsThisUser(int descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::getuid();
}

} // namespace

// One accepted connection. It has kConnectionDeadline to send its one-line
// request and is closed once it has, or at the deadline, or on anything else.
class SingleInstance::Connection final : public QObject {
    Q_OBJECT
public:
    Connection(int fd, SingleInstance& owner)
        : QObject(&owner), fd_(fd), owner_(owner), notifier_(fd, QSocketNotifier::Read, this) {
        ++owner_.openConnections_;
        connect(&notifier_, &QSocketNotifier::activated, this, &Connection::read);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, &Connection::finish);
        deadline_.start(kConnectionDeadline);
    }

    ~Connection() override { close(); }

private:
    void read() {
        char buffer[kMaxRequestBytes];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        }
        if (n <= 0) {
            finish();
            return;
        }
        request_.append(buffer, n);
        const qsizetype end = request_.indexOf('\n');
        if (end < 0) {
            if (request_.size() >= kMaxRequestBytes) {
                TavrinLog::app().error("Petición desconocida de otra instancia ignorada");
                finish();
            }
            return;
        }
        const QByteArray line = request_.left(end).trimmed();
        // Closed before the request is acted on: the later start waits for
        // this close to know the request arrived, and ends.
        finish();
        if (line == "reopen") {
            owner_.reopenRequested();
        } else {
            TavrinLog::app().error("Petición desconocida de otra instancia ignorada");
        }
    }

    void close() {
        if (fd_ < 0) {
            return;
        }
        notifier_.setEnabled(false);
        deadline_.stop();
        ::close(fd_);
        fd_ = -1;
        --owner_.openConnections_;
    }

    void finish() {
        close();
        deleteLater();
    }

    int fd_;
    SingleInstance& owner_;
    QSocketNotifier notifier_;
    QTimer deadline_;
    QByteArray request_;
};

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    // The connections count themselves out of this object as they go.
    qDeleteAll(findChildren<Connection*>(Qt::FindDirectChildrenOnly));
    listenNotifier_.reset();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        // Removed only if it is still the one this copy made.
        struct stat info {};
        const QByteArray path = QFile::encodeName(socketPath_);
        if (::lstat(path.constData(), &info) == 0 && info.st_dev == socketDevice_ &&
            info.st_ino == socketInode_) {
            ::unlink(path.constData());
        }
    }
    // Last, once the socket is gone: a start from now on runs as the new copy.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

QString SingleInstance::defaultSocketPath() {
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) {
        folders << runtime + QStringLiteral("/tavrin");
    }
    folders << QDir::tempPath() + QStringLiteral("/tavrin-%1").arg(::getuid());
    // Under the home folder nobody else can make it first.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) {
        cache = QDir::homePath() + QStringLiteral("/.cache");
    }
    folders << cache + QStringLiteral("/tavrin");

    for (const QString& folder : folders) {
        const QString socket = folder + QStringLiteral("/instance");
        if (folder.startsWith(cache + u'/')) {
            QDir().mkpath(cache);
        }
        if (!fitsSocketAddress(socket)) {
            TavrinLog::app().error("La ruta %{public}s es demasiado larga para un socket: no se usa para la "
                                   "instancia única",
                                   socket.toStdString());
            continue;
        }
        if (ensurePrivateFolder(folder)) {
            return socket;
        }
        TavrinLog::app().error(
            "La carpeta %{public}s no es privada de este usuario: no se usa para la instancia única",
            folder.toStdString());
    }
    return {};
}

SingleInstance::Claim SingleInstance::claim(std::function<bool()> interrupted) {
    const auto deadline = Clock::now() + kHandOverDeadline;
    const auto stop = [&interrupted] { return interrupted && interrupted(); };
    if (!fitsSocketAddress(socketPath_) || !ensurePrivateFolder(QFileInfo(socketPath_).absolutePath())) {
        TavrinLog::app().error("No se pudo preparar la carpeta de la instancia única: %{public}s",
                               socketPath_.toStdString());
        return Claim::unavailable;
    }
    Lock lock = takeLock();
    while (lock == Lock::heldElsewhere) {
        // A copy runs, is starting and does not listen yet, or is on its way
        // out: it is the one to ask, until it lets go of the instance.
        if (askRunningCopyToReopen(deadline) == Attempt::delivered) {
            return Claim::handedOver;
        }
        if (stop()) {
            return Claim::interrupted;
        }
        if (Clock::now() + kRetryPause >= deadline) {
            TavrinLog::app().error(
                "Otra copia de Tavrin tiene la instancia única pero no responde: esta no se inicia");
            return Claim::unreachable;
        }
        std::this_thread::sleep_for(kRetryPause);
        // A copy that quits or crashed frees the lock last: this start is then the copy.
        lock = takeLock();
    }

    // Nobody holds the instance, so what is at the socket is either a copy
    // that does not take the lock or what a crashed copy left.
    switch (handOver(deadline, interrupted)) {
    case Attempt::delivered:
        return Claim::handedOver;
    case Attempt::busy:
        if (stop()) {
            return Claim::interrupted;
        }
        TavrinLog::app().error(
            "Otra copia de Tavrin escucha en la instancia única pero no responde: esta no se inicia");
        return Claim::unreachable;
    case Attempt::refused:
        // Only a refused connection means that nobody listens there any more.
        if (!removeStaleSocket()) {
            return Claim::unavailable;
        }
        break;
    case Attempt::noSocket:
        break;
    }
    if (listen()) {
        return Claim::primary;
    }
    // Without the lock two starts at once may race: the other one may have won.
    if (lock == Lock::failed && handOver(deadline, interrupted) == Attempt::delivered) {
        return Claim::handedOver;
    }
    TavrinLog::app().error("No se pudo abrir el socket de la instancia única: %{public}s",
                           socketPath_.toStdString());
    return Claim::unavailable;
}

SingleInstance::Lock SingleInstance::takeLock() {
    const QByteArray path = QFile::encodeName(socketPath_ + QStringLiteral(".lock"));
    // Close-on-exec: a process this copy starts never holds the instance after it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        TavrinLog::app().error("No se pudo abrir el bloqueo de la instancia única: %{public}s",
                               errorText(errno));
        return Lock::failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Lock::heldElsewhere;
        }
        TavrinLog::app().error("No se pudo tomar el bloqueo de la instancia única: %{public}s",
                               errorText(error));
        return Lock::failed;
    }
    lockFd_ = fd;
    return Lock::taken;
}

SingleInstance::Attempt SingleInstance::handOver(Clock::time_point deadline,
                                                 const std::function<bool()>& interrupted) const {
    while (true) {
        const Attempt attempt = askRunningCopyToReopen(deadline);
        if (attempt != Attempt::busy || (interrupted && interrupted()) ||
            Clock::now() + kRetryPause >= deadline) {
            return attempt;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

SingleInstance::Attempt SingleInstance::askRunningCopyToReopen(Clock::time_point deadline) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return Attempt::busy;
    }
    const sockaddr_un address = socketAddress(socketPath_);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        switch (error) {
        case ENOENT:
            return Attempt::noSocket;
        case EAGAIN:
            // It listens, but has not taken the connections before this one yet.
            return Attempt::busy;
        default:
            // Nobody there to answer (ECONNREFUSED), or something that is no
            // socket of ours in its place: the stale-socket check tells which.
            return Attempt::refused;
        }
    }
    std::size_t sent = 0;
    const std::size_t length = sizeof kReopenMessage - 1;
    while (sent < length) {
        const ssize_t n = ::send(fd, kReopenMessage + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        pollfd writable{fd, POLLOUT, 0};
        if ((n < 0 && errno != EAGAIN && errno != EINTR) ||
            ::poll(&writable, 1, millisecondsUntil(deadline)) <= 0) {
            // Closed unread (the running copy had too many connections open), or no room in time.
            ::close(fd);
            return Attempt::busy;
        }
    }
    // The running copy closes the connection once it has read the request;
    // one closed with the request unread is reset instead.
    while (true) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, millisecondsUntil(deadline)) <= 0) {
            ::close(fd);
            return Attempt::busy;
        }
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n == 0) {
            ::close(fd);
            return Attempt::delivered;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ::close(fd);
            return Attempt::busy;
        }
    }
}

bool SingleInstance::removeStaleSocket() const {
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())) {
        TavrinLog::app().error("En lugar del socket de la instancia única hay otra cosa: %{public}s",
                               socketPath_.toStdString());
        return false;
    }
    TavrinLog::app().info("Se quita el socket que dejó una copia anterior que ya no está en marcha");
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

bool SingleInstance::listen() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    const sockaddr_un address = socketAddress(socketPath_);
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat info {};
    // Closed to other users before anyone can connect, beside the folder being private.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(path.constData(), &info) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        TavrinLog::app().error("No se pudo escuchar en el socket de la instancia única: %{public}s",
                               errorText(errno));
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    socketDevice_ = info.st_dev;
    socketInode_ = info.st_ino;
    listenNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(listenNotifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
    return true;
}

void SingleInstance::acceptPending() {
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR || error == ECONNABORTED) {
                continue;
            }
            if (error == EAGAIN || error == EWOULDBLOCK) {
                return;
            }
            // Out of descriptors or memory for now. The socket stays where it
            // is, and the waiting connections are taken a little later.
            if (!acceptFailing_) {
                TavrinLog::app().error("No se pudo aceptar una conexión de otra instancia: %{public}s",
                                       errorText(error));
                acceptFailing_ = true;
            }
            listenNotifier_->setEnabled(false);
            QTimer::singleShot(kAcceptPauseMs, this, [this] {
                if (listenNotifier_) {
                    listenNotifier_->setEnabled(true);
                }
            });
            return;
        }
        acceptFailing_ = false;
        if (!peerIsThisUser(fd)) {
            TavrinLog::app().error("Petición de otra instancia rechazada: no es del mismo usuario");
            ::close(fd);
            continue;
        }
        if (openConnections_ >= kMaxConnections) {
            if (!refusing_) {
                TavrinLog::app().error(
                    "Demasiadas conexiones abiertas a la instancia única: se cierran las nuevas");
                refusing_ = true;
            }
            ::close(fd);
            continue;
        }
        refusing_ = false;
        new Connection(fd, *this);
    }
}

void SingleInstance::reopenRequested() {
    if (onReopen_) {
        onReopen_();
    }
}

#include "SingleInstance.moc"
