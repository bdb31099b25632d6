/*
 * Answers from the workspace which processes own windows and which installed entry can serve as
 * the activity monitor. The sensors service passes the window owners to its process reader as
 * roots; openActivityMonitor looks the entry up anew on each call and opens it.
 */
#include "Features/Monitor/Services/MonitorApplications.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Workspace.h"

#include <algorithm>
#include <set>

std::vector<ApplicationRoot> applicationRoots(const platform::Workspace& workspace) {
    std::vector<ApplicationRoot> roots;
    std::set<std::int32_t> seen;
    for (const auto& window : workspace.applicationWindows()) {
        // insert reports false for a pid already seen, so the first window of a process decides
        // its class and entry. Windows of pids 40, 41 and 40 give two roots.
        if (window.pid <= 0 || !seen.insert(window.pid).second) {
            continue;
        }
        ApplicationRoot root;
        root.pid = window.pid;
        root.windowClass = window.windowClass;
        if (window.bundleIdentifier) {
            if (auto url = workspace.urlForApplication(*window.bundleIdentifier)) {
                // The name has to be read before the next line moves the entry out of `url`.
                root.name = workspace.displayName(*url);
                root.bundleURL = std::move(url);
            }
        }
        roots.push_back(std::move(root));
    }
    return roots;
}

std::optional<std::string> activityMonitorURL(const platform::Workspace& workspace) {
    auto urls = workspace.applicationsInCategories({"System", "Monitor"});
    // A window of its own comes first; one for a terminal only if that is all there is.
    const auto graphical = std::find_if(
        urls.begin(), urls.end(), [&](const std::string& url) { return !workspace.runsInTerminal(url); });
    if (graphical != urls.end()) {
        return std::move(*graphical);
    }
    if (urls.empty()) {
        return std::nullopt;
    }
    // Here every entry found runs in a terminal, so the first in the workspace's order is taken.
    return std::move(urls.front());
}

bool openActivityMonitor(platform::Workspace& workspace) {
    const auto url = activityMonitorURL(workspace);
    if (!url) {
        TavrinLog::ui().error("No hay ningún monitor del sistema instalado");
        return false;
    }
    return workspace.openApplication(*url);
}
