#include "Features/Cleaner/Engine/CleanupOwnerProcesses.h"

#include <algorithm>

namespace CleanupOwnerProcesses {

namespace {

struct Owner {
    std::string id;
    std::string name;
    std::vector<std::string> processes;
    std::vector<std::string> entries;
};

const std::vector<Owner>& table() {
    static const std::vector<Owner> owners{
        // Every process name here fits the kernel's 15 bytes, so a command
        // name is compared whole.
        {"com.google.Chrome", "Google Chrome", {"chrome"}, {"google-chrome", "com.google.Chrome"}},
        {"com.brave.Browser", "Brave", {"brave"}, {"brave-browser", "com.brave.Browser", "brave_brave"}},
        {"com.microsoft.edgemac", "Microsoft Edge", {"msedge"}, {"microsoft-edge", "com.microsoft.Edge"}},
        // Distributions ship the extended-support release under its own name;
        // Mozilla's own build runs as "firefox-bin" too. Its content
        // processes have names of their own but its executable.
        {"org.mozilla.firefox",
         "Firefox",
         {"firefox", "firefox-esr", "firefox-bin"},
         {"firefox", "firefox-esr", "org.mozilla.firefox", "firefox_firefox"}},
    };
    return owners;
}

const Owner* owner(std::string_view appID) {
    const auto& owners = table();
    const auto found =
        std::find_if(owners.begin(), owners.end(), [&](const Owner& o) { return o.id == appID; });
    return found == owners.end() ? nullptr : &*found;
}

const std::vector<std::string> kNone;

} // namespace

const std::vector<std::string>& appIDs() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& o : table()) {
            all.push_back(o.id);
        }
        return all;
    }();
    return ids;
}

const std::vector<std::string>& processNames(std::string_view appID) {
    const auto* found = owner(appID);
    return found == nullptr ? kNone : found->processes;
}

bool isProcessOf(std::string_view appID, std::string_view processName) {
    const auto& names = processNames(appID);
    return std::find(names.begin(), names.end(), processName) != names.end();
}

const std::vector<std::string>& desktopEntryIDs(std::string_view appID) {
    const auto* found = owner(appID);
    return found == nullptr ? kNone : found->entries;
}

std::string_view fallbackName(std::string_view appID) {
    const auto* found = owner(appID);
    return found == nullptr ? std::string_view{} : std::string_view(found->name);
}

} // namespace CleanupOwnerProcesses
