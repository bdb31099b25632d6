/*
 * Wires up crash files, crash reports and problem reports. installCrashFiles() runs early and on
 * its own, while Diagnostics is built later over the foundation and the backends; the two meet in
 * crashFolder(), which names the folder for writing and for searching. Whether reports can be sent
 * at all hangs on the uploader, which is made from the bundle's information.
 */
#include "App/Root/Diagnostics.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinResources.h"
#include "Platform/Linux/CrashFileWriter.h"

#include <utility>

namespace AppRoot {

namespace {

constexpr const char* kCertificateKey = "TavrinReportCertificate";

TavrinInfoDictionary programInfo() {
    return TavrinInfoDictionary::ofBundle(*TavrinResources::tavrinResources());
}

// The report server's private authority, when the build shipped one beside
// the information: a bare file name inside the bundle, nothing else.
platform::ExtraCaCertificates reportAuthority(const TavrinInfoDictionary& info) {
    // Left empty, this adds no authority, which is the result for a missing or refused name.
    platform::ExtraCaCertificates extra;
    const auto name = info.string(kCertificateKey);
    if (!name) {
        return extra;
    }
    // "ca.pem" passes and is joined to the bundle's path; "certs/ca.pem" and ".." are logged and
    // ignored, so the name cannot lead out of the bundle's own folder.
    if (name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..") {
        TavrinLog::app().error(
            "El certificado del servidor de reportes no es un nombre de archivo: %{public}s", *name);
        return extra;
    }
    extra.pemFiles.push_back(TavrinResources::tavrinResources()->path() / *name);
    return extra;
}

} // namespace

// Derived from the process environment alone, so it can be called before a Foundation exists.
std::filesystem::path crashFolder() {
    return platform::CrashFileWriter::folderFor(platform::processEnvironment());
}

// Reads the program information and the system description for itself, since no Diagnostics exists
// yet. The writer is given its texts now, so nothing has to be looked up during a crash.
void installCrashFiles() {
    const TavrinInfoDictionary info = programInfo();
    const TavrinBranding branding(info);
    const platform::LinuxSystemDescription system;
    (void)platform::CrashFileWriter::install({.folder = crashFolder(),
                                              .appVersion = branding.appVersion(),
                                              .buildVersion = branding.appBuild(),
                                              .operatingSystem = system.operatingSystem()});
}

Diagnostics::ReadOnce::ReadOnce() {
    const platform::LinuxSystemDescription machine;
    system = machine.operatingSystem();
    model = machine.machineModel();
}

// The order of members matters: info feeds the client's authority, and info and client together
// feed the uploader. Both models are installed as shared only once they are built. Several
// closures capture this, so the object must stay at one address for as long as they can be called.
Diagnostics::Diagnostics(Foundation& foundation, Backends& backends, platform::Background& background)
    : info(programInfo()), http(reportAuthority(info)), uploader(ReportUploader::fromInfo(&info, http)),
      problemReport([this] { return ReportContext::lines(system, true); },
                    ProblemReportModel::readLog(background, foundation.runLoop, foundation.clock,
                                                foundation.paths->home())),
      problemReportShared(ProblemReportModel::install(problemReport)),
      crashReports(CrashReportCoordinator::Dependencies{.defaults = foundation.environment.userDefaults(),
                                                        .alerts = backends.alerts,
                                                        .mainLoop = foundation.runLoop,
                                                        .background = background,
                                                        .system = system,
                                                        .entries = *backends.fileEntries,
                                                        .clock = foundation.clock,
                                                        .crashFolder = crashFolder(),
                                                        .home = foundation.paths->home().string(),
                                                        .activateApplication =
                                                            [this] {
                                                                // Tested at each call, because the hook is still
                                                                // empty when the coordinator is built.
                                                                if (activate) {
                                                                    activate();
                                                                }
                                                            }}),
      crashReportsShared(CrashReportCoordinator::install(crashReports)) {
    // The senders below use the uploader without testing it, which holds only because of this
    // early return.
    if (!uploader) {
        return;
    }
    // The senders hold the uploader, which lives as long as they do.
    problemReport.setSender([this](const ProblemReport& report, ReportSendCompletion done) {
        uploader->send(ReportUploader::Kind::problem, report.text, std::nullopt, std::move(done));
    });
    crashReports.sender = [this](const CrashReport& report, ReportSendCompletion done) {
        // An empty incident becomes no incident, so the uploader is not handed a blank identifier.
        const std::optional<std::string> incident =
            report.incidentID.empty() ? std::nullopt : std::optional<std::string>(report.incidentID);
        uploader->send(ReportUploader::Kind::crash, report.text, incident, std::move(done));
    };
}

} // namespace AppRoot
