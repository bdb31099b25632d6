#pragma once

#include "Platform/Bundle.h"

#include <filesystem>
#include <memory>
#include <optional>

// Where the resource bundle "Tavrin_Tavrin.bundle" lives at run time.
namespace TavrinResources {

inline constexpr const char* kBundleName = "Tavrin_Tavrin.bundle";

// The program's own place: its folder, and the shared-data folder of an
// installed copy (`<prefix>/share/tavrin`), when that exists.
struct MainBundle {
    std::optional<std::filesystem::path> resourcesFolder;
    std::filesystem::path folder;
};

MainBundle mainBundleFor(const std::filesystem::path& executable);

// The lookup the system uses: the resources folder, then the program's
// folder, then the generated rule. None when no candidate opens.
std::shared_ptr<const platform::Bundle> locate(const MainBundle& main);

// The generated rule: resources folder, the code's resources folder (the
// same place here) and the program's folder.
std::shared_ptr<const platform::Bundle> locateModule(const MainBundle& main);

// The bundle itself; without one the program stops with
// "unable to find bundle named Tavrin_Tavrin".
std::shared_ptr<const platform::Bundle> requireBundle(std::shared_ptr<const platform::Bundle> bundle);

// The process-wide bundle, found once. Without one the program cannot show a
// single text, so it stops with "unable to find bundle named Tavrin_Tavrin".
std::shared_ptr<const platform::Bundle> tavrinResources();

} // namespace TavrinResources
