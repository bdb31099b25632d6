#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Features/Cleaner/Engine/PathContainment.h"
#include "Platform/StandardPaths.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Components of an absolute path, "/" first.
std::vector<std::string> componentsOf(const fs::path& path) {
    return PathContainment::standardizedComponents(path.native());
}

fs::path standardized(const fs::path& path) {
    fs::path out;
    for (const auto& part : componentsOf(path)) {
        out /= part;
    }
    return out;
}

bool startsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    return parts.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

std::vector<std::string> lowercased(std::vector<std::string> parts) {
    for (auto& part : parts) {
        part = UnicodeText::lowercased(part);
    }
    return parts;
}

std::vector<std::string> zoneParts(std::string_view zone) {
    return PathContainment::standardizedComponents(zone);
}

std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        return {};
    }
    return UnicodeText::lowercased(name.substr(dot + 1));
}

// The one way into a zone: an entry strictly inside the caches folder of a
// sandboxed application's own data. The names compare exactly, since this
// test lets a removal through and Linux names are case-sensitive.
// Returns how many leading components that caches folder takes.
std::optional<std::size_t> sandboxCachesDepth(const std::vector<std::string>& components,
                                              std::string_view zone) {
    const auto parts = zoneParts(zone);
    if (!startsWith(components, parts)) {
        return std::nullopt;
    }
    const std::vector<std::string> rest(components.begin() + static_cast<std::ptrdiff_t>(parts.size()),
                                        components.end());
    // <container>/Data/Library/Caches/<entry>
    if (zone == "Library/Containers" || zone == "Library/Group Containers") {
        if (rest.size() > 4 && rest[1] == "Data" && rest[2] == "Library" && rest[3] == "Caches") {
            return parts.size() + 4;
        }
        return std::nullopt;
    }
    // <application id>/cache/<entry>
    if (zone == ".var/app") {
        if (rest.size() > 2 && rest[1] == "cache") {
            return parts.size() + 2;
        }
    }
    return std::nullopt;
}

} // namespace

CleanupSafetyPolicy::Places CleanupSafetyPolicy::Places::of(const platform::StandardPaths& paths) {
    Places places;
    places.home = paths.home();
    places.protectedRoots.push_back(paths.caches());
    for (const auto folder :
         {platform::UserFolder::Desktop, platform::UserFolder::Documents, platform::UserFolder::Downloads,
          platform::UserFolder::Music, platform::UserFolder::Pictures, platform::UserFolder::Movies}) {
        places.protectedRoots.push_back(paths.userFolder(folder));
    }
    places.forbiddenZones = {paths.configHome(), paths.applicationSupport(),
                             paths.caches() / std::string(kOwnCacheFolderName),
                             paths.applicationSupport() / TavrinEnvironment::kDataFolderName};
    return places;
}

CleanupSafetyPolicy::CleanupSafetyPolicy(const Places& places,
                                         std::shared_ptr<const platform::FileEntries> entries)
    : entries_(std::move(entries)) {
    const fs::path given = standardized(places.home);
    home_ = entries_->resolved(given).value_or(given);
    homeComponents_ = componentsOf(home_);
    homeStatus_ = entries_->status(home_);

    for (const auto root : protectedRoots) {
        roots_.push_back(lowercased(zoneParts(root)));
    }
    for (const auto zone : forbiddenZones) {
        zones_.push_back(lowercased(zoneParts(zone)));
    }
    // A place is known by where its links lead and by how it is written, so
    // that either spelling of a candidate meets it.
    const auto relate = [&](const fs::path& place, std::vector<std::vector<std::string>>& into) {
        if (!place.is_absolute()) {
            return;
        }
        const auto written = componentsOf(place);
        std::vector<std::vector<std::string>> forms;
        if (auto resolved = entries_->resolved(standardized(place))) {
            forms.push_back(componentsOf(*resolved));
        }
        forms.push_back(written);
        for (const auto& homeForm : {homeComponents_, componentsOf(given)}) {
            for (const auto& form : forms) {
                if (startsWith(form, homeForm)) {
                    into.push_back(lowercased(std::vector<std::string>(
                        form.begin() + static_cast<std::ptrdiff_t>(homeForm.size()), form.end())));
                }
            }
        }
    };
    for (const auto& root : places.protectedRoots) {
        relate(root, roots_);
    }
    for (const auto& zone : places.forbiddenZones) {
        relate(zone, zones_);
    }
}

