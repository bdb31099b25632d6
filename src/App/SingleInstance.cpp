#include "App/SingleInstance.h"

#include "Core/Architecture/TavrinLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kReopenMessage = "reopen\n";
constexpr int kHandOverTimeoutMs = 2000;
// A request is one short line; anything longer is not ours.
constexpr qint64 kMaxRequestBytes = 64;

bool ensurePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return false;
    }
    // The folder, not only the socket, keeps other users out: it is made ours
    // and closed to everyone else even if it existed already.
    struct stat info {};
    const QByteArray path = QFile::encodeName(folder);
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    return ::chmod(path.constData(), S_IRWXU) == 0;
}

bool peerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) {
        server_->close();
    }
}

QString SingleInstance::defaultSocketPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime))) {
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/tavrin/instance");
    }
    return QDir::tempPath() + QStringLiteral("/tavrin-%1/instance").arg(::getuid());
}

SingleInstance::Claim SingleInstance::claim() {
    if (askRunningCopyToReopen()) {
        return Claim::handedOver;
    }
    if (!ensurePrivateFolder(QFileInfo(socketPath_).absolutePath())) {
        TavrinLog::app().error("No se pudo preparar la carpeta de la instancia única: %{public}s",
                               socketPath_.toStdString());
        return Claim::unavailable;
    }
    if (listen()) {
        return Claim::primary;
    }
    // Two starts at once: the other one may have won the socket meanwhile.
    if (askRunningCopyToReopen()) {
        return Claim::handedOver;
    }
    // Nobody answers on it: a copy that crashed left the socket behind.
    QLocalServer::removeServer(socketPath_);
    if (listen()) {
        return Claim::primary;
    }
    TavrinLog::app().error("No se pudo abrir el socket de la instancia única: %{public}s",
                           socketPath_.toStdString());
    return Claim::unavailable;
}

bool SingleInstance::askRunningCopyToReopen() const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kHandOverTimeoutMs)) {
        return false;
    }
    socket.write(kReopenMessage);
    const bool sent = socket.waitForBytesWritten(kHandOverTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kHandOverTimeoutMs);
    }
    return sent;
}

bool SingleInstance::listen() {
    if (server_ == nullptr) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    return server_->listen(socketPath_);
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            TavrinLog::app().error("Petición de otra instancia rechazada: no es del mismo usuario");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QPointer<QLocalSocket> guarded(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guarded] {
            if (guarded.isNull() || !guarded->canReadLine()) {
                if (!guarded.isNull() && guarded->bytesAvailable() > kMaxRequestBytes) {
                    guarded->abort();
                }
                return;
            }
            const QByteArray line = guarded->readLine(kMaxRequestBytes).trimmed();
            guarded->disconnectFromServer();
            if (line == "reopen") {
                if (onReopen_) {
                    onReopen_();
                }
            } else {
                TavrinLog::app().error("Petición desconocida de otra instancia ignorada");
            }
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
