#include "Core/Architecture/TavrinResources.h"

#include "Platform/Files.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace TavrinResources {

MainBundle mainBundleFor(const fs::path& executable) {
    MainBundle main;
    main.folder = executable.parent_path();
    const fs::path shared = main.folder.parent_path() / "share" / "tavrin";
    std::error_code ec;
    if (fs::is_directory(shared, ec)) {
        main.resourcesFolder = shared;
    }
    return main;
}

std::shared_ptr<const platform::Bundle> locateModule(const MainBundle& main) {
    // The code's own resources folder is the program's here, so it is not
    // asked a second time.
    std::vector<fs::path> candidates;
    if (main.resourcesFolder) {
        candidates.push_back(*main.resourcesFolder);
    }
    candidates.push_back(main.folder);
    for (const auto& folder : candidates) {
        if (auto bundle = platform::Bundle::open(folder / kBundleName)) {
            return bundle;
        }
    }
    return nullptr;
}

std::shared_ptr<const platform::Bundle> locate(const MainBundle& main) {
    // The resources folder, then the program's folder: the generated rule
    // asks exactly these places here, so it is the whole lookup.
    return locateModule(main);
}

std::shared_ptr<const platform::Bundle> requireBundle(std::shared_ptr<const platform::Bundle> bundle) {
    if (!bundle) {
        std::fputs("unable to find bundle named Tavrin_Tavrin\n", stderr);
        std::abort();
    }
    return bundle;
}

std::shared_ptr<const platform::Bundle> tavrinResources() {
    static const std::shared_ptr<const platform::Bundle> bundle =
        requireBundle(locate(mainBundleFor(platform::files::executablePath())));
    return bundle;
}

} // namespace TavrinResources
