#pragma once

#include "Platform/ApplicationPackages.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One application the user can remove, as the inventory found it. Fixed once
// made; lists of them are keyed by `bundleIdentifier`.
struct InstalledApp final {
    std::string bundleIdentifier;
    std::string name;
    // Where it lies: a Flatpak's deploy folder or the AppImage file (a link
    // stays a link).
    std::filesystem::path url;
    std::optional<std::string> version;
    std::int64_t appBytes = 0;
    // Seconds since 2001-01-01 UTC; none: this desktop keeps no such date.
    std::optional<double> lastUsed;
    // What kind of package it is, which decides how it goes.
    platform::ApplicationPackage::Kind kind = platform::ApplicationPackage::Kind::appImage;
    // Its desktop entry, to start it again and to find its icon; none when
    // it has none.
    std::optional<std::filesystem::path> desktopEntry;
    // Its entry's Icon= value; empty when none.
    std::string icon;
    // Files that leave and come back with an AppImage (its entry and icons).
    std::vector<std::filesystem::path> companions;

    const std::string& id() const { return bundleIdentifier; }
    bool isFlatpak() const { return kind != platform::ApplicationPackage::Kind::appImage; }
    friend bool operator==(const InstalledApp&, const InstalledApp&) = default;
};
