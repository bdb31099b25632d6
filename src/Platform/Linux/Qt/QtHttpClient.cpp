#include "Platform/Linux/Qt/QtHttpClient.h"

#include "Platform/Logger.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

using Outcome = HttpResult::Outcome;

constexpr int kMaximumRedirects = 10;
// A certificate file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaximumCertificateFileBytes = 1 << 20;

const Logger& networkLog() {
    static const Logger log("com.tavrin.zodiz", "Network");
    return log;
}

// The system's roots and the extras, in one configuration. Setting the list
// replaces the roots Qt would load on demand, so the system's go in too.
QSslConfiguration trustWith(const ExtraCaCertificates& extra) {
    QList<QSslCertificate> added;
    for (const auto& path : extra.pemFiles) {
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumCertificateFileBytes) {
            networkLog().error("No se pudo leer el certificado de confianza %@", path.string());
            continue;
        }
        const auto certificates =
            QSslCertificate::fromData(file.read(kMaximumCertificateFileBytes), QSsl::Pem);
        if (certificates.isEmpty()) {
            networkLog().error("El archivo %@ no contiene ningún certificado PEM", path.string());
        }
        added += certificates;
    }
    for (const auto& pem : extra.pem) {
        const auto certificates = QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
        if (certificates.isEmpty()) {
            networkLog().error("Un certificado de confianza dado no es PEM válido");
        }
        added += certificates;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + added);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

bool isRedirectStatus(int status) {
    return status >= 300 && status < 400;
}

// One transfer's state, shared between the reply's handlers and the handle.
struct Transfer final {
    HttpRequest request;
    std::function<void(HttpResult)> done;
    QPointer<QNetworkReply> reply;
    // A child of the reply, so it goes with it.
    QPointer<QTimer> deadline;
    std::optional<Outcome> endedBy; // set when we abort for a reason of our own
    HttpResult result;
    // The address answering now: the reply moves on to a redirect's target
    // before the decision on it, so its own address cannot say.
    std::string currentURL;

    // A redirect's headers and body come before the decision on it.
    bool isRedirect() const {
        return isRedirectStatus(result.statusCode) && reply &&
               reply->hasRawHeader(QByteArrayLiteral("Location"));
    }

    void readStatus() {
        if (!reply) {
            return;
        }
        result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.finalURL = currentURL;
        const auto length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            result.announcedLength = length.toLongLong();
        } else {
            result.announcedLength.reset();
        }
    }

    void end(Outcome outcome) {
        if (!endedBy) {
            endedBy = outcome;
        }
        if (reply) {
            // Aborting from inside the reply's own signals upsets its state;
            // the next turn of the loop does it, and finished delivers.
            QTimer::singleShot(0, reply.data(), [target = reply.data()] { target->abort(); });
        }
    }

    void onMetaData() {
        readStatus();
        if (isRedirect() || endedBy) {
            return;
        }
        if (request.requiredStatus && result.statusCode != 0 &&
            result.statusCode != *request.requiredStatus) {
            end(Outcome::unexpectedStatus);
            return;
        }
        if (result.announcedLength &&
            *result.announcedLength > static_cast<std::int64_t>(request.maximumBytes)) {
            end(Outcome::tooLarge);
        }
    }

    void onReadyRead() {
        if (!reply || endedBy) {
            return;
        }
        const QByteArray chunk = reply->readAll();
        if (isRedirect()) {
            // The body of a redirect is not the body asked for.
            return;
        }
        if (result.body.size() + static_cast<std::size_t>(chunk.size()) > request.maximumBytes) {
            end(Outcome::tooLarge);
            return;
        }
        result.body.insert(result.body.end(), chunk.begin(), chunk.end());
    }

    void onRedirected(const QUrl& target) {
        if (!reply) {
            return;
        }
        const auto next = target.toString(QUrl::FullyEncoded).toStdString();
        if (request.allowRedirect && request.allowRedirect(next)) {
            currentURL = next;
            Q_EMIT reply->redirectAllowed();
            return;
        }
        readStatus();
        end(Outcome::redirectRefused);
    }

    void onFinished() {
        if (!reply) {
            return;
        }
        if (deadline) {
            deadline->stop();
        }
        if (!endedBy) {
            onReadyRead();
        }
        if (!endedBy) {
            readStatus();
            if (reply->error() != QNetworkReply::NoError && result.statusCode == 0) {
                endedBy = Outcome::failed;
            } else if (request.requiredStatus && result.statusCode != *request.requiredStatus) {
                endedBy = Outcome::unexpectedStatus;
            } else if (reply->error() != QNetworkReply::NoError &&
                       reply->error() < QNetworkReply::ContentAccessDenied) {
                // A connection that broke off mid-body.
                endedBy = Outcome::failed;
            } else {
                endedBy = Outcome::completed;
            }
        }
        result.outcome = *endedBy;
        if (result.outcome != Outcome::completed) {
            result.body.clear();
        }
        reply->deleteLater();
        reply = nullptr;
        if (auto finished = std::move(done)) {
            done = nullptr;
            finished(std::move(result));
        }
    }
};

