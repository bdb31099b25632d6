#include "Features/Cleaner/Engine/CleanupOwnerProcesses.h"

#include <algorithm>
#include <map>

namespace CleanupOwnerProcesses {

namespace {

const std::map<std::string, std::vector<std::string>, std::less<>>& table() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> owners{
        // Every name here fits the kernel's 15 bytes, so a command name is
        // compared whole.
        {"com.google.Chrome", {"chrome"}},
        {"com.brave.Browser", {"brave"}},
        {"com.microsoft.edgemac", {"msedge"}},
        // Distributions ship the extended-support release under its own name;
        // Mozilla's own build runs as "firefox-bin" too.
        {"org.mozilla.firefox", {"firefox", "firefox-esr", "firefox-bin"}},
    };
    return owners;
}

} // namespace

const std::vector<std::string>& processNames(std::string_view appID) {
    static const std::vector<std::string> none;
    const auto found = table().find(appID);
    return found == table().end() ? none : found->second;
}

bool isProcessOf(std::string_view appID, std::string_view processName) {
    const auto& names = processNames(appID);
    return std::find(names.begin(), names.end(), processName) != names.end();
}

} // namespace CleanupOwnerProcesses
