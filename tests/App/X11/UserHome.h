#pragma once

#include "Platform/Base64.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tavrin::testing {

// A user's home of its own, empty at first: everything the program stores
// lands in it, and a second start finds it there.
class UserHome final {
public:
    UserHome() {
        std::string pattern = (std::filesystem::path(std::getenv("TMPDIR")) / "user-XXXXXX").string();
        root_ = std::filesystem::path(::mkdtemp(pattern.data()));
        for (const char* sub :
             {"home/.config", "home/.local/share", "home/.cache", "home/.local/state", "runtime"}) {
            std::filesystem::create_directories(root_ / sub);
        }
        std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
    }
    ~UserHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    // The folder the home and the runtime folder are in, where a test may
    // keep its own servers and logs.
    const std::filesystem::path& folder() const { return root_; }

    // The user's home folder, where HOME points.
    std::filesystem::path home() const { return root_ / "home"; }

    // The program's environment: the ordinary program (no test run, so the
    // standard defaults), on the private X server, with no session bus and
    // no sound server to reach.
    std::map<std::string, std::optional<std::string>> environment() const {
        const std::filesystem::path home = root_ / "home";
        return {{"XCTestConfigurationFilePath", std::nullopt},
                {"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / ".config").string()},
                {"XDG_DATA_HOME", (home / ".local/share").string()},
                {"XDG_CACHE_HOME", (home / ".cache").string()},
                {"XDG_STATE_HOME", (home / ".local/state").string()},
                {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
                {"QT_QPA_PLATFORM", std::string("xcb")},
                {"DISPLAY", XvfbServer::display()},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"LANG", std::string("en_US.UTF-8")},
                {"LANGUAGE", std::nullopt},
                {"LC_ALL", std::nullopt},
                {"DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/nonexistent/tavrin-test-bus")},
                {"PULSE_SERVER", std::string("unix:/nonexistent/tavrin-test-pulse")}};
    }

    // The standard defaults as the program last wrote them; none before it has.
    std::optional<nlohmann::json> defaults() const {
        std::ifstream file(root_ / "home/.config/tavrin/com.tavrin.zodiz.json");
        if (!file) {
            return std::nullopt;
        }
        nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
        return stored.is_object() ? std::optional<nlohmann::json>(std::move(stored)) : std::nullopt;
    }

    // The program's data folder (its collections), and the path of one file in it.
    std::filesystem::path dataFile(const std::string& name) const {
        return root_ / "home/.local/share/Tavrin" / name;
    }

    // Stores `values` as the standard defaults before the program starts, as
    // a run before it would have left them.
    void seedDefaults(const nlohmann::json& values) const {
        std::filesystem::create_directories(root_ / "home/.config/tavrin");
        std::ofstream(root_ / "home/.config/tavrin/com.tavrin.zodiz.json") << values.dump();
    }

    // A user who finished the first run and accepted the terms just now; the
    // settings record, when given, is stored as the program stores it.
    void seedFinishedFirstRun(const nlohmann::json& appSettings = nullptr) const {
        // Dates are stored as seconds since 2001-01-01.
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
            978307200.0;
        nlohmann::json values = {{"hasCompletedOnboarding", true},
                                 {"acceptedTermsVersion", "2026-12-17"},
                                 {"acceptedTermsDate", {{"$date", now}}}};
        if (!appSettings.is_null()) {
            const std::string bytes = appSettings.dump();
            values["com.tavrin.appSettings"] = {
                {"$data", platform::base64Encode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))}};
        }
        seedDefaults(values);
    }

private:
    std::filesystem::path root_;
};

} // namespace tavrin::testing
