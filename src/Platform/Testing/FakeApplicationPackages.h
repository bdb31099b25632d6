/*
 * Answers package queries from a list held in memory, so a test can set the answers first and read
 * back afterwards what was asked. One mutex guards the list, the registered identifiers, the
 * removal answer and the records, and the queries ignore the places they are given. Removing a
 * Flatpak is the only interface call that changes the list, and whether it does depends on the
 * removal answer set beforehand.
 */
#pragma once

#include "Platform/ApplicationPackages.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// Removable applications the test lists. `packages()` answers the list as
// set; `package()` the listed one at that location, while its location still
// exists on disk when `requireOnDisk` is set. Flatpak removals are recorded
// and answered with `removal`; a removed Flatpak leaves the list.
class FakeApplicationPackages final : public ApplicationPackages {
public:
    struct RemovalRequest final {
        std::string identifier;
        bool systemInstallation = false;
        friend bool operator==(const RemovalRequest&, const RemovalRequest&) = default;
    };

    // --- test controls ---
    void setPackages(std::vector<ApplicationPackage> packages) {
        std::lock_guard lock(mutex_);
        packages_ = std::move(packages);
    }
    void setRegistered(std::set<std::string> identifiers) {
        std::lock_guard lock(mutex_);
        registered_ = std::move(identifiers);
    }
    void setRemoval(PackageRemoval removal) {
        std::lock_guard lock(mutex_);
        removal_ = removal;
    }
    // The copy is made under the lock, so a removal that comes later doesn't alter what the caller
    // holds.
    std::vector<RemovalRequest> removals() const {
        std::lock_guard lock(mutex_);
        return removals_;
    }
    int listings() const {
        std::lock_guard lock(mutex_);
        return listings_;
    }
    bool requireOnDisk = true;

    // --- ApplicationPackages ---
    std::vector<ApplicationPackage> packages(const ApplicationPackagePlaces&) const override {
        std::lock_guard lock(mutex_);
        // Counts calls of this method only; a lookup through package() leaves the number alone.
        ++listings_;
        return packages_;
    }
    std::optional<ApplicationPackage> package(const std::filesystem::path& location,
                                              const ApplicationPackagePlaces&) const override {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(packages_.begin(), packages_.end(),
                                        [&](const ApplicationPackage& p) { return p.location == location; });
        if (found == packages_.end()) {
            return std::nullopt;
        }
        std::error_code error;
        // symlink_status doesn't follow links, so a link whose target is gone still counts as
        // present. With the error_code overload a failed query doesn't throw; its status makes
        // exists() answer false.
        if (requireOnDisk && !std::filesystem::exists(std::filesystem::symlink_status(location, error))) {
            return std::nullopt;
        }
        return *found;
    }
    std::set<std::string> registeredIdentifiers(const ApplicationPackagePlaces&) const override {
        std::lock_guard lock(mutex_);
        return registered_;
    }
    PackageRemoval removeFlatpak(std::string_view identifier, bool systemInstallation, double) override {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is looked at, so requests that don't end in removed show up
        // in removals() too.
        removals_.push_back({std::string(identifier), systemInstallation});
        if (removal_ == PackageRemoval::removed) {
            // An AppImage with the same identifier stays listed.
            std::erase_if(packages_, [&](const ApplicationPackage& p) {
                return p.identifier == identifier && p.kind != ApplicationPackage::Kind::appImage;
            });
        }
        return removal_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<ApplicationPackage> packages_;
    std::set<std::string> registered_;
    PackageRemoval removal_ = PackageRemoval::removed;
    std::vector<RemovalRequest> removals_;
    mutable int listings_ = 0;
};

} // namespace platform::testing
