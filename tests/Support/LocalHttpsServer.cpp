#include "Support/LocalHttpsServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace tavrin::testing {

namespace {

namespace fs = std::filesystem;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text has no first character to keep, and must return before the subtraction below. For
    // "  close " first is 2 and last is 6, which keeps 5 characters.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 411:
        return "Length Required";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // A test may set a status that isn't listed; the answer then still has a well-formed status
    // line.
    default:
        return "Status";
    }
}

// A client doesn't read a body after these statuses, so read leaves out both the body and its
// Content-Length.
bool carriesNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs openssl with these arguments; false, with its output on standard
// error, when it fails.
bool runOpenssl(const QStringList& arguments) {
    // Both output channels are merged, so the message printed on failure holds whatever openssl
    // said, in order.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "LocalHttpsServer: cannot run openssl: %s\n",
                     process.errorString().toLocal8Bit().constData());
        return false;
    }
    const bool finished = process.waitForFinished(60000);
    const QByteArray output = process.readAll();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "LocalHttpsServer: openssl %s failed:\n%s\n",
                     arguments.join(QLatin1Char(' ')).toLocal8Bit().constData(), output.constData());
        return false;
    }
    return true;
}

QString q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A throw-away authority, and a certificate for IP:127.0.0.1 signed by it.
// The configuration files are our own, so the system's openssl.cnf adds
// nothing.
bool makeCertificates(const fs::path& folder) {
    writeText(folder / "ca.cnf", "[req]\n"
                                 "prompt = no\n"
                                 "distinguished_name = dn\n"
                                 "x509_extensions = ca_ext\n"
                                 "[dn]\n"
                                 "CN = Tavrin test authority\n"
                                 "[ca_ext]\n"
                                 "basicConstraints = critical,CA:TRUE\n"
                                 "keyUsage = critical,keyCertSign,cRLSign\n"
                                 "subjectKeyIdentifier = hash\n");
    writeText(folder / "server.cnf", "[req]\n"
                                     "prompt = no\n"
                                     "distinguished_name = dn\n"
                                     "[dn]\n"
                                     "CN = 127.0.0.1\n"
                                     "[server_ext]\n"
                                     "basicConstraints = critical,CA:FALSE\n"
                                     "keyUsage = critical,digitalSignature,keyEncipherment\n"
                                     "extendedKeyUsage = serverAuth\n"
                                     "subjectAltName = IP:127.0.0.1\n"
                                     "subjectKeyIdentifier = hash\n"
                                     "authorityKeyIdentifier = keyid\n");
    // The keys are written without a passphrase, since nobody is there to type one, and start
    // loads them as EC keys.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // A serial of its own per run, so no client confuses two runs' certificates.
    const QString serial = QStringLiteral("0x%1").arg(QDateTime::currentMSecsSinceEpoch(), 0, 16);
    std::error_code error;
    // An authority already in the folder is kept, so a client set up to trust its ca.pem still
    // accepts a later run. The server's key and certificate are made anew each time. The
    // error_code overloads turn a failed lookup into false instead of an exception.
    const bool haveAuthority =
        fs::is_regular_file(folder / "ca.pem", error) && fs::is_regular_file(folder / "ca.key", error);
    // The steps feed each other: the authority signs the request that the second command writes.
    // The chain stops at the first failure, and runOpenssl has by then printed the reason.
    return (haveAuthority ||
            runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"),
                                   q(folder / "ca.cnf"), QStringLiteral("-days"), QStringLiteral("2"),
                                   QStringLiteral("-keyout"), q(folder / "ca.key"), QStringLiteral("-out"),
                                   q(folder / "ca.pem")} +
                       ecKey)) &&
           runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"),
                                  q(folder / "server.cnf"), QStringLiteral("-keyout"),
                                  q(folder / "server.key"), QStringLiteral("-out"),
                                  q(folder / "server.csr")} +
                      ecKey) &&
           runOpenssl(QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                                  q(folder / "server.csr"), QStringLiteral("-CA"), q(folder / "ca.pem"),
                                  QStringLiteral("-CAkey"), q(folder / "ca.key"),
                                  QStringLiteral("-set_serial"), serial, QStringLiteral("-days"),
                                  QStringLiteral("2"), QStringLiteral("-extfile"), q(folder / "server.cnf"),
                                  QStringLiteral("-extensions"), QStringLiteral("server_ext"),
                                  QStringLiteral("-out"), q(folder / "server.pem")});
}

