#pragma once

#include "Features/Settings/ProblemReportModel.h"

#include <optional>
#include <string>

// What the problem report card and form show, chosen from the model alone,
// so the choices hold without drawing anything.
namespace ProblemReportFormRules {

// A colour role of the theme, named as the form uses it.
enum class Tone { textSecondary, textTertiary, successText, warningText, dangerText };

// "n/5000": the counted length, without grouping.
std::string counterText(const std::string& message);
// Typing is never cut off: only the counter and the disabled send button tell.
bool isOverLimit(const std::string& message);
Tone counterTone(const std::string& message, bool increaseContrast);
// Only while nothing at all is typed: a message of blanks hides it too.
bool showsPlaceholder(const std::string& message);
Tone placeholderTone(bool increaseContrast);

struct Hint {
    std::string key;
    Tone tone;
    friend bool operator==(const Hint&, const Hint&) = default;
};
// Under the e-mail field, while the address is not acceptable.
std::optional<Hint> emailHint(const std::string& email);
// Before the send button: the outcome of the last send.
std::optional<Hint> statusHint(ProblemReportModel::Status status);

// The exact text that would go, or the loading note while the log loads.
std::string previewText(const ProblemReportModel& model);
// A toggle's chevron: up while what it opens is open.
const char* chevron(bool isOpen);

// What the card shows under its header.
enum class CardContent { form, confirmation, nothing };
CardContent cardContent(bool isFormShown, ProblemReportModel::Status status);

} // namespace ProblemReportFormRules
