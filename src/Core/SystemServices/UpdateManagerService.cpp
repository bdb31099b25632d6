/*
 * Checks whether the update framework may run, starts it and passes its dialogs on to the main
 * loop. The service's constructor goes through its conditions in turn, then builds the driver, the
 * updater and the binding that mirrors the updater's readiness. If any step fails, updater_ stays
 * null for the life of the service: isAvailable gives false and checkForUpdates only writes a log
 * line.
 */
#include "Core/SystemServices/UpdateManagerService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/ModalPresenter.h"
#include "Platform/Base64.h"

#include <atomic>
#include <cctype>
#include <string_view>

TavrinUserDriver::TavrinUserDriver(std::unique_ptr<platform::UpdateUserDriver> base, platform::RunLoop& main)
    : base_(std::move(base)), main_(main) {}

void TavrinUserDriver::showUpdateNotFound(const std::string& reason, std::function<void()> acknowledgement) {
    // The closure shares ownership of the base driver instead of capturing `this`, so a dialog
    // still waiting its turn can be shown after this object is gone. It is mutable so that the
    // acknowledgement can be moved on rather than copied; the other two dialogs work the same way.
    ModalPresenter::outsideMainQueue(main_,
                                     [base = base_, reason, ack = std::move(acknowledgement)]() mutable {
                                         base->showUpdateNotFound(reason, std::move(ack));
                                     });
}

void TavrinUserDriver::showUpdaterError(const std::string& error, std::function<void()> acknowledgement) {
    ModalPresenter::outsideMainQueue(main_,
                                     [base = base_, error, ack = std::move(acknowledgement)]() mutable {
                                         base->showUpdaterError(error, std::move(ack));
                                     });
}

void TavrinUserDriver::showUpdateInstalledAndRelaunched(bool relaunched,
                                                        std::function<void()> acknowledgement) {
    ModalPresenter::outsideMainQueue(main_,
                                     [base = base_, relaunched, ack = std::move(acknowledgement)]() mutable {
                                         base->showUpdateInstalledAndRelaunched(relaunched, std::move(ack));
                                     });
}

namespace {

// scheme "://" authority, with a non-empty host once user info and port are
// stripped; no spaces or control characters anywhere.
struct UrlParts {
    std::string scheme;
    std::string host;
};

std::optional<UrlParts> parseUrl(std::string_view text) {
    // Bytes are taken as unsigned, so those above 0x7F do not turn negative and slip under the
    // 0x20 limit; they are accepted.
    for (const unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) {
            return std::nullopt;
        }
    }
    const auto colon = text.find(':');
    // A scheme needs at least one character before the colon and must begin with a letter.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return std::nullopt;
    }
    for (const unsigned char c : text.substr(0, colon)) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
    }
    UrlParts parts{std::string(text.substr(0, colon)), {}};
    auto rest = text.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return parts; // a URL without an authority, such as mailto:
    }
    rest.remove_prefix(2);
    // The authority ends at the first `/`, `?` or `#`, or with the text if there is none. From
    // `u@h:8443/x` it is `u@h:8443`, and the steps below reduce it to the host `h`.
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last `@` ends the user info, so an earlier one counts as part of it and never as the
    // start of the host.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host contains colons itself, so it is cut at the closing bracket, which is
    // kept, and not at the first colon.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        parts.host =
            std::string(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
    } else {
        parts.host = std::string(authority.substr(0, authority.find(':')));
    }
    return parts;
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives null for a missing key, which hasSecureFeed treats as a refusal.
const std::string* stringEntry(const platform::DefaultsDictionary& properties, const char* key) {
    const auto found = properties.find(key);
    return found == properties.end() ? nullptr : found->second.asString();
}

} // namespace

bool UpdateManagerService::hasSecureFeed(const std::optional<platform::DefaultsDictionary>& properties) {
    if (!properties || properties->empty()) {
        return false;
    }
    const auto* feed = stringEntry(*properties, kFeedURLKey);
    const auto url = feed ? parseUrl(*feed) : std::nullopt;
    // The scheme must be lower-case `https` exactly. Text such as `https:feed` does parse, but
    // without an authority its host stays empty and it is refused here.
    if (!url || url->scheme != "https" || url->host.empty()) {
        return false;
    }
    const auto* key = stringEntry(*properties, kPublicKeyKey);
    if (key == nullptr) {
        return false;
    }
    const auto trimmed = trimSpacesAndTabs(*key);
    // Strict Base64: padded to whole groups of four.
    if (trimmed.size() % 4 != 0) {
        return false;
    }
    const auto bytes = platform::base64Decode(trimmed);
    // 32 bytes take 44 Base64 characters: ten groups for 30 bytes and one padded group for the
    // last two. An empty key passes the test for groups of four but fails here.
    return bytes && bytes->size() == 32;
}

UpdateManagerService::UpdateManagerService(Dependencies dependencies) {
    if (!dependencies.framework.isAvailable()) {
        // Programs here are updated by the package manager; said once per run.
        static std::atomic<bool> said{false};
        // exchange returns the earlier value, so only the first service built without a framework
        // writes the line.
        if (!said.exchange(true)) {
            TavrinLog::updates().info(
                "Este sistema no tiene marco de actualizaciones: las actualizaciones no están configuradas");
        }
        return;
    }
    if (!dependencies.hasBundleIdentifier || !hasSecureFeed(dependencies.properties)) {
        return;
    }
    auto base = dependencies.framework.makeStandardUserDriver();
    if (!base) {
        return;
    }
    // The driver comes first because the updater is built on a reference to it.
    auto driver = std::make_unique<TavrinUserDriver>(std::move(base), dependencies.main);
    auto updater = dependencies.framework.makeUpdater(*driver);
    if (!updater) {
        return;
    }
    // Both objects stay local until the start succeeds. On failure they are destroyed in reverse
    // order, the updater before the driver it refers to, and the members remain null.
    if (auto started = updater->start(); !started) {
        TavrinLog::updates().error("No se pudo iniciar el marco de actualizaciones: %{public}s",
                                   started.error().message);
        return;
    }
    userDriver_ = std::move(driver);
    updater_ = std::move(updater);
    // Changes are delivered through the main loop, where canCheckForUpdates_ may be set. The
    // callback captures `this`, so the subscription must not outlive the service.
    canCheckBinding_ = updater_->canCheckForUpdates().subscribe(
        [this](const bool& canCheck) { canCheckForUpdates_.set(canCheck); }, &dependencies.main);
}

UpdateManagerService::~UpdateManagerService() {
    // The binding is cancelled first, so that no readiness change reaches the service while the
    // updater is being torn down. The updater then goes while userDriver_ still exists.
    canCheckBinding_.cancel();
    updater_.reset();
}

void UpdateManagerService::checkForUpdates() {
    if (updater_) {
        updater_->checkForUpdates();
        return;
    }
    TavrinLog::updates().notice(
        "El actualizador no está iniciado o la dirección de actualizaciones no está configurada");
}
