/*
 * Scans the arguments once into a LaunchOptions, then answers from it and the environment which
 * window system and display to expect. The two queries change nothing, so after parse they can run
 * in any order.
 */
#include "App/LaunchOptions.h"

#include <string_view>

namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

// "-platform", "--platform": Qt takes either.
bool isQtOption(std::string_view argument, std::string_view name) {
    // Dropping one dash turns "--platform" into "-platform", so one comparison serves both
    // spellings.
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    return argument.starts_with('-') && argument.substr(1) == name;
}

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first of help and version wins: "--version --help" stays showVersion.
        if (options.action == Action::run && (argument == "--help" || argument == "-h")) {
            options.action = Action::showHelp;
        } else if (options.action == Action::run && argument == "--version") {
            options.action = Action::showVersion;
        } else if (isQtOption(argument, "platform") && i + 1 < arguments.size()) {
            // Stepping over the value keeps it from being read as an option: "-platform --help"
            // shows no help. A repeated option overwrites the earlier value.
            options.platform = arguments[++i];
        } else if (isQtOption(argument, "display") && i + 1 < arguments.size()) {
            options.display = arguments[++i];
        }
    }
    return options;
}

bool LaunchOptions::opensX11(const platform::EnvironmentLookup& env) const {
    // An option given as empty still hides the variable and counts as nothing asked for.
    const auto asked = nonEmpty(platform ? platform : env("QT_QPA_PLATFORM"));
    if (asked) {
        // "xcb", "xcb:arguments", or a list "first;fallback".
        const std::string first = asked->substr(0, asked->find(';'));
        // "xcb:a;wayland" gives "xcb:a", then "xcb"; "wayland;xcb" gives false.
        return first.substr(0, first.find(':')) == "xcb";
    }
    if (env("XDG_SESSION_TYPE").value_or("") != "wayland") {
        return true;
    }
    // Qt stays on X11 in a GNOME Wayland session unless told otherwise.
    const std::string desktops =
        lower(env("XDG_CURRENT_DESKTOP").value_or("") + ":" + env("XDG_SESSION_DESKTOP").value_or(""));
    // A substring test, since the variable may be a list such as "ubuntu:GNOME".
    return desktops.find("gnome") != std::string::npos;
}

std::optional<std::string> LaunchOptions::x11Display(const platform::EnvironmentLookup& env) const {
    return nonEmpty(display ? display : env("DISPLAY"));
}
