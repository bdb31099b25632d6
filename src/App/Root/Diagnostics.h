#pragma once

#include "App/Root/Backends.h"
#include "App/Root/Foundation.h"
#include "Core/Architecture/Installation.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Diagnostics/CrashReportCoordinator.h"
#include "Core/Diagnostics/ReportUploader.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Platform/Linux/LinuxSystemDescription.h"
#include "Platform/Linux/Qt/QtHttpClient.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Background;
}

namespace AppRoot {

// Crash reports and problem reports. Without a report server in the
// program's information there is no uploader, so no sender is installed and
// the offer, the menu item and the about page's card are all absent.
struct Diagnostics {
    Diagnostics(Foundation& foundation, Backends& backends, platform::Background& background);

    bool sendsReports() const { return uploader.has_value(); }
    // Brings the program to the front before the crash offer asks; set once
    // the windows exist.
    std::function<void()> activate;

    // What the machine says of itself does not change while the program
    // runs: read once, so that a report composed on every keystroke of the
    // preview reads no file.
    struct ReadOnce final : platform::SystemDescription {
        ReadOnce();
        std::string operatingSystem() const override { return system; }
        std::string machineModel() const override { return model; }
        std::string system;
        std::string model;
    };
    ReadOnce system;
    // The bundle's information, read once for the client and the uploader.
    TavrinInfoDictionary info;
    // Its own client: the report server's private authority, when the
    // bundle ships one, is trusted for reports and nothing else.
    platform::QtHttpClient http;
    std::optional<ReportUploader> uploader;
    ProblemReportModel problemReport;
    Installation problemReportShared;
    CrashReportCoordinator crashReports;
    Installation crashReportsShared;
};

// Where this program writes its crash files, and where the offer finds them.
std::filesystem::path crashFolder();

// Installs the crash-file writer: first thing at start, before any window
// or thread, so that a crash anywhere after leaves a file.
void installCrashFiles();

} // namespace AppRoot
