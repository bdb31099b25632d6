#pragma once

#include "Platform/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TavrinInfoDictionary;

// Why a report did not reach the endpoint: the answer's status when there
// was an answer outside 200...299 (0 for an answer that was not HTTP), or
// none when the transfer itself failed (no network, time-out, refused TLS).
struct ReportSendError final {
    std::optional<int> status;
    // For the log: what went wrong, in the developer's words.
    std::string description;
    friend bool operator==(const ReportSendError&, const ReportSendError&) = default;
};

// What a sender tells its caller, on the main thread: none when accepted.
using ReportSendCompletion = std::function<void(std::optional<ReportSendError>)>;

// Posts one report as one JSON document to the configured endpoint. Built
// only by fromInfo; without an acceptable endpoint there is none. Keeps no
// state between sends, retries nothing and logs nothing. Main thread: send
// returns at once, the network is never waited on.
class ReportUploader final {
public:
    enum class Kind { crash, problem };
    static constexpr const char* kEndpointKey = "TavrinReportURL";
    static constexpr double kTimeoutSeconds = 30;

    // None unless the entries name an endpoint that is exactly "https" with a
    // host. `http` must outlive the uploader.
    static std::optional<ReportUploader> fromInfo(const TavrinInfoDictionary* info,
                                                  platform::HttpClient& http);

    const std::string& endpoint() const { return endpoint_; }
    const std::string& version() const { return version_; }
    const std::string& build() const { return build_; }

    // The request `send` performs; none when the body cannot be written
    // (text that is not UTF-8).
    std::optional<platform::HttpRequest> request(Kind kind, const std::string& text,
                                                 const std::optional<std::string>& incidentID) const;
    // `done` runs once, on the main loop, unless the uploader's client goes
    // first or every copy of the uploader goes (that cancels the transfer). A
    // text that cannot be written is refused before `send` returns, with
    // `done` called at once and nothing sent.
    void send(Kind kind, const std::string& text, const std::optional<std::string>& incidentID,
              ReportSendCompletion done) const;

private:
    // The transfers under way, shared by the copies of one uploader: a
    // transfer's handle must live until it ends.
    struct Transfers;

    ReportUploader(std::string endpoint, std::string version, std::string build, platform::HttpClient& http);

    std::string endpoint_;
    std::string version_;
    std::string build_;
    platform::HttpClient* http_;
    std::shared_ptr<Transfers> transfers_;
};
