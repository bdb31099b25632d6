/*
 * Runs a problem report from typed text to upload. The views change the published fields,
 * canSend() judges them, send() composes the report and passes it to the sender, and the
 * completion moves the status to sent or failed. Loading the log is a separate asynchronous path
 * whose numbered requests let the latest one win. Both completions check that the model still
 * exists before touching it.
 */
#include "Features/Settings/ProblemReportModel.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Diagnostics/TavrinLogCollector.h"
#include "Core/Localization/Loc.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/RunLoop.h"

#include <utility>

ProblemReportModel::ProblemReportModel(ContextLines contextLines, LogLoader loadLog)
    : contextLines_(std::move(contextLines)), loadLog_(std::move(loadLog)) {}

ProblemReportModel::~ProblemReportModel() {
    *alive_ = false;
}

ProblemReportModel::LogLoader ProblemReportModel::readLog(platform::Background& background,
                                                          platform::RunLoop& main,
                                                          const platform::Clock& clock,
                                                          std::filesystem::path home) {
    return [&background, &main, &clock, home = std::move(home)](std::function<void(std::string)> done) {
        background.deliver<std::string>(
            main,
            [&clock, home] {
                // The hour is counted back from when the work runs, not from when the loader was
                // made.
                const auto lines = TavrinLogCollector::lastHour(clock.now());
                if (!lines) {
                    return loc("problemReport.text.logUnreadable");
                }
                // The system's own zone: the user reads the times as their clock showed them.
                return TavrinLogCollector::format(*lines, TavrinLogCollector::kBudget, "", home.string());
            },
            std::move(done));
    };
}

bool ProblemReportModel::isMessageValid() const {
    const std::size_t length = ProblemReport::countedLength(message_.get());
    return length >= 1 && length <= kMessageLimit;
}

bool ProblemReportModel::canSend() const {
    return sender_ && isMessageValid() && ProblemReport::countedLength(name_.get()) <= kNameLimit &&
           ProblemReport::isValidEmail(email_.get()) && !isLoadingLog_.get() &&
           status_.get() != Status::sending;
}

ProblemReport ProblemReportModel::report() const {
    std::optional<std::string> log;
    if (includesLog_.get()) {
        // A log asked for but not loaded yet goes in as empty text, while one not asked for is
        // passed as absent.
        log = logText_.get().value_or(std::string());
    }
    return ProblemReport::compose(message_.get(), name_.get(), email_.get(), log,
                                  contextLines_ ? contextLines_() : std::vector<ReportContextLine>{});
}

void ProblemReportModel::setIncludesLog(bool on) {
    includesLog_.set(on);
    // Raised for off as well as on: on, off, on gives requests 1, 2, 3, so a slow answer to 1 is
    // dropped and only 3 may store its text.
    const int request = ++logRequest_;
    if (!on) {
        // A load under way finds itself outdated when it ends.
        isLoadingLog_.set(false);
        return;
    }
    isLoadingLog_.set(true);
    if (!loadLog_) {
        logText_.set(std::string());
        isLoadingLog_.set(false);
        return;
    }
    loadLog_([this, alive = std::weak_ptr<bool>(alive_), request](std::string text) {
        // Expiry is tested first, because reading logRequest_ goes through this, which dangles
        // once the model is destroyed.
        if (alive.expired() || request != logRequest_) {
            return;
        }
        logText_.set(std::move(text));
        isLoadingLog_.set(false);
    });
}

void ProblemReportModel::send() {
    if (!canSend()) {
        return;
    }
    // Set before the sender is called: canSend() refuses a second send from here on, and a
    // completion that ran at once would not have its result overwritten.
    status_.set(Status::sending);
    sender_(report(), [this, alive = std::weak_ptr<bool>(alive_)](std::optional<ReportSendError> error) {
        if (alive.expired()) {
            return;
        }
        if (error) {
            status_.set(Status::failed);
            TavrinLog::app().error("No se pudo enviar el reporte de problema: %{public}s",
                                   error->description);
            return;
        }
        status_.set(Status::sent);
        isFormShown_.set(false);
        message_.set(std::string());
        name_.set(std::string());
        email_.set(std::string());
        includesLog_.set(false);
        logText_.set(std::nullopt);
        TavrinLog::app().info("Reporte de problema enviado");
    });
}

void ProblemReportModel::didEdit() {
    const Status status = status_.get();
    if (status == Status::failed) {
        status_.set(Status::editing);
        return;
    }
    // After a success the cleared fields may be reported as edits too; with all three empty the
    // sent status stays, so the confirmation isn't lost until something is typed.
    if (message_->empty() && name_->empty() && email_->empty()) {
        return;
    }
    if (status == Status::sent) {
        status_.set(Status::editing);
    }
}
