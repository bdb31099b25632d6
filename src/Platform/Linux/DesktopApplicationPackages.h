#pragma once

#include "Platform/ApplicationPackages.h"

namespace platform {

class ToolLauncher;

// The user's removable applications as this desktop's files describe them:
// Flatpak deploy folders with their exported entries and metadata, and
// AppImages found by their magic bytes. Nothing is run to list them; only a
// removal runs the Flatpak tool. Stateless; any thread but the main one.
class DesktopApplicationPackages final : public ApplicationPackages {
public:
    // `tools` outlives the backend.
    explicit DesktopApplicationPackages(ToolLauncher& tools) : tools_(tools) {}

    std::vector<ApplicationPackage> packages(const ApplicationPackagePlaces& places) const override;
    std::optional<ApplicationPackage> package(const std::filesystem::path& location,
                                              const ApplicationPackagePlaces& places) const override;
    std::set<std::string> registeredIdentifiers(const ApplicationPackagePlaces& places) const override;
    PackageRemoval removeFlatpak(std::string_view identifier, bool systemInstallation,
                                 double timeoutSeconds) override;

private:
    ToolLauncher& tools_;
};

} // namespace platform
