/*
 * Runs QtHttpClient against servers inside the test process, first over plain HTTP with canned
 * bytes, then over TLS with an authority made for the tests. Client and plain server share one
 * thread and one event loop, so a transfer moves on only while a test spins that loop, which the
 * fetch helpers do until the callback has run. The transfer handle returned by send() must be kept
 * meanwhile, since dropping it cancels the transfer. Between them the tests cover redirects, size
 * and status limits, deadlines, cancelling and certificate checks.
 */
#include "Platform/Linux/Qt/QtHttpClient.h"
#include "Support/LocalHttpsServer.h"
#include "Support/QtTestApp.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using platform::HttpRequest;
using platform::HttpResult;
using Outcome = platform::HttpResult::Outcome;

// A web server on the loopback interface with one canned answer per path.
// An answer is raw bytes written once the request's headers have arrived;
// an empty answer leaves the connection open and silent. A late answer is
// written two seconds after the headers came.
class LocalServer final {
public:
    // No port is given, so the system picks a free one and url() has to ask for it. The inner loop
    // takes every waiting connection, because one signal may stand for several.
    LocalServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (auto* socket = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

    // Looked up when a request arrives, so a test fills these before it sends. A path in
    // lateAnswers wins over the same path in answers, and a path in neither gets a 404.
    std::map<std::string, std::string> answers;
    std::map<std::string, std::string> lateAnswers;
    std::vector<std::string> requested;
    int connections = 0;

private:
    // Runs each time bytes arrive, which may be only part of the headers, so the text is collected
    // per socket until the blank line that ends them has come.
    void answer(QTcpSocket* socket) {
        auto& buffer = buffers_[socket];
        buffer += socket->readAll().toStdString();
        const auto end = buffer.find("\r\n\r\n");
        if (end == std::string::npos) {
            return;
        }
        const auto firstSpace = buffer.find(' ');
        // The path lies between the first two spaces. In "GET /cover HTTP/1.1" they are at 3 and
        // 10, so 10 - 3 - 1 = 6 characters from position 4 give "/cover".
        const auto path = buffer.substr(firstSpace + 1, buffer.find(' ', firstSpace + 1) - firstSpace - 1);
        buffer.erase(0, end + 4);
        requested.push_back(path);
        if (const auto late = lateAnswers.find(path); late != lateAnswers.end()) {
            // The socket is the timer's context, so the late answer is dropped if the socket is
            // destroyed first. The reply is copied into the lambda because the map may have
            // changed by then.
            QTimer::singleShot(2000, socket, [socket, reply = late->second] {
                socket->write(reply.data(), static_cast<qint64>(reply.size()));
                socket->disconnectFromHost();
            });
            return;
        }
        const auto found = answers.find(path);
        const std::string reply =
            found == answers.end() ? "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n" : found->second;
        if (reply.empty()) {
            return;
        }
        socket->write(reply.data(), static_cast<qint64>(reply.size()));
        // Closes only after the pending bytes are written. For an answer without Content-Length,
        // this close is what marks the end of the body.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, std::string> buffers_;
};

std::string ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Sends a short body as well, "moved" with its 5 bytes, so a test can tell that the body of a
// refused redirect is not handed on.
std::string redirect(int status, const std::string& location) {
    return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved";
}

class QtHttpClientTest : public ::testing::Test {
protected:
    // Made once the application exists: sockets and the network manager need it.
    static void SetUpTestSuite() { tavrin::testing::qtTestApp(); }

    // The defaults for the plain tests: status 200, at most 1000 bytes and five seconds. No
    // redirect decision is set, so a test that wants a redirect followed has to add one.
    HttpRequest request(const std::string& path) {
        HttpRequest r;
        r.url = server.url(path);
        r.requiredStatus = 200;
        r.maximumBytes = 1000;
        r.timeoutSeconds = 5;
        return r;
    }

    // Keeps the transfer handle in a local until the answer is there. The result is empty when no
    // callback came in time, so callers check has_value() before they read it.
    std::optional<HttpResult> fetch(HttpRequest r) {
        std::optional<HttpResult> result;
        auto transfer = client.send(std::move(r), [&](HttpResult answer) { result = std::move(answer); });
        EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return result.has_value(); }, 5000));
        return result;
    }

    LocalServer server;
    platform::QtHttpClient client;
};