class Handle final : public HttpTransfer {
public:
    explicit Handle(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
    ~Handle() override { cancel(); }

    void cancel() override {
        transfer_->done = nullptr;
        if (transfer_->deadline) {
            transfer_->deadline->stop();
        }
        if (auto reply = transfer_->reply) {
            transfer_->reply = nullptr;
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    std::shared_ptr<Transfer> transfer_;
};

void startTransfer(QNetworkAccessManager& manager, const QSslConfiguration* configuration,
                   const std::shared_ptr<Transfer>& transfer, const QUrl& url) {
    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(kMaximumRedirects);
    if (configuration) {
        networkRequest.setSslConfiguration(*configuration);
    }
    for (const auto& [name, value] : transfer->request.headers) {
        networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    QNetworkReply* reply =
        transfer->request.method == "GET"
            ? manager.get(networkRequest)
            : manager.sendCustomRequest(networkRequest, QByteArray::fromStdString(transfer->request.method),
                                        QByteArray::fromStdString(transfer->request.body));
    transfer->reply = reply;
    transfer->currentURL = url.toString(QUrl::FullyEncoded).toStdString();

    Transfer* raw = transfer.get();
    // The handlers run while the transfer lives: the handle disconnects them
    // before it lets go, and the reply is deleted only after its last one.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [raw] { raw->onMetaData(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [raw] { raw->onReadyRead(); });
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [raw](const QUrl& target) { raw->onRedirected(target); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [keep = transfer] { keep->onFinished(); });

    const double seconds = transfer->request.timeoutSeconds;
    const double ms = std::isnan(seconds)
                          ? 0.0
                          : std::clamp(seconds * 1000.0, 0.0, double(std::numeric_limits<int>::max()));
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [raw] { raw->end(Outcome::timedOut); });
    deadline->start(static_cast<int>(ms));
    transfer->deadline = deadline;
}

} // namespace

QtHttpClient::QtHttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

QtHttpClient::QtHttpClient(ExtraCaCertificates extra) : manager_(std::make_unique<QNetworkAccessManager>()) {
    if (extra.empty()) {
        return;
    }
    loadingTrust_ = true;
    // Joined before the manager goes, so the manager outlives the call back.
    loader_ = std::thread([this, extra = std::move(extra)] {
        QSslConfiguration configuration = trustWith(extra);
        QMetaObject::invokeMethod(
            manager_.get(), [this, configuration] { trustLoaded(configuration); }, Qt::QueuedConnection);
    });
}

QtHttpClient::~QtHttpClient() {
    if (loader_.joinable()) {
        loader_.join();
    }
}

void QtHttpClient::trustLoaded(const QSslConfiguration& configuration) {
    configuration_ = std::make_unique<QSslConfiguration>(configuration);
    loadingTrust_ = false;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& start : waiting) {
        start();
    }
}

std::unique_ptr<HttpTransfer> QtHttpClient::send(HttpRequest request, std::function<void(HttpResult)> done) {
    auto transfer = std::make_shared<Transfer>();
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    if (!url.isValid() ||
        (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http"))) {
        // Answered later, as every transfer is, so callers see one order of events.
        QTimer::singleShot(0, manager_.get(), [weak = std::weak_ptr<Transfer>(transfer)] {
            if (auto t = weak.lock(); t && t->done) {
                auto finished = std::move(t->done);
                t->done = nullptr;
                HttpResult failed;
                failed.outcome = Outcome::failed;
                finished(std::move(failed));
            }
        });
        return std::make_unique<Handle>(transfer);
    }

    auto start = [this, transfer, url] {
        if (transfer->done) {
            startTransfer(*manager_, configuration_.get(), transfer, url);
        }
    };
    // Plain HTTP waits too: a redirect may lead it to HTTPS.
    if (loadingTrust_) {
        waiting_.push_back(std::move(start));
    } else {
        start();
    }
    return std::make_unique<Handle>(transfer);
}

} // namespace platform