// A file that can't be opened gives empty bytes, which start notices as a missing certificate or a
// null key.
QByteArray readAll(const fs::path& path) {
    QFile file(q(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Names match in any case, and the first of several equal names wins. A header sent with no value
// gives an empty string, a missing one an empty optional.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// What the two threads share. The answer settings and the records are held under the mutex;
// buffers is touched only on the server's thread and needs no lock.
struct LocalHttpsServer::State {
    fs::path folder;
    std::unique_ptr<QTemporaryDir> temporary;

    // Written by the test's thread, read by the server's.
    mutable std::mutex mutex;
    int status = 200;
    std::string body = "ok";
    std::vector<std::pair<std::string, std::string>> extraHeaders;
    // When false, requests are still recorded but get no reply.
    bool answering = true;
    // The records go the other way: the server's thread adds to them and the test's thread reads
    // them.
    std::vector<RecordedRequest> requests;
    int handshakeFailures = 0;

    // Stays 0 until the server listens. It is written while start waits for the server's thread,
    // so later reads take no lock.
    std::uint16_t port = 0;
    std::unique_ptr<QThread> thread;
    // Lives on the server's thread; the server and its sockets are its children.
    QPointer<QObject> anchor;
    // What each open connection has sent so far.
    std::map<QSslSocket*, std::string> buffers;

    void accept(QSslServer* server) {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (auto* socket = qobject_cast<QSslSocket*>(server->nextPendingConnection())) {
            // Creates the empty entry that read looks for; a socket without one is ignored.
            buffers[socket];
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
                buffers.erase(socket);
                // Deletion is put off because this runs inside a signal of the socket itself.
                socket->deleteLater();
            });
            // Bytes that came with the handshake are already waiting.
            read(socket);
        }
    }

    // Called whenever bytes arrive, which may be in the middle of a request. Until the request is
    // complete it returns and leaves the buffer alone, and the next call parses again from the
    // start. Once the request is handled the entry is gone, so anything sent later on this
    // connection is dropped.
    void read(QSslSocket* socket) {
        auto found = buffers.find(socket);
        if (found == buffers.end()) {
            return;
        }
        std::string& buffer = found->second;
        buffer += socket->readAll().toStdString();
        const auto headEnd = buffer.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            return;
        }
        RecordedRequest request;
        std::istringstream head(buffer.substr(0, headEnd));
        std::string line;
        std::getline(head, line);
        // getline splits at the line feed and leaves the carriage return. The last header line has
        // none, because the head was cut just before the blank line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream requestLine(line);
        requestLine >> request.method >> request.path;
        std::size_t length = 0;
        bool chunked = false;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            auto name = line.substr(0, colon);
            auto value = trimmed(std::string_view(line).substr(colon + 1));
            if (equalIgnoringCase(name, "Content-Length")) {
                // A value that doesn't begin with a number leaves the length at 0, and the request
                // then counts as having no body.
                std::from_chars(value.data(), value.data() + value.size(), length);
            } else if (equalIgnoringCase(name, "Transfer-Encoding")) {
                chunked = true;
            }
            request.headers.emplace_back(std::move(name), std::move(value));
        }
        const auto bodyStart = headEnd + 4;
        // With "POST /x HTTP/1.1", "Content-Length: 5" and "hel" so far, the head ends at 35 and
        // the body starts at 39. The buffer holds 42 bytes, so 3 of 5 have come and it waits. A
        // chunked body is not waited for.
        if (!chunked && buffer.size() - bodyStart < length) {
            return;
        }
        request.body = chunked ? std::string() : buffer.substr(bodyStart, length);
        buffer.clear();

        int answerStatus = 0;
        std::string answerBody;
        std::vector<std::pair<std::string, std::string>> answerHeaders;
        {
            std::lock_guard lock(mutex);
            requests.push_back(std::move(request));
            // The connection stays open without a byte of reply, so the client waits until it
            // gives up or its own timeout ends.
            if (!answering) {
                buffers.erase(found);
                return;
            }
            // Chunked bodies aren't decoded; such a request is recorded with an empty body and
            // refused with 411, whatever status the test has set. The settings are copied here so
            // that the lock is free again before the answer is built and sent.
            answerStatus = chunked ? 411 : status;
            answerBody = carriesNoBody(answerStatus) ? std::string() : body;
            answerHeaders = extraHeaders;
        }
        std::string answer =
            "HTTP/1.1 " + std::to_string(answerStatus) + " " + reasonPhrase(answerStatus) + "\r\n";
        if (!carriesNoBody(answerStatus)) {
            answer +=
                "Content-Type: text/plain\r\nContent-Length: " + std::to_string(answerBody.size()) + "\r\n";
        }
        for (const auto& [name, value] : answerHeaders) {
            answer += name + ": " + value + "\r\n";
        }
        answer += "Connection: close\r\n\r\n" + answerBody;
        // buffer refers into this entry and must not be used from here on.
        buffers.erase(found);
        socket->write(answer.data(), static_cast<qint64>(answer.size()));
        // Qt sends what is still waiting to be written before it closes, so the answer isn't cut
        // short.
        socket->disconnectFromHost();
    }
};

