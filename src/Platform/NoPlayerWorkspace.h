#pragma once

#include "Platform/Workspace.h"

namespace platform {

// The desktop as a test run's now-playing engine sees it: installed entries,
// names and icons are the desktop's own, but no application is seen running
// and none is raised or started, so a player the user has open is never
// brought forward or asked for its track.
class NoPlayerWorkspace final : public Workspace {
public:
    explicit NoPlayerWorkspace(const Workspace& desktop) : desktop_(desktop) {}

    std::vector<RunningApplication> runningApplications() const override { return {}; }
    std::optional<std::string> urlForApplication(std::string_view bundleIdentifier) const override {
        return desktop_.urlForApplication(bundleIdentifier);
    }
    std::optional<std::string> displayName(std::string_view url) const override {
        return desktop_.displayName(url);
    }
    std::shared_ptr<const RGBAImage> iconForFile(std::string_view url) const override {
        return desktop_.iconForFile(url);
    }
    void unhide(const RunningApplication& app) override { (void)app; }
    void activate(const RunningApplication& app) override { (void)app; }
    // Nothing is started in a test run, so nothing is claimed opened.
    bool openApplication(std::string_view url) override {
        (void)url;
        return false;
    }
    bool runsInTerminal(std::string_view url) const override { return desktop_.runsInTerminal(url); }
    void openTrash() override {}
    void activateFileViewerSelectingURLs(const std::vector<std::filesystem::path>& urls) override {
        (void)urls;
    }
    void openFile(const std::filesystem::path& url) override { (void)url; }
    std::vector<std::string>
    applicationsInCategories(const std::vector<std::string>& categories) const override {
        return desktop_.applicationsInCategories(categories);
    }
    std::vector<InstalledApplication> installedApplications() const override {
        return desktop_.installedApplications();
    }

private:
    const Workspace& desktop_;
};

} // namespace platform
