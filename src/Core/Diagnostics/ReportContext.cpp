/*
 * Collects the facts that head a report from the branding, the localization manager and the system
 * description, as key and value pairs in the order ProblemReport::compose writes them.
 */
#include "Core/Diagnostics/ReportContext.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/SystemDescription.h"

namespace ReportContext {

std::vector<ReportContextLine> lines(const platform::SystemDescription& system, bool includingModel) {
    const TavrinBranding& branding = TavrinBranding::shared();
    std::vector<ReportContextLine> lines{
        {"Tavrin", branding.appVersion() + " (" + branding.appBuild() + ")"},
        {"macOS", system.operatingSystem()},
        {"Language", LocalizationManager::shared().effectiveLanguage().get()},
    };
    // Appended last, so the other lines keep their positions either way.
    if (includingModel)
        lines.push_back({"Mac", system.machineModel()});
    return lines;
}

} // namespace ReportContext
