#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Diagnostics/ProblemReport.h"
#include "Core/Diagnostics/ReportContext.h"
#include "Core/Diagnostics/ReportUploader.h"
#include "Platform/Published.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Background;
class Clock;
class RunLoop;
} // namespace platform

// What the problem report card and form edit, and the menu item opens: the
// typed texts, whether the program's recent log goes along, and how far
// sending has come. It decides when a report may go, composes it and hands
// it to the sender; after a success it empties the form. Without a sender
// nothing can be sent (and the views that could ask are not built). Nothing
// is kept across launches. Main thread only.
class ProblemReportModel final : public SharedInstance<ProblemReportModel> {
public:
    enum class Status { editing, sending, sent, failed };

    // Uploads one report and tells, on the main loop, how it went.
    using Sender = std::function<void(const ProblemReport&, ReportSendCompletion)>;
    // Produces the log text; its completion runs on the main loop.
    using LogLoader = std::function<void(std::function<void(std::string)>)>;
    using ContextLines = std::function<std::vector<ReportContextLine>()>;

    static constexpr std::size_t kMessageLimit = 5000;
    static constexpr std::size_t kNameLimit = 100;

    // `contextLines` heads every report (the root passes the context with the
    // machine's model); `loadLog` is usually readLog's.
    ProblemReportModel(ContextLines contextLines, LogLoader loadLog);
    ~ProblemReportModel();
    ProblemReportModel(const ProblemReportModel&) = delete;
    ProblemReportModel& operator=(const ProblemReportModel&) = delete;

    // The default loader: the last hour of the program's own log, read and
    // formatted on `background` with paths under `home` scrubbed, or the
    // unreadable-log note when the log cannot be read. All given must
    // outlive the loader.
    static LogLoader readLog(platform::Background& background, platform::RunLoop& main,
                             const platform::Clock& clock, std::filesystem::path home);

    // The views write the three texts and then call didEdit.
    platform::Published<bool>& isFormShown() { return isFormShown_; }
    platform::Published<std::string>& message() { return message_; }
    platform::Published<std::string>& name() { return name_; }
    platform::Published<std::string>& email() { return email_; }
    // Set through setIncludesLog only.
    const platform::Published<bool>& includesLog() const { return includesLog_; }
    platform::Published<bool>& includesLog() { return includesLog_; }
    const platform::Published<std::optional<std::string>>& logText() const { return logText_; }
    platform::Published<std::optional<std::string>>& logText() { return logText_; }
    platform::Published<bool>& isLoadingLog() { return isLoadingLog_; }
    const platform::Published<bool>& isLoadingLog() const { return isLoadingLog_; }
    platform::Published<Status>& status() { return status_; }
    const platform::Published<Status>& status() const { return status_; }

    bool hasSender() const { return static_cast<bool>(sender_); }
    // Installed once at start when reports have an endpoint; empty removes it.
    void setSender(Sender sender) { sender_ = std::move(sender); }
    // Log loads started so far; the latest alone may store its text.
    int logRequest() const { return logRequest_; }

    bool isMessageValid() const;
    bool canSend() const;
    // The report as it would go now.
    ProblemReport report() const;

    void setIncludesLog(bool on);
    // Does nothing unless canSend.
    void send();
    // After each change of the message, the name or the e-mail.
    void didEdit();

private:
    ContextLines contextLines_;
    LogLoader loadLog_;
    Sender sender_;
    int logRequest_ = 0;
    // Completions that arrive after the model went find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    platform::Published<bool> isFormShown_{false};
    platform::Published<std::string> message_;
    platform::Published<std::string> name_;
    platform::Published<std::string> email_;
    platform::Published<bool> includesLog_{false};
    platform::Published<std::optional<std::string>> logText_;
    platform::Published<bool> isLoadingLog_{false};
    platform::Published<Status> status_{Status::editing};
};
