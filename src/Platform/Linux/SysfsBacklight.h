#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One backlight of /sys/class/backlight.
struct BacklightDevice final {
    std::string name;
    // "firmware", "platform" or "raw" (empty when the file is missing).
    std::string type;
    std::int64_t brightness = 0;
    std::int64_t maxBrightness = 0;

    // brightness / max_brightness; none when the maximum is not positive.
    std::optional<float> fraction() const;

    friend bool operator==(const BacklightDevice&, const BacklightDevice&) = default;
};

// Reads the kernel's backlight class. Writing needs privileges the program
// does not have, so levels are handed to the login manager instead
// (LogindBacklight); this side only reads. The root is a parameter so tests
// use a recorded tree. Any thread; every read is small and bounded.
class SysfsBacklight final {
public:
    explicit SysfsBacklight(std::filesystem::path root = "/sys/class/backlight");

    // The backlight to drive: the firmware interface before the platform's
    // before a raw driver (the order the kernel recommends), then by name.
    std::optional<BacklightDevice> preferredDevice() const;

    // One integer of a sysfs attribute, trailing newline allowed.
    static std::optional<std::int64_t> parseLevel(std::string_view text);
    // The raw level for `fraction` (clamped to 0...1) of `maxBrightness`.
    static std::uint32_t rawLevel(float fraction, std::int64_t maxBrightness);

private:
    std::optional<BacklightDevice> readDevice(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
};

} // namespace platform
