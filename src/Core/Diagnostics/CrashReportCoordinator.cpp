#include "Core/Diagnostics/CrashReportCoordinator.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Diagnostics/CrashReportCheckpoint.h"
#include "Core/Localization/Loc.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/Files.h"
#include "Platform/RunLoop.h"
#include "Platform/UserDefaults.h"

#include <algorithm>
#include <utility>

namespace {

constexpr platform::ModalResponse kSecondButton = platform::kFirstButton + 1;
constexpr platform::ModalResponse kThirdButton = platform::kFirstButton + 2;

void logSkipped(const std::filesystem::path& file, const std::string& why) {
    // The file's name is the writer's time stamp: nothing personal in it.
    TavrinLog::app().info("Archivo de cierre omitido (%{public}s): %{public}s", file.filename().string(),
                          why);
}

} // namespace

CrashReportCoordinator::CrashReportCoordinator(Dependencies dependencies)
    : deps_(std::move(dependencies)), finder_(deps_.crashFolder, deps_.entries) {}

CrashReportCoordinator::~CrashReportCoordinator() = default;

void CrashReportCoordinator::offerPendingReportIfAny() {
    if (!sender || isPrompting_) {
        return;
    }
    // Set before the search, not once a report turns up: the search runs in
    // the background, and a second call meanwhile must not start another.
    isPrompting_ = true;
    const double cutoff = CrashReportCheckpoint::checkedUntil(*deps_.defaults, deps_.clock.now());
    auto context = ReportContext::lines(deps_.system, false);
    std::weak_ptr<bool> alive = alive_;
    deps_.background.deliver<Search>(
        deps_.mainLoop,
        [finder = finder_, cutoff, context = std::move(context), home = deps_.home] {
            return pendingReport(finder, cutoff, context, home);
        },
        [this, alive](Search search) {
            if (!alive.expired()) {
                searched(std::move(search));
            }
        });
}

CrashReportCoordinator::Search
CrashReportCoordinator::pendingReport(const CrashReportFinder& finder, double cutoff,
                                      const std::vector<ReportContextLine>& context,
                                      const std::string& home) {
    Search search;
    std::vector<double> refused;
    std::vector<double> unreadable;
    for (const auto& file : finder.reports(cutoff)) {
        if (file.size > static_cast<std::int64_t>(kMaximumFileBytes)) {
            logSkipped(file.url, "demasiado grande");
            refused.push_back(file.writtenAt);
            continue;
        }
        auto text = platform::files::readFile(file.url, kMaximumFileBytes);
        if (!text) {
            const auto& failure = text.error();
            if (failure.kind == platform::files::ReadFailure::TooLarge) {
                // Grown since the listing.
                logSkipped(file.url, "demasiado grande");
                refused.push_back(file.writtenAt);
            } else if (failure.kind != platform::files::ReadFailure::NotFound) {
                // Not judged: it may be readable next time, so it stays in the window.
                logSkipped(file.url, failure.error.message);
                unreadable.push_back(file.writtenAt);
            }
            continue;
        }
        if (auto report = CrashReportSanitizer::report(*text, context, home)) {
            search.pending = Pending{std::move(*report), file.writtenAt};
            break;
        }
        logSkipped(file.url, "no es un reporte de cierre de Tavrin");
        refused.push_back(file.writtenAt);
    }
    // Moving past a refused file must not move past one that could not be
    // read, which the window keeps until it can be.
    const auto firstUnreadable = std::min_element(unreadable.begin(), unreadable.end());
    for (const double date : refused) {
        const bool keepsUnreadable = firstUnreadable == unreadable.end() || date < *firstUnreadable;
        if (keepsUnreadable && (!search.refusedThrough || date > *search.refusedThrough)) {
            search.refusedThrough = date;
        }
    }
    return search;
}

void CrashReportCoordinator::searched(Search search) {
    if (!search.pending) {
        if (search.refusedThrough) {
            CrashReportCheckpoint::markChecked(*search.refusedThrough, *deps_.defaults);
        }
        finish();
        return;
    }
    offer_ = std::move(search);
    if (deps_.activateApplication) {
        deps_.activateApplication();
    }
    askToSend();
}

platform::AlertContent CrashReportCoordinator::baseAlert(std::string_view messageKey) const {
    platform::AlertContent alert;
    alert.messageText = loc("crashReport.title");
    alert.informativeText = loc(messageKey);
    alert.buttons = {loc("crashReport.send"), loc("crashReport.dontSend")};
    // Escape declines; Return sends, as the first button.
    alert.cancelButton = 1;
    return alert;
}

void CrashReportCoordinator::askToSend() {
    auto alert = baseAlert(locKey("crashReport.message"));
    alert.buttons.push_back(loc("crashReport.show"));
    std::weak_ptr<bool> alive = alive_;
    deps_.alerts.open(alert, [this, alive](platform::ModalResponse response) {
        if (alive.expired()) {
            return;
        }
        if (response == platform::kFirstButton) {
            decided(Decision::send);
        } else if (response == kThirdButton) {
            decided(Decision::show);
        } else {
            decided(Decision::dontSend);
        }
    });
}

void CrashReportCoordinator::showContents() {
    auto alert = baseAlert(locKey("crashReport.preview.message"));
    alert.accessoryText = offer_->pending->report.text;
    std::weak_ptr<bool> alive = alive_;
    deps_.alerts.open(alert, [this, alive](platform::ModalResponse response) {
        if (!alive.expired()) {
            decided(response == platform::kFirstButton ? Decision::send : Decision::dontSend);
        }
    });
}

void CrashReportCoordinator::decided(Decision decision) {
    switch (decision) {
    case Decision::show:
        showContents();
        return;
    case Decision::dontSend:
        settle();
        TavrinLog::app().info("Reporte de cierre no enviado por decisión del usuario");
        finish();
        return;
    case Decision::send:
        break;
    }
    if (!sender) {
        // The endpoint went away while the user was reading.
        sent(ReportSendError{std::nullopt, "no sender"});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // A copy: the sender may be replaced while this one is still sending.
    auto send = sender;
    send(offer_->pending->report, [this, alive](std::optional<ReportSendError> error) {
        if (!alive.expired()) {
            sent(error);
        }
    });
}

void CrashReportCoordinator::sent(const std::optional<ReportSendError>& error) {
    if (error) {
        // The checkpoint stays, so the same crash is offered at the next launch.
        TavrinLog::app().error("No se pudo enviar el reporte de cierre: %{public}s", error->description);
        showSendFailed();
        return;
    }
    settle();
    TavrinLog::app().info("Reporte de cierre enviado: %{public}s", offer_->pending->report.incidentID);
    finish();
}

void CrashReportCoordinator::showSendFailed() {
    platform::AlertContent alert;
    alert.style = platform::AlertStyle::warning;
    alert.messageText = loc("crashReport.failed.title");
    alert.informativeText = loc("crashReport.failed.message");
    alert.buttons = {loc("crashReport.ok")};
    alert.cancelButton = 0;
    std::weak_ptr<bool> alive = alive_;
    deps_.alerts.open(alert, [this, alive](platform::ModalResponse) {
        if (!alive.expired()) {
            finish();
        }
    });
}

void CrashReportCoordinator::settle() {
    // Past the offered file and past the newer ones that were refused, so
    // that they are not read again at every start.
    const auto& offer = *offer_;
    const double through =
        std::max(offer.pending->writtenAt, offer.refusedThrough.value_or(offer.pending->writtenAt));
    CrashReportCheckpoint::markChecked(through, *deps_.defaults);
}

void CrashReportCoordinator::finish() {
    offer_.reset();
    isPrompting_ = false;
}
