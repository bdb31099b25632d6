#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Diagnostics/CrashReportFinder.h"
#include "Core/Diagnostics/CrashReportSanitizer.h"
#include "Core/Diagnostics/ReportContext.h"
#include "Core/Diagnostics/ReportUploader.h"
#include "Platform/Alerts.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Background;
class Clock;
class FileEntries;
class RunLoop;
class SystemDescription;
class UserDefaults;
} // namespace platform

// Offers, once per launch, to send the newest crash report written since the
// last one was dealt with: it finds and sanitizes the crash files in the
// background, asks the user, shows the exact text on request, hands the
// report to `sender` and moves the checkpoint once the user has sent or
// declined it. Main thread only.
class CrashReportCoordinator final : public SharedInstance<CrashReportCoordinator> {
public:
    // Sends one report; the completion runs once, on the main loop, with none
    // when the endpoint accepted it.
    using Sender = std::function<void(const CrashReport&, ReportSendCompletion)>;

    // A crash file of ours is a few hundred kilobytes; anything past this is
    // not one, and is refused without being read.
    static constexpr std::size_t kMaximumFileBytes = 4u * 1024u * 1024u;

    // Everything must outlive the coordinator and any search it started.
    struct Dependencies {
        // Holds the checkpoint.
        std::shared_ptr<platform::UserDefaults> defaults;
        platform::Alerts& alerts;
        platform::RunLoop& mainLoop;
        // Lists, reads and sanitizes the crash files.
        platform::Background& background;
        // The operating system line of the report's context.
        const platform::SystemDescription& system;
        const platform::FileEntries& entries;
        const platform::Clock& clock;
        // Where the crash files are written.
        std::filesystem::path crashFolder;
        // The user's home folder, scrubbed from the report.
        std::string home;
        // Brings the program to the front before it asks.
        std::function<void()> activateApplication;
    };

    explicit CrashReportCoordinator(Dependencies dependencies);
    ~CrashReportCoordinator();
    CrashReportCoordinator(const CrashReportCoordinator&) = delete;
    CrashReportCoordinator& operator=(const CrashReportCoordinator&) = delete;

    // Set by the composition root; without one nothing is ever offered and
    // the checkpoint is never touched.
    Sender sender;

    // Starts the search and, when a report turns up, the dialogue; returns at
    // once. Does nothing while an earlier call is still searching or asking.
    void offerPendingReportIfAny();
    // From the start of a search until its dialogue has ended.
    bool isPrompting() const { return isPrompting_; }

private:
    enum class Decision { send, dontSend, show };

    struct Pending {
        CrashReport report;
        double writtenAt = 0;
    };
    struct Search {
        std::optional<Pending> pending;
        // The newest date the checkpoint may move to for files that were read
        // and refused; none when no such file lies in the window.
        std::optional<double> refusedThrough;
    };

    static Search pendingReport(const CrashReportFinder& finder, double cutoff,
                                const std::vector<ReportContextLine>& context, const std::string& home);

    void searched(Search search);
    void askToSend();
    void showContents();
    void decided(Decision decision);
    void sent(const std::optional<ReportSendError>& error);
    void showSendFailed();
    void settle();
    void finish();
    platform::AlertContent baseAlert(std::string_view messageKey) const;

    Dependencies deps_;
    CrashReportFinder finder_;
    bool isPrompting_ = false;
    // The report on offer and what settling it moves the checkpoint past.
    std::optional<Search> offer_;
    // Gone with the coordinator, so that answers arriving later do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
