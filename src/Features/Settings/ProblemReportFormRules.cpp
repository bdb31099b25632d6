/*
 * Derives the texts, tones and hints of the report form from plain arguments or the model's
 * current state, and keeps nothing between calls. The counter, its tone and the limit test share
 * one length count, so they can't disagree.
 */
#include "Features/Settings/ProblemReportFormRules.h"

#include "Core/Diagnostics/ProblemReport.h"
#include "Core/Localization/Loc.h"

namespace ProblemReportFormRules {

using Status = ProblemReportModel::Status;

std::string counterText(const std::string& message) {
    return std::to_string(ProblemReport::countedLength(message)) + "/" +
           std::to_string(ProblemReportModel::kMessageLimit);
}

bool isOverLimit(const std::string& message) {
    // A message of exactly 5000 is still within the limit, as in
    // ProblemReportModel::isMessageValid.
    return ProblemReport::countedLength(message) > ProblemReportModel::kMessageLimit;
}

Tone counterTone(const std::string& message, bool increaseContrast) {
    if (isOverLimit(message)) {
        return Tone::dangerText;
    }
    return placeholderTone(increaseContrast);
}

bool showsPlaceholder(const std::string& message) {
    return message.empty();
}

Tone placeholderTone(bool increaseContrast) {
    return increaseContrast ? Tone::textSecondary : Tone::textTertiary;
}

std::optional<Hint> emailHint(const std::string& email) {
    if (ProblemReport::isValidEmail(email)) {
        return std::nullopt;
    }
    return Hint{"problemReport.email.invalid", Tone::warningText};
}

std::optional<Hint> statusHint(Status status) {
    switch (status) {
    case Status::sent:
        return Hint{"problemReport.sent", Tone::successText};
    case Status::failed:
        return Hint{"problemReport.failed", Tone::dangerText};
    case Status::editing:
    case Status::sending:
        break;
    }
    return std::nullopt;
}

std::string previewText(const ProblemReportModel& model) {
    // Asked first, since until the load ends the model's log text may be empty or left from an
    // earlier load.
    if (model.isLoadingLog().get()) {
        return loc("problemReport.log.loading");
    }
    return model.report().text;
}

const char* chevron(bool isOpen) {
    return isOpen ? "chevron.up" : "chevron.down";
}

CardContent cardContent(bool isFormShown, Status status) {
    // An open form wins over a past success; a successful send closes the form, which lets the
    // confirmation show.
    if (isFormShown) {
        return CardContent::form;
    }
    return status == Status::sent ? CardContent::confirmation : CardContent::nothing;
}

} // namespace ProblemReportFormRules
