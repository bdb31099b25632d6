#pragma once

#include "Platform/HttpClient.h"

#include <memory>

class QNetworkAccessManager;

namespace platform {

// Downloads with QNetworkAccessManager on the main thread's event loop: every
// redirect goes through the request's own decision, the body is read as it
// arrives and the transfer is aborted the moment it passes its cap, and each
// transfer has a deadline of its own (Qt sets none by default). Construct and
// use on the main thread once the Qt application exists.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    std::unique_ptr<HttpTransfer> send(HttpRequest request, std::function<void(HttpResult)> done) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace platform
