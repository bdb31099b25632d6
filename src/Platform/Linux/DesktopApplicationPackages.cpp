#include "Platform/Linux/DesktopApplicationPackages.h"

#include "Platform/ToolLauncher.h"

namespace platform {

std::vector<ApplicationPackage>
DesktopApplicationPackages::packages(const ApplicationPackagePlaces& places) const {
    (void)places;
    return {};
}

std::optional<ApplicationPackage>
DesktopApplicationPackages::package(const std::filesystem::path& location,
                                    const ApplicationPackagePlaces& places) const {
    (void)location;
    (void)places;
    return std::nullopt;
}

std::set<std::string>
DesktopApplicationPackages::registeredIdentifiers(const ApplicationPackagePlaces& places) const {
    (void)places;
    return {};
}

PackageRemoval DesktopApplicationPackages::removeFlatpak(std::string_view identifier, bool systemInstallation,
                                                         double timeoutSeconds) {
    (void)identifier;
    (void)systemInstallation;
    (void)timeoutSeconds;
    (void)tools_;
    return PackageRemoval::failed;
}

} // namespace platform