// Nothing is made yet. An empty folder tells start to use a temporary one, which goes away with
// the State.
LocalHttpsServer::LocalHttpsServer(fs::path folder) : state_(std::make_unique<State>()) {
    state_->folder = std::move(folder);
}

// The server and its sockets must be deleted on the thread they live on, so this blocks while that
// thread does it. The thread is then stopped and waited for, because its handlers hold a plain
// pointer to the State, and a QThread must not be destroyed while running.
LocalHttpsServer::~LocalHttpsServer() {
    if (!state_->thread) {
        return;
    }
    if (state_->anchor) {
        QObject* anchor = state_->anchor.data();
        QMetaObject::invokeMethod(
            anchor,
            [this, anchor] {
                // Sockets closed by their parent's end must not reach back here.
                for (auto* socket : anchor->findChildren<QSslSocket*>()) {
                    socket->disconnect();
                }
                state_->buffers.clear();
                delete anchor;
            },
            Qt::BlockingQueuedConnection);
    }
    state_->thread->quit();
    state_->thread->wait();
}

bool LocalHttpsServer::start(std::uint16_t port) {
    if (!QCoreApplication::instance()) {
        std::fprintf(stderr, "LocalHttpsServer: needs the process's QCoreApplication\n");
        return false;
    }
    // A second call starts nothing and ignores its port; it only tells whether the first one is
    // listening. If making the certificates failed, there is no thread yet and start can be tried
    // again.
    if (state_->thread) {
        return state_->port != 0;
    }
    if (state_->folder.empty()) {
        state_->temporary = std::make_unique<QTemporaryDir>();
        if (!state_->temporary->isValid()) {
            std::fprintf(stderr, "LocalHttpsServer: no temporary folder\n");
            return false;
        }
        state_->folder = state_->temporary->path().toStdString();
    }
    std::error_code error;
    fs::create_directories(state_->folder, error);
    if (!makeCertificates(state_->folder)) {
        return false;
    }
    const auto certificates = QSslCertificate::fromData(readAll(state_->folder / "server.pem"), QSsl::Pem);
    const QSslKey key(readAll(state_->folder / "server.key"), QSsl::Ec, QSsl::Pem);
    if (certificates.isEmpty() || key.isNull()) {
        std::fprintf(stderr, "LocalHttpsServer: cannot load the certificate or key openssl made\n");
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.first());
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificates
    configuration.setProtocol(QSsl::TlsV1_2OrLater);

    state_->thread = std::make_unique<QThread>();
    state_->thread->setObjectName(QStringLiteral("LocalHttpsServer"));
    state_->thread->start();
    // It has no parent, since Qt doesn't move an object that has one to another thread.
    auto* anchor = new QObject;
    anchor->moveToThread(state_->thread.get());
    state_->anchor = anchor;
    State* state = state_.get();
    // The server is created on its own thread, as its sockets and signals belong there. Blocking
    // makes the port known when start returns; a call from the server's thread itself would
    // deadlock.
    QMetaObject::invokeMethod(
        anchor,
        [state, anchor, configuration, port] {
            auto* server = new QSslServer(anchor);
            server->setSslConfiguration(configuration);
            QObject::connect(server, &QSslServer::pendingConnectionAvailable, server,
                             [state, server] { state->accept(server); });
            QObject::connect(server, &QSslServer::errorOccurred, server,
                             [state](QSslSocket* socket, QAbstractSocket::SocketError) {
                                 // Only a failure before encryption is in place counts, such as a
                                 // client that rejects the certificate; later errors on a working
                                 // connection don't.
                                 if (!socket->isEncrypted()) {
                                     std::lock_guard lock(state->mutex);
                                     ++state->handshakeFailures;
                                 }
                             });
            // Port 0 lets the system pick a free one, so the real number is read back from the
            // server.
            if (server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
                state->port = server->serverPort();
            } else {
                std::fprintf(stderr, "LocalHttpsServer: cannot listen: %s\n",
                             server->errorString().toLocal8Bit().constData());
            }
        },
        Qt::BlockingQueuedConnection);
    return state_->port != 0;
}

