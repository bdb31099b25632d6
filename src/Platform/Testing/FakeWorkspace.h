#pragma once

#include "Platform/Workspace.h"

#include <map>
#include <string>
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

    // What was done, in order: "unhide <handle>", "activate <handle>", "open <url>",
    // "openTrash".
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
    void unhide(const RunningApplication& app) override { actions.push_back("unhide " + app.handle); }
    void activate(const RunningApplication& app) override { actions.push_back("activate " + app.handle); }
    void openApplication(std::string_view url) override { actions.push_back("open " + std::string(url)); }
    void openTrash() override { actions.push_back("openTrash"); }
};

} // namespace platform::testing
