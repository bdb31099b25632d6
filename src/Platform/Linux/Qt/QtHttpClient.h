#pragma once

#include "Platform/HttpClient.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QNetworkAccessManager;
class QSslConfiguration;

namespace platform {

// Certificate authorities trusted beside the system's roots. Each file and
// each text is PEM and may hold several certificates.
struct ExtraCaCertificates final {
    std::vector<std::filesystem::path> pemFiles;
    std::vector<std::string> pem;

    bool empty() const { return pemFiles.empty() && pem.empty(); }
};

// Downloads with QNetworkAccessManager on the main thread's event loop: every
// redirect goes through the request's own decision, the body is read as it
// arrives and the transfer is aborted the moment it passes its cap, and each
// transfer has a deadline of its own (Qt sets none by default). Construct and
// use on the main thread once the Qt application exists.
//
// With extra certificate authorities every HTTPS peer must still present a
// chain to a trusted root and a certificate for the host asked for; the
// extras only add roots. The system's roots and the extras are read off the
// main thread; an HTTPS transfer sent before they are ready starts when they are.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    explicit QtHttpClient(ExtraCaCertificates extra);
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    std::unique_ptr<HttpTransfer> send(HttpRequest request, std::function<void(HttpResult)> done) override;

private:
    void trustLoaded(const QSslConfiguration& configuration);

    std::unique_ptr<QNetworkAccessManager> manager_;
    // Set once the extra roots are read; none without extras.
    std::unique_ptr<QSslConfiguration> configuration_;
    bool loadingTrust_ = false;
    // HTTPS transfers waiting for the roots, in the order sent.
    std::vector<std::function<void()>> waiting_;
    std::thread loader_;
};

} // namespace platform
