#pragma once

#include "Core/Diagnostics/ReportContext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A crash file reduced to what a developer needs: the allow-listed header and
// body, with user and volume names inside paths replaced.
struct CrashReport final {
    std::string incidentID;
    std::string text;
    friend bool operator==(const CrashReport&, const CrashReport&) = default;
};

namespace CrashReportSanitizer {

// None unless `ips` is a crash file of this program ("Tavrin", bug type
// "309"). `home` is the user's home folder. Any thread.
std::optional<CrashReport> report(std::string_view ips, const std::vector<ReportContextLine>& context,
                                  const std::string& home);

// The home folder (as given and as the file system resolves it) and every
// name directly under a users', volumes', /home or /media folder, replaced
// by a neutral placeholder. Any thread.
std::string scrubbingUserPaths(std::string_view text, const std::string& home);

// The home folder in the forms the scrub looks for, read from the file
// system once: for scrubbing many texts in a row (the lines of a log).
struct UserHome final {
    std::vector<std::string> paths;
};
UserHome userHome(const std::string& home);
std::string scrubbingUserPaths(std::string_view text, const UserHome& home);

} // namespace CrashReportSanitizer
