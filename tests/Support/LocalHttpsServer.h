#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin::testing {

// One request as it reached the server.
struct RecordedRequest final {
    std::string method;
    // As on the request line, query included.
    std::string path;
    // In the order received, names as the client wrote them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of this name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

// An HTTPS server on 127.0.0.1 for tests of the real HTTP client, in this
// process or another one. Its certificate is signed by a certificate
// authority made for it alone by the `openssl` command, so a client trusts it
// only when told to trust caCertificatePath(); the system's roots never do.
//
// It runs on a thread of its own, so it answers whatever the test's thread is
// doing (waiting for a child process, pumping events). Each request is
// recorded and answered with the scripted status and body, then the
// connection is closed. HTTP/1.1 with Content-Length bodies, which is what
// Qt's client sends. Needs the process's QCoreApplication (qtTestApp()).
class LocalHttpsServer final {
public:
    // The certificates and keys go into `folder`, made when missing; without
    // one they go into a temporary folder that goes with the server. An
    // authority already there (ca.pem with ca.key) is used again, so a
    // program can be told to trust it before the server starts; the
    // server's own certificate is made anew each time.
    explicit LocalHttpsServer(std::filesystem::path folder = {});
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // Makes the certificates and listens on `port` (0: an ephemeral one);
    // false, with the reason on standard error, when either fails.
    bool start(std::uint16_t port = 0);

    std::uint16_t port() const;
    // "https://127.0.0.1:<port><path>".
    std::string url(std::string_view path = "/") const;
    // The PEM of the certificate authority that signed the server's certificate.
    std::filesystem::path caCertificatePath() const;
    std::string caCertificatePem() const;

    // What every later request is answered with: 200 and "ok" at first.
    // Statuses that carry no body (1xx, 204, 304) are sent without one.
    void setStatus(int status);
    void setBody(std::string body);
    // A header added to every later answer (a Location for a redirect).
    void addHeader(std::string name, std::string value);
    // False: later requests are recorded but never answered, and their
    // connections stay open and silent.
    void setAnswering(bool answering);

    std::vector<RecordedRequest> requests() const;
    // Connections that ended before their TLS handshake completed.
    int handshakeFailures() const;

    // Pumps the calling thread's event loop until `count` requests in all
    // have arrived or `timeoutMs` passed; answers whether they arrived.
    bool waitForRequests(std::size_t count, int timeoutMs = 5000) const;
    // The same for failed handshakes.
    bool waitForHandshakeFailures(int count, int timeoutMs = 5000) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavrin::testing