TEST_F(QtHttpClientTest, ReadsABodyAndReportsItsResponse) {
    server.answers["/cover"] = ok("picture-bytes");
    const auto result = fetch(request("/cover"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Outcome::completed);
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->finalURL, server.url("/cover"));
    // "picture-bytes" has 13 characters, the number that ok() put into Content-Length.
    EXPECT_EQ(result->announcedLength, 13);
    EXPECT_EQ(std::string(result->body.begin(), result->body.end()), "picture-bytes");
}

TEST_F(QtHttpClientTest, FollowsOnlyTheRedirectsTheRequestAllows) {
    server.answers["/allowed"] = redirect(302, server.url("/cover"));
    server.answers["/refused"] = redirect(301, server.url("/elsewhere"));
    server.answers["/cover"] = ok("picture");
    server.answers["/elsewhere"] = ok("should not be read");
    std::vector<std::string> asked;
    // Records each address it is asked about, so the test can check both the decisions and that
    // nothing else was put to it.
    auto onlyCover = [&](const std::string& url) {
        asked.push_back(url);
        return url == server.url("/cover");
    };

    auto allowed = request("/allowed");
    allowed.allowRedirect = onlyCover;
    const auto followed = fetch(allowed);
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(followed->outcome, Outcome::completed);
    EXPECT_EQ(followed->finalURL, server.url("/cover"));
    EXPECT_EQ(std::string(followed->body.begin(), followed->body.end()), "picture");

    auto refused = request("/refused");
    refused.allowRedirect = onlyCover;
    const auto stopped = fetch(refused);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stopped->outcome, Outcome::redirectRefused);
    EXPECT_EQ(stopped->statusCode, 301);
    // A refused redirect leaves the final address at the page that sent it, not at the target.
    EXPECT_EQ(stopped->finalURL, server.url("/refused"));
    EXPECT_TRUE(stopped->body.empty());

    // Without a decision nothing is followed.
    const auto undecided = fetch(request("/allowed"));
    ASSERT_TRUE(undecided.has_value());
    EXPECT_EQ(undecided->outcome, Outcome::redirectRefused);

    // Two entries for three fetches: the last one had no decision to ask. The count on the server
    // then shows that the refused target was never requested.
    EXPECT_EQ(asked, (std::vector<std::string>{server.url("/cover"), server.url("/elsewhere")}));
    EXPECT_EQ(std::count(server.requested.begin(), server.requested.end(), "/elsewhere"), 0);
}

TEST_F(QtHttpClientTest, EndsOnAnotherStatusOrABodyPastTheCap) {
    server.answers["/missing"] = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found";
    server.answers["/announced"] =
        "HTTP/1.1 200 OK\r\nContent-Length: 6000000\r\n\r\n" + std::string(500, 'x');
    server.answers["/unannounced"] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1001, 'x');
    server.answers["/exact"] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1000, 'x');

    struct Case {
        const char* path;
        Outcome outcome;
        std::size_t bodySize;
    };
    // The cap is 1000 bytes. "/announced" sends just 500 but declares 6000000, so the header alone
    // must end it. "/unannounced" declares nothing and goes over with its 1001st byte, while
    // exactly 1000 still passes.
    const Case cases[] = {
        {"/missing", Outcome::unexpectedStatus, 0},
        {"/announced", Outcome::tooLarge, 0},
        {"/unannounced", Outcome::tooLarge, 0},
        {"/exact", Outcome::completed, 1000},
    };
    for (const auto& c : cases) {
        const auto result = fetch(request(c.path));
        ASSERT_TRUE(result.has_value()) << c.path;
        EXPECT_EQ(result->outcome, c.outcome) << c.path;
        EXPECT_EQ(result->body.size(), c.bodySize) << c.path;
    }

    auto anyStatus = request("/missing");
    // With no required status a 404 is an ordinary completed answer, and its body is read.
    anyStatus.requiredStatus.reset();
    const auto read = fetch(anyStatus);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->outcome, Outcome::completed);
    EXPECT_EQ(read->statusCode, 404);
}

