#pragma once

#include "Core/Diagnostics/ReportContext.h"

#include <optional>
#include <string>
#include <vector>

// The composed problem report: the one text that is sent, and the reply
// address it carries.
struct ProblemReport final {
    std::string text;
    std::optional<std::string> replyEmail;
    friend bool operator==(const ProblemReport&, const ProblemReport&) = default;

    // `log` is none when the user did not include the log. Any thread.
    static ProblemReport compose(const std::string& message, const std::string& name,
                                 const std::string& email, const std::optional<std::string>& log,
                                 const std::vector<ReportContextLine>& context);
    // Without control and format characters, except tab and line feed.
    static std::string cleaned(const std::string& text);
    // An empty entry is valid: the address is optional.
    static bool isValidEmail(const std::string& email);
    // Cleaned, trimmed of white space and line breaks at both ends, and
    // counted in user-perceived characters: what the form's counter shows.
    static std::size_t countedLength(const std::string& text);
};
