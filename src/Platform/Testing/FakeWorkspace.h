#pragma once

#include "Platform/Workspace.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// A desktop whose running and installed applications the test sets, and
// which records what was asked of it.
class FakeWorkspace final : public Workspace {
public:
    struct Installed final {
        std::string url;
        std::optional<std::string> name;
        std::shared_ptr<const RGBAImage> icon;
    };

    std::vector<RunningApplication> running;
    // By identifier.
    std::map<std::string, Installed, std::less<>> installed;

    std::vector<ApplicationWindow> windows;
    // Category lists of installed applications: url → categories, in listing order.
    std::vector<std::pair<std::string, std::vector<std::string>>> categories;

    // The addresses of installed programs for a terminal.
    std::set<std::string, std::less<>> terminalApplications;
    // What openApplication answers: whether it could open.
    bool opens = true;

    // What was done, in order: "unhide <handle>", "activate <handle>", "open <url>",
    // "openTrash", "reveal <path> [<path>…]", "openFile <path>".
    std::vector<std::string> actions;

    std::vector<RunningApplication> runningApplications() const override { return running; }
    using Workspace::runningApplications;

    std::optional<std::string> urlForApplication(std::string_view bundleIdentifier) const override {
        const auto found = installed.find(bundleIdentifier);
        if (found == installed.end()) {
            return std::nullopt;
        }
        return found->second.url;
    }
    std::optional<std::string> displayName(std::string_view url) const override {
        for (const auto& [id, app] : installed) {
            if (app.url == url) {
                return app.name;
            }
        }
        return std::nullopt;
    }
    std::shared_ptr<const RGBAImage> iconForFile(std::string_view url) const override {
        for (const auto& [id, app] : installed) {
            if (app.url == url) {
                return app.icon;
            }
        }
        return nullptr;
    }
    std::vector<ApplicationWindow> applicationWindows() const override { return windows; }
    std::vector<std::string> applicationsInCategories(const std::vector<std::string>& wanted) const override {
        std::vector<std::string> urls;
        for (const auto& [url, listed] : categories) {
            if (std::all_of(wanted.begin(), wanted.end(), [&listed = listed](const std::string& c) {
                    return std::find(listed.begin(), listed.end(), c) != listed.end();
                })) {
                urls.push_back(url);
            }
        }
        return urls;
    }
    // The installed applications that have a name, by identifier.
    std::vector<InstalledApplication> installedApplications() const override {
        std::vector<InstalledApplication> apps;
        for (const auto& [id, app] : installed) {
            if (app.name) {
                apps.push_back({id, *app.name, app.url});
            }
        }
        return apps;
    }
    void unhide(const RunningApplication& app) override { actions.push_back("unhide " + app.handle); }
    void activate(const RunningApplication& app) override { actions.push_back("activate " + app.handle); }
    bool openApplication(std::string_view url) override {
        actions.push_back("open " + std::string(url));
        return opens;
    }
    bool runsInTerminal(std::string_view url) const override { return terminalApplications.contains(url); }
    void openTrash() override { actions.push_back("openTrash"); }
    void activateFileViewerSelectingURLs(const std::vector<std::filesystem::path>& urls) override {
        std::string action = "reveal";
        for (const auto& url : urls) {
            action += " " + url.string();
        }
        actions.push_back(std::move(action));
    }
    void openFile(const std::filesystem::path& url) override {
        actions.push_back("openFile " + url.string());
    }
};

} // namespace platform::testing