TEST_F(QtHttpClientTest, GivesUpOnASilentServerAtItsDeadline) {
    // Silent well past the deadline, then an answer: a transfer that waited
    // on past its deadline would take it.
    server.lateAnswers["/silent"] = ok("too late");
    auto r = request("/silent");
    // The deadline of 0.3 seconds lies well before the answer, which comes two seconds after the
    // headers, and both fall within the five seconds that fetch() waits.
    r.timeoutSeconds = 0.3;
    QElapsedTimer clock;
    clock.start();
    const auto result = fetch(r);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Outcome::timedOut);
    EXPECT_TRUE(result->body.empty());
    // Not before it, either; a busy machine can only make the wait longer.
    EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(QtHttpClientTest, ACancelledTransferNeverAnswers) {
    server.answers["/silent"] = "";
    server.answers["/cover"] = ok("picture");
    bool answered = false;
    auto transfer = client.send(request("/silent"), [&](HttpResult) { answered = true; });
    // Waits until the server has read the request, so that cancel() meets a transfer already under
    // way and not one still to be sent.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return server.requested.size() == 1; }));
    transfer->cancel();
    // Dropping the handle cancels as well.
    client.send(request("/cover"), [&](HttpResult) { answered = true; });
    // Spins for the full 300 ms, since a wrong callback could only arrive while events are
    // processed.
    tavrin::testing::processEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(answered);
}

TEST_F(QtHttpClientTest, AnswersABadAddressLater) {
    bool answered = false;
    HttpRequest bad;
    bad.url = "not an address";
    bad.requiredStatus = 200;
    bad.maximumBytes = 1000;
    bad.timeoutSeconds = 5;
    auto transfer = client.send(bad, [&](HttpResult result) {
        answered = true;
        EXPECT_EQ(result.outcome, Outcome::failed);
    });
    // The callback must not run inside send(): the caller does not have the transfer handle yet at
    // that point.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return answered; }));
    bool fileAnswered = false;
    HttpRequest local = bad;
    local.url = "file:///etc/hostname";
    // With no status required, the failure has to come from the kind of address and not from a
    // missing HTTP status.
    local.requiredStatus.reset();
    auto file = client.send(local, [&](HttpResult result) {
        fileAnswered = true;
        EXPECT_EQ(result.outcome, Outcome::failed);
    });
    EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return fileAnswered; }));
}

// Over TLS, against a server whose authority only these tests trust.
class QtHttpClientHttpsTest : public ::testing::Test {
protected:
    // One server serves the whole suite, so its authority is made once. It is created here and not
    // as a plain static object because it needs the application first.
    static void SetUpTestSuite() {
        tavrin::testing::qtTestApp();
        https = new tavrin::testing::LocalHttpsServer();
        ASSERT_TRUE(https->start());
    }
    static void TearDownTestSuite() {
        delete https;
        https = nullptr;
    }
    // The server is shared and tests change how it answers, so every test starts again from status
    // 200, body "ok" and answering on. The recorded requests are not reset, which is why tests
    // compare their number with an earlier count.
    void SetUp() override {
        ASSERT_NE(https, nullptr);
        https->setStatus(200);
        https->setBody("ok");
        https->setAnswering(true);
    }

    // Leaves requiredStatus and allowRedirect at their defaults; with those, even a 500 counts as
    // a completed answer in the tests below.
    static HttpRequest post(const std::string& path) {
        HttpRequest r;
        r.url = https->url(path);
        r.method = "POST";
        r.maximumBytes = 1000;
        r.timeoutSeconds = 10;
        return r;
    }

    // Takes the client as an argument, unlike the plain fixture's fetch(), because these tests
    // differ in which authorities their client trusts.
    static std::optional<HttpResult> fetch(platform::HttpClient& client, HttpRequest r) {
        std::optional<HttpResult> result;
        auto transfer = client.send(std::move(r), [&](HttpResult answer) { result = std::move(answer); });
        EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return result.has_value(); }, 10000));
        return result;
    }

    // The first list holds certificate files and the second PEM texts. Each call builds a new
    // client, so trust is not shared between tests.
    platform::QtHttpClient trusting() {
        return platform::QtHttpClient(platform::ExtraCaCertificates{{https->caCertificatePath()}, {}});
    }

    static tavrin::testing::LocalHttpsServer* https;
};