std::uint16_t LocalHttpsServer::port() const {
    return state_->port;
}

std::string LocalHttpsServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(state_->port) + std::string(path);
}

fs::path LocalHttpsServer::caCertificatePath() const {
    return state_->folder / "ca.pem";
}

std::string LocalHttpsServer::caCertificatePem() const {
    return readAll(caCertificatePath()).toStdString();
}

// Takes effect for requests completed after this call; one already being answered keeps its copy.
void LocalHttpsServer::setStatus(int status) {
    std::lock_guard lock(state_->mutex);
    state_->status = status;
}

void LocalHttpsServer::setBody(std::string body) {
    std::lock_guard lock(state_->mutex);
    state_->body = std::move(body);
}

// Headers add up over calls, even under the same name, and go out with each later answer.
void LocalHttpsServer::addHeader(std::string name, std::string value) {
    std::lock_guard lock(state_->mutex);
    state_->extraHeaders.emplace_back(std::move(name), std::move(value));
}

void LocalHttpsServer::setAnswering(bool answering) {
    std::lock_guard lock(state_->mutex);
    state_->answering = answering;
}

// Returns a copy, since the server's thread may add to the list as soon as the lock is released.
std::vector<RecordedRequest> LocalHttpsServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int LocalHttpsServer::handshakeFailures() const {
    std::lock_guard lock(state_->mutex);
    return state_->handshakeFailures;
}

namespace {

// Events are processed so that a client living on the calling thread can make progress while the
// test waits. The condition is checked before the clock, so a timeout of 0 still succeeds if it
// already holds. The short sleep keeps the loop from spinning when there are no events.
template <class Done> bool pumpUntil(Done done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() >= timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

// Counts all requests since the start, not those since the last wait, so a second wait needs a
// higher number.
bool LocalHttpsServer::waitForRequests(std::size_t count, int timeoutMs) const {
    return pumpUntil([&] { return requests().size() >= count; }, timeoutMs);
}

bool LocalHttpsServer::waitForHandshakeFailures(int count, int timeoutMs) const {
    return pumpUntil([&] { return handshakeFailures() >= count; }, timeoutMs);
}

} // namespace tavrin::testing
