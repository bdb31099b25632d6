#pragma once

#include <string>
#include <vector>

namespace platform {
class SystemDescription;
}

// One context line of a report: written as key, ": " and value.
struct ReportContextLine final {
    std::string key;
    std::string value;
    friend bool operator==(const ReportContextLine&, const ReportContextLine&) = default;
};

// The lines that head both kinds of report: "Tavrin" (version and build),
// "macOS" (the operating system), "Language" and, on request, "Mac" (the
// machine's model). The keys stay as the receiver parses them.
namespace ReportContext {

// Main thread: reads the branding, the effective language and `system`.
std::vector<ReportContextLine> lines(const platform::SystemDescription& system, bool includingModel);

} // namespace ReportContext