tavrin::testing::LocalHttpsServer* QtHttpClientHttpsTest::https = nullptr;

TEST_F(QtHttpClientHttpsTest, PostsTheBodyAndHeadersIntactToATrustedAuthority) {
    // The authority given as a file and as PEM text.
    platform::QtHttpClient fromFile(platform::ExtraCaCertificates{{https->caCertificatePath()}, {}});
    platform::QtHttpClient fromText(platform::ExtraCaCertificates{{}, {https->caCertificatePem()}});
    // Chosen to show any change on the way: the raw string keeps \n and \/ as two characters each,
    // and the accented letter takes more than one byte in UTF-8, so the length must count bytes
    // and not letters.
    const std::string body = R"({"kind":"problem","text":"Línea 1\nruta \/home\/ana"})";
    for (auto* client : {&fromFile, &fromText}) {
        const auto before = https->requests().size();
        auto r = post("/reports?x=1");
        r.headers = {{"Content-Type", "application/json"}};
        r.body = body;
        const auto result = fetch(*client, r);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, Outcome::completed);
        EXPECT_EQ(result->statusCode, 200);
        EXPECT_EQ(std::string(result->body.begin(), result->body.end()), "ok");

        const auto requests = https->requests();
        // Exactly one new request means that the post was neither lost nor sent twice.
        ASSERT_EQ(requests.size(), before + 1);
        const auto& got = requests.back();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, "/reports?x=1");
        // Asks in lower case for a header that was set as "Content-Type", as header names do not
        // depend on case.
        EXPECT_EQ(got.header("content-type"), "application/json");
        EXPECT_EQ(got.header("Content-Length"), std::to_string(body.size()));
        EXPECT_EQ(got.body, body);
    }
}

TEST_F(QtHttpClientHttpsTest, AServerStartedOnAnAuthorityMadeBeforeIsTrustedThroughIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path made = https->caCertificatePath().parent_path();
    const std::filesystem::path reused = folder.path().toStdString();
    // Both files are needed: the certificate is what clients trust, and the key lets the second
    // server sign a certificate of its own with it.
    std::filesystem::copy_file(made / "ca.pem", reused / "ca.pem");
    std::filesystem::copy_file(made / "ca.key", reused / "ca.key");
    tavrin::testing::LocalHttpsServer second(reused);
    ASSERT_TRUE(second.start());
    // Equal text shows that the second server took over the copied authority and did not make a
    // new one.
    EXPECT_EQ(second.caCertificatePem(), https->caCertificatePem());

    // This client knows only the first server's certificate file, so reaching the second proves
    // that trust follows the authority and not the single server.
    auto client = trusting();
    auto r = post("/reports");
    r.url = second.url("/reports");
    r.body = "{}";
    const auto result = fetch(client, r);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Outcome::completed);
    EXPECT_EQ(second.requests().size(), 1u);
}

TEST_F(QtHttpClientHttpsTest, ReportsTheStatusTheServerAnswers) {
    auto client = trusting();
    // 204 has no body and 500 is an error, yet both complete, because no particular status was
    // required.
    for (const int status : {204, 500}) {
        https->setStatus(status);
        auto r = post("/reports");
        r.body = "{}";
        const auto result = fetch(client, r);
        ASSERT_TRUE(result.has_value()) << status;
        EXPECT_EQ(result->outcome, Outcome::completed) << status;
        EXPECT_EQ(result->statusCode, status);
    }
    https->setStatus(500);
    auto required = post("/reports");
    // The same 500 turns into unexpectedStatus once 200 is required, and the real status is still
    // reported.
    required.requiredStatus = 200;
    const auto refused = fetch(client, required);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->outcome, Outcome::unexpectedStatus);
    EXPECT_EQ(refused->statusCode, 500);
}