bool CleanupSafetyPolicy::allows(const fs::path& path) const {
    if (!path.is_absolute() || !homeStatus_.isFolder()) {
        return false;
    }
    const fs::path plain = standardized(path);
    if (entries_->status(plain).isLink()) {
        return false;
    }
    if (passesThroughLinkBelowHome(plain)) {
        return false;
    }
    const auto components = relativeComponents(plain);
    if (!components || refuses(*components)) {
        return false;
    }
    return !leavesHomeFileSystem(*components);
}

std::optional<std::vector<std::string>> CleanupSafetyPolicy::relativeComponents(const fs::path& path) const {
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    const fs::path plain = standardized(path);
    const auto resolved = entries_->resolved(plain);
    if (!resolved) {
        return std::nullopt;
    }
    const auto parts = componentsOf(*resolved);
    // Exact: a name that differs only in case is another folder here.
    if (!startsWith(parts, homeComponents_)) {
        return std::nullopt;
    }
    return std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(homeComponents_.size()),
                                    parts.end());
}

bool CleanupSafetyPolicy::refuses(const std::vector<std::string>& components) const {
    // Refusals ignore letter case: a folder that only looks like a protected
    // one is held back rather than risk the real one.
    const auto lower = lowercased(components);
    for (const auto& root : roots_) {
        if (lower == root) {
            return true;
        }
    }
    std::size_t packageOffset = 0;
    for (std::size_t i = 0; i < forbiddenZones.size(); ++i) {
        if (!startsWith(lower, zones_[i])) {
            continue;
        }
        if (const auto depth = sandboxCachesDepth(components, forbiddenZones[i])) {
            packageOffset = std::max(packageOffset, *depth);
            continue;
        }
        return true;
    }
    for (std::size_t i = forbiddenZones.size(); i < zones_.size(); ++i) {
        if (startsWith(lower, zones_[i])) {
            return true;
        }
    }
    // Removing a folder takes everything in it: one that holds a protected
    // folder or a zone is refused as they are.
    const auto holds = [&](const std::vector<std::string>& inner) {
        return inner.size() > lower.size() && startsWith(inner, lower);
    };
    if (std::any_of(roots_.begin(), roots_.end(), holds) ||
        std::any_of(zones_.begin(), zones_.end(), holds)) {
        return true;
    }
    fs::path built = home_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        built /= components[i];
        if (i < packageOffset) {
            continue;
        }
        const auto extension = extensionOf(components[i]);
        if (extension.empty() ||
            std::find(protectedPackageExtensions.begin(), protectedPackageExtensions.end(), extension) ==
                protectedPackageExtensions.end()) {
            continue;
        }
        if (extension != "app") {
            return true;
        }
        if (!entries_->exists(built) || entries_->exists(built / "Contents" / "Info.plist")) {
            return true;
        }
    }
    return false;
}

bool CleanupSafetyPolicy::onHomeFileSystem(const platform::EntryStatus& status) const {
    return status.exists() && status.sameFileSystem(homeStatus_);
}

bool CleanupSafetyPolicy::passesThroughLinkBelowHome(const fs::path& plain) const {
    const auto parts = componentsOf(plain);
    if (parts.size() <= 1) {
        return false;
    }
    fs::path current = "/";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const fs::path parent = current;
        current /= parts[i];
        if (!entries_->status(current).isLink()) {
            continue;
        }
        const auto parentResolved = entries_->resolved(parent);
        const auto target = entries_->resolved(current);
        if (!parentResolved || !target) {
            return true;
        }
        const auto location = componentsOf(*parentResolved / parts[i]);
        const bool sitsBelowHome =
            location.size() > homeComponents_.size() && startsWith(location, homeComponents_);
        const auto leadsTo = componentsOf(*target);
        // Only a link outside home that leads to home or a folder above it
        // (a home folder that moved to another disk) keeps a path safe.
        if (leadsTo.size() > homeComponents_.size() || !startsWith(homeComponents_, leadsTo) ||
            sitsBelowHome) {
            return true;
        }
    }
    return false;
}

bool CleanupSafetyPolicy::leavesHomeFileSystem(const std::vector<std::string>& components) const {
    // A network or FUSE folder mounted inside home is not ours to clean; an
    // entry that cannot be looked at is held back too.
    fs::path current = home_;
    for (const auto& part : components) {
        current /= part;
        const auto status = entries_->status(current);
        if (status.kind == platform::EntryKind::Missing) {
            return false;
        }
        if (!onHomeFileSystem(status)) {
            return true;
        }
    }
    return false;
}
