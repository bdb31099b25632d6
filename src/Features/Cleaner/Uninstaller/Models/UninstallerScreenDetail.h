#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the detail panel shows of the selected application: its header, the
// warning while it runs, the rows of the action chosen and the action
// button, made afresh from the plan each time the screen draws. Main thread
// only.
struct UninstallerScreenDetail final {
    enum class Body : std::uint8_t { measuring, caches, uninstall };

    struct Row final {
        std::string title;
        std::string detail;
        std::string size;
        bool isTicked = true;
        bool needsReview = false;
        bool holdsUserData = false;
        // What ticking and revealing act on, together.
        std::vector<std::filesystem::path> urls;
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Inputs final {
        const UninstallPlan& plan;
        bool isMeasuring = false;
        bool isWorking = false;
        std::filesystem::path home;
        // The service's hint for the application's caches, when it has one.
        std::optional<std::string> cacheTip;
    };

    std::string name;
    std::string subtitle;
    std::optional<std::string> runningWarning;
    Body body = Body::measuring;
    // The application itself, first in the uninstall list.
    std::optional<Row> appRow;
    // The text above the cache rows.
    std::optional<std::string> note;
    // In place of the rows when there are none.
    std::optional<std::string> emptyText;
    std::vector<Row> rows;
    std::optional<std::string> tip;
    bool showsResetNotice = false;
    std::string buttonTitle;
    bool buttonEnabled = false;

    static UninstallerScreenDetail of(const Inputs& inputs);
};
