#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One request over HTTP(S) and what it may do on the way.
struct HttpRequest final {
    std::string url;
    // Asked before every redirect with the address it leads to; false stops
    // the transfer there (the redirect response is what the result reports).
    // Empty: no redirect is followed.
    std::function<bool(const std::string& url)> allowRedirect;
    // A response whose status differs ends the transfer before its body is
    // read. None: any status is read.
    std::optional<int> requiredStatus;
    // A body larger than this, announced or received, ends the transfer at
    // once; nothing more is read.
    std::size_t maximumBytes = 0;
    // The whole transfer ends after this long, whatever it is doing.
    double timeoutSeconds = 15;
    // "GET" unless it says otherwise; a "POST" carries `body`.
    std::string method = "GET";
    // Headers set on the request, beside the ones the client adds itself.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResult final {
    enum class Outcome {
        completed,       // the body was read to its end
        redirectRefused, // allowRedirect said no; the redirect response is reported
        unexpectedStatus,
        tooLarge,
        timedOut,
        failed, // no connection, a TLS or protocol error, a bad address
    };

    Outcome outcome = Outcome::failed;
    // The last response's status; 0 without a response.
    int statusCode = 0;
    // The address of the last response.
    std::optional<std::string> finalURL;
    // The announced Content-Length; none when not announced.
    std::optional<std::int64_t> announcedLength;
    // Complete only when the outcome is `completed`.
    std::vector<std::uint8_t> body;
};

// A transfer in progress. Cancelling it (or destroying the handle) aborts the
// transfer, and its completion is then never called.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    virtual void cancel() = 0;
};

// Transfers over the network. Main thread only: `send` returns at once and
// `done` runs later on the main loop, once, unless the transfer was
// cancelled. The network is never waited on.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> send(HttpRequest request, std::function<void(HttpResult)> done) = 0;
};

} // namespace platform
