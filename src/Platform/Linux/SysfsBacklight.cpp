/*
 * Picks one backlight from the sysfs class folder and converts between its raw levels and
 * fractions. preferredDevice() walks the root, lets readDevice() turn each entry into a
 * BacklightDevice or drop it, then takes the best by type and name. Nothing is cached, so each
 * call reads the files afresh. rawLevel() goes the other way, from a fraction to a device level,
 * and touches no file.
 */
#include "Platform/Linux/SysfsBacklight.h"

#include "Platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kAttributeLimit = 64;

// Lower ranks win. An unknown or empty type ranks last but still leaves the device eligible.
int typeRank(std::string_view type) {
    if (type == "firmware") {
        return 0;
    }
    if (type == "platform") {
        return 1;
    }
    if (type == "raw") {
        return 2;
    }
    return 3;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

} // namespace

std::optional<float> BacklightDevice::fraction() const {
    if (maxBrightness <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(brightness) / static_cast<double>(maxBrightness));
}

SysfsBacklight::SysfsBacklight(std::filesystem::path root) : root_(std::move(root)) {}

// The whole text must be one non-negative number: "12a", "-1", an empty text and a value too large
// for 64 bits all give none.
std::optional<std::int64_t> SysfsBacklight::parseLevel(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Rounds to the nearest step: 0.5 of 255 is 127.5, which gives 128. NaN and infinities give 0, and
// must be caught before the clamp, which NaN would pass through.
std::uint32_t SysfsBacklight::rawLevel(float fraction, std::int64_t maxBrightness) {
    if (maxBrightness <= 0 || !std::isfinite(fraction)) {
        return 0;
    }
    const double f = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    // Keeps the product within the 32-bit result.
    const auto max = std::min<std::int64_t>(maxBrightness, UINT32_MAX);
    return static_cast<std::uint32_t>(std::llround(f * static_cast<double>(max)));
}

std::optional<BacklightDevice> SysfsBacklight::readDevice(const std::filesystem::path& folder) const {
    auto read = [&folder](const char* name) -> std::optional<std::string> {
        auto bytes = files::readFile(folder / name, kAttributeLimit);
        if (!bytes) {
            return std::nullopt;
        }
        return *bytes;
    };
    const auto brightness = read("brightness");
    const auto maximum = read("max_brightness");
    if (!brightness || !maximum) {
        return std::nullopt;
    }
    const auto level = parseLevel(*brightness);
    const auto max = parseLevel(*maximum);
    // A maximum of zero is refused here, so fraction() has a value for every device returned.
    if (!level || !max || *max <= 0) {
        return std::nullopt;
    }
    BacklightDevice device;
    device.name = folder.filename().string();
    device.type = trimmed(read("type").value_or(""));
    device.brightness = *level;
    device.maxBrightness = *max;
    return device;
}

std::optional<BacklightDevice> SysfsBacklight::preferredDevice() const {
    std::error_code ec;
    std::vector<BacklightDevice> devices;
    for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        // The class folder holds symlinks into the device tree.
        if (auto device = readDevice(it->path())) {
            devices.push_back(std::move(*device));
        }
    }
    if (devices.empty()) {
        return std::nullopt;
    }
    return *std::min_element(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
        const int ra = typeRank(a.type);
        const int rb = typeRank(b.type);
        // Directory order is unspecified; the name makes the choice repeatable among equal types.
        return ra != rb ? ra < rb : a.name < b.name;
    });
}

} // namespace platform
