/*
 * Checks the configured endpoint, builds the JSON request, starts the transfer and turns its
 * result into an error or none. fromInfo is the gate: an uploader it returns holds an endpoint
 * that passed the text checks, so request and send do not test it again. send reserves a numbered
 * slot, gives the client a completion that empties the slot, and stores the transfer's handle
 * there if the slot still exists. Copies of an uploader share these slots without a lock, which
 * relies on everything running on the main thread.
 */
#include "Core/Diagnostics/ReportUploader.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Platform/Utf8.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {

// The endpoint answers with a status; whatever body comes with it is not
// read, and a large one must not fill memory.
constexpr std::size_t kMaximumAnswerBytes = 64u * 1024u;

bool startsWithHttps(std::string_view url) {
    return url.starts_with("https://");
}

// Judged by the text as written: a URL parser would lower-case the scheme
// and quietly accept what the endpoint's owner did not mean.
bool isAcceptableEndpoint(std::string_view url) {
    // Refuses spaces, control characters and DEL. The bytes are read as unsigned because a signed
    // char would make those from 0x80 up negative, and they would be refused as well.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    if (!startsWithHttps(url))
        return false;
    std::string_view rest = url.substr(std::string_view("https://").size());
    // The authority ends at the first "/", "?" or "#", or at the end of the text. From
    // "host:8443/in?x" it is "host:8443", so an "@" later in the path does not count against the
    // endpoint.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host may contain colons, so its port is looked for only after the "]":
    // "[x:y]:8443" splits into "[x:y]" and "8443". Anything but a colon right after the bracket is
    // refused.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            port = after.substr(1);
        }
        // Two characters are just the brackets, with no host between them.
        if (host.size() <= 2)
            return false;
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so a second one lands in the port and fails the digit check
        // below.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return false;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

const char* wireValue(ReportUploader::Kind kind) {
    switch (kind) {
    case ReportUploader::Kind::crash:
        return "crash";
    case ReportUploader::Kind::problem:
        return "problem";
    }
    return "problem";
}

// None means the report was accepted. Outcomes that end the transfer without a usable answer are
// handled first; the remaining ones are judged by status alone.
std::optional<ReportSendError> errorOf(const platform::HttpResult& result) {
    using Outcome = platform::HttpResult::Outcome;
    switch (result.outcome) {
    case Outcome::timedOut:
        return ReportSendError{std::nullopt, "the endpoint did not answer within 30 seconds"};
    case Outcome::failed:
        return ReportSendError{std::nullopt,
                               "the transfer failed (no connection, or a TLS or protocol error)"};
    case Outcome::redirectRefused:
        return ReportSendError{result.statusCode, "the endpoint redirected to an address that is not https"};
    // These go on to the status check, so an answer that was too large but came with status 200
    // still counts as accepted.
    case Outcome::completed:
    case Outcome::unexpectedStatus:
    case Outcome::tooLarge:
        break;
    }
    if (result.statusCode >= 200 && result.statusCode <= 299)
        return std::nullopt;
    if (result.statusCode == 0)
        return ReportSendError{0, "the answer was not an HTTP response"};
    return ReportSendError{result.statusCode,
                           "the endpoint answered with status " + std::to_string(result.statusCode)};
}

} // namespace

// Each running transfer's handle under its own number. A null handle marks a slot that send has
// reserved but not filled yet.
struct ReportUploader::Transfers {
    std::uint64_t next = 0;
    std::map<std::uint64_t, std::unique_ptr<platform::HttpTransfer>> running;
};

ReportUploader::ReportUploader(std::string endpoint, std::string version, std::string build,
                               platform::HttpClient& http)
    : endpoint_(std::move(endpoint)), version_(std::move(version)), build_(std::move(build)), http_(&http),
      transfers_(std::make_shared<Transfers>()) {}

std::optional<ReportUploader> ReportUploader::fromInfo(const TavrinInfoDictionary* info,
                                                       platform::HttpClient& http) {
    if (info == nullptr || info->empty())
        return std::nullopt;
    auto endpoint = info->string(kEndpointKey);
    if (!endpoint || !isAcceptableEndpoint(*endpoint))
        return std::nullopt;
    return ReportUploader(*endpoint, info->string(TavrinBranding::kVersionKey).value_or("dev"),
                          info->string(TavrinBranding::kBuildKey).value_or("dev"), http);
}

std::optional<platform::HttpRequest>
ReportUploader::request(Kind kind, const std::string& text,
                        const std::optional<std::string>& incidentID) const {
    // dump throws on strings that are not UTF-8, so the strings are checked before the document is
    // built; the catch below turns a remaining writer error into the same empty result.
    if (!platform::isValidUtf8(text) || !platform::isValidUtf8(version_) || !platform::isValidUtf8(build_) ||
        (incidentID && !platform::isValidUtf8(*incidentID))) {
        return std::nullopt;
    }
    // The writer's objects keep their keys sorted.
    nlohmann::json body = {
        {"kind", wireValue(kind)}, {"version", version_}, {"build", build_}, {"text", text}};
    // Without an ID the key is absent, not null.
    if (incidentID)
        body["incidentID"] = *incidentID;

    platform::HttpRequest request;
    request.url = endpoint_;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = kTimeoutSeconds;
    request.maximumBytes = kMaximumAnswerBytes;
    // A redirect target must pass the same case-sensitive prefix test as the endpoint.
    request.allowRedirect = [](const std::string& target) { return startsWithHttps(target); };
    try {
        request.body = body.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return request;
}

void ReportUploader::send(Kind kind, const std::string& text, const std::optional<std::string>& incidentID,
                          ReportSendCompletion done) const {
    auto built = request(kind, text, incidentID);
    if (!built) {
        done(ReportSendError{std::nullopt, "the report is not valid UTF-8 and was not sent"});
        return;
    }
    // The slot is taken before the transfer starts, so a client that answers
    // at once finds it gone afterwards rather than leaving a handle behind.
    const std::uint64_t id = transfers_->next++;
    transfers_->running.emplace(id, nullptr);
    // Weak, because a strong pointer held by the completion would keep the slots alive after the
    // last copy of the uploader is gone, and the transfer would then not be cancelled.
    std::weak_ptr<Transfers> weak = transfers_;
    auto transfer =
        http_->send(std::move(*built), [weak, id, done = std::move(done)](platform::HttpResult result) {
            // The handle goes only after `done`: ending a transfer from inside its
            // own completion would cancel what is reporting.
            std::unique_ptr<platform::HttpTransfer> finished;
            if (auto transfers = weak.lock()) {
                if (auto it = transfers->running.find(id); it != transfers->running.end()) {
                    finished = std::move(it->second);
                    transfers->running.erase(it);
                }
            }
            done(errorOf(result));
        });
    // If the completion has already run, its slot is gone and the handle is simply released when
    // send returns.
    if (auto it = transfers_->running.find(id); it != transfers_->running.end())
        it->second = std::move(transfer);
}
