#pragma once

#include "Platform/StandardPaths.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks of this start, read before Qt sees it. Qt's own
// options stay where they are for Qt, which reads them later; only the two
// that say which window system and which display it will open are noted.
struct LaunchOptions final {
    enum class Action { run, showHelp, showVersion };

    Action action = Action::run;
    // The values of Qt's -platform and -display options (also written with two dashes).
    std::optional<std::string> platform;
    std::optional<std::string> display;

    // `arguments` are the ones after the program's name.
    static LaunchOptions parse(const std::vector<std::string>& arguments);

    // Whether Qt will open an X server first: the platform asked for (the
    // option, else QT_QPA_PLATFORM) starts with xcb, or none is asked for
    // outside a Wayland session, where Qt tries Wayland first.
    bool opensX11(const platform::EnvironmentLookup& env) const;
    // The X display Qt will connect to: the option, else DISPLAY; none when
    // neither names one.
    std::optional<std::string> x11Display(const platform::EnvironmentLookup& env) const;
};
