#pragma once

#include "Platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// One connected screen: where it is, and whether and how large a camera
// housing sits at its top. The display manager builds one per screen; the
// notch is placed and sized from it.
struct ScreenZodizInfo final {
    // Identity in the current screen list: the display's UUID text,
    // "display_<number>" without a UUID, "screen_<1-based position>" without a number.
    std::string id;
    std::optional<std::string> uuid;
    std::optional<std::uint32_t> directDisplayID;
    std::string localizedName;
    // In global coordinates (origin bottom left, y up).
    platform::Rect frame;
    double safeAreaTop = 0;
    bool hasHardwareZodiz = false;
    double physicalZodizWidth = 0;
    double physicalZodizHeight = 0;
    bool isMain = false;

    ScreenZodizInfo(std::string id, std::optional<std::string> uuid,
                    std::optional<std::uint32_t> directDisplayID, std::string localizedName,
                    platform::Rect frame, double safeAreaTop, bool hasHardwareZodiz,
                    double physicalZodizWidth, double physicalZodizHeight, bool isMain);

    // The identifier a screen is remembered by across launches: the UUID when
    // present and not empty, else `id` for a screen without a display number,
    // else "display_<number>".
    std::string persistentID() const;

    friend bool operator==(const ScreenZodizInfo&, const ScreenZodizInfo&) = default;
};