TEST_F(QtHttpClientHttpsTest, RefusesAPeerItCannotVerify) {
    // The system's roots alone do not know the test's authority, and the
    // authority does not make a certificate for 127.0.0.1 good for another name.
    platform::QtHttpClient plain;
    auto client = trusting();
    auto byName = post("/reports");
    // Same server and same port as the other requests; only the host name differs, so the name
    // check alone can be what refuses it.
    byName.url = "https://localhost:" + std::to_string(https->port()) + "/reports";
    const std::pair<platform::HttpClient*, HttpRequest> cases[] = {{&plain, post("/reports")},
                                                                   {&client, byName}};
    const auto requestsBefore = https->requests().size();
    int failures = https->handshakeFailures();
    for (const auto& [sender, r] : cases) {
        const auto result = fetch(*sender, r);
        ASSERT_TRUE(result.has_value()) << r.url;
        EXPECT_EQ(result->outcome, Outcome::failed) << r.url;
        EXPECT_EQ(result->statusCode, 0) << r.url;
        // The count goes up by one for each case: starting from 3 it waits for 4, then for 5. The
        // server may notice the broken handshake later than the client does, hence the wait.
        EXPECT_TRUE(https->waitForHandshakeFailures(++failures)) << r.url;
    }
    // A refused peer must not have seen any of the request, neither headers nor body.
    EXPECT_EQ(https->requests().size(), requestsBefore);
}

TEST_F(QtHttpClientHttpsTest, RefusesARedirectToPlainHttp) {
    LocalServer plain;
    plain.answers["/reports"] = ok("downgraded");
    tavrin::testing::LocalHttpsServer redirecting;
    ASSERT_TRUE(redirecting.start());
    redirecting.setStatus(302);
    redirecting.addHeader("Location", plain.url("/reports"));
    // This server was started with an authority of its own, so trusting(), which knows that of the
    // shared server, would not do here.
    platform::QtHttpClient client(platform::ExtraCaCertificates{{redirecting.caCertificatePath()}, {}});

    std::vector<std::string> asked;
    auto r = post("/reports");
    r.url = redirecting.url("/reports");
    r.body = "{}";
    r.allowRedirect = [&](const std::string& url) {
        asked.push_back(url);
        return url.rfind("https://", 0) == 0;
    };
    const auto result = fetch(client, r);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Outcome::redirectRefused);
    EXPECT_EQ(result->statusCode, 302);
    // The decision was asked once, with the plain address, and the plain server saw no request:
    // the refusal came before any connection was used for the target.
    EXPECT_EQ(asked, std::vector<std::string>{plain.url("/reports")});
    EXPECT_TRUE(plain.requested.empty());
}

TEST_F(QtHttpClientHttpsTest, ATransferCancelledBeforeTheRootsAreReadNeverStarts) {
    const auto before = https->requests().size();
    bool answered = false;
    {
        // The client lives in an inner block, so it is destroyed before the checks and they also
        // cover a callback made during its destruction.
        auto client = trusting();
        auto r = post("/reports");
        r.body = "{}";
        // The returned handle is dropped at the end of this statement, which cancels the transfer.
        // The next one is kept and cancelled by hand, and no events run before either cancel.
        client.send(r, [&](HttpResult) { answered = true; });
        auto kept = client.send(r, [&](HttpResult) { answered = true; });
        kept->cancel();
        tavrin::testing::processEventsUntil([] { return false; }, 500);
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(https->requests().size(), before);
}

TEST_F(QtHttpClientHttpsTest, EndsAtItsDeadlineWhenTheServerNeverAnswers) {
    // The server still takes and records requests but sends nothing back; SetUp() turns answering
    // on again for the next test.
    https->setAnswering(false);
    auto client = trusting();
    auto r = post("/reports");
    r.body = "{}";
    // Short enough to end long before the ten seconds that fetch() waits, so an answer of timedOut
    // comes from the client's own deadline.
    r.timeoutSeconds = 0.5;
    const auto before = https->requests().size();
    const auto result = fetch(client, r);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Outcome::timedOut);
    // It got as far as the server: the deadline, not the handshake, ended it.
    EXPECT_EQ(https->requests().size(), before + 1);
}

} // namespace
