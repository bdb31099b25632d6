#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

constexpr double kAchromaticLimit = 0.0001;

bool isLetterOrDigit(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int channelByte(double channel) {
    if (!std::isfinite(channel) || channel <= 0) {
        return 0;
    }
    return static_cast<int>(std::round(std::min(channel, 1.0) * 255.0));
}

} // namespace

TavrinRGB TavrinRGB::fromHSL(double hue, double saturation, double lightness, double alpha) {
    const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double h = hue * 6;
    const double x = c * (1 - std::abs((h - 2 * std::trunc(h / 2)) - 1));
    const double m = lightness - c / 2;
    double r = 0;
    double g = 0;
    double b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

std::optional<TavrinRGB> TavrinRGB::fromHexString(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());

    // Trim by code point so that a non-ASCII letter counts as one character and
    // malformed UTF-8 (read as U+FFFD-like negative values) is trimmed away.
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(s, next, length, c);
        if (isLetterOrDigit(c)) {
            break;
        }
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(s, begin, previous, c);
        if (isLetterOrDigit(c)) {
            break;
        }
        end = previous;
    }

    // Six hex digits are six ASCII bytes; anything else of that length is not a colour.
    if (end - begin != 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::int32_t i = begin; i < end; ++i) {
        const int digit = hexDigitValue(static_cast<char>(s[i]));
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return fromHex(value, 1.0);
}

TavrinRGB::HSL TavrinRGB::hsl() const {
    const double maxChannel = std::max({red, green, blue});
    const double minChannel = std::min({red, green, blue});
    const double delta = maxChannel - minChannel;
    const double lightness = (maxChannel + minChannel) / 2;
    if (delta <= kAchromaticLimit) {
        return {0, 0, lightness};
    }
    const double saturation = std::min(delta / (1 - std::abs(2 * lightness - 1)), 1.0);
    double h = 0;
    if (red == maxChannel) {
        h = std::fmod((green - blue) / delta, 6.0);
    } else if (green == maxChannel) {
        h = (blue - red) / delta + 2;
    } else {
        h = (red - green) / delta + 4;
    }
    double hue = h / 6;
    if (hue < 0) {
        hue += 1;
    }
    return {hue, saturation, lightness};
}

std::string TavrinRGB::hexString() const {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channelByte(red), channelByte(green),
                  channelByte(blue));
    return buffer;
}

TavrinRGB TavrinRGB::withLightness(double lightness) const {
    const HSL current = hsl();
    // std::clamp lets a NaN through unchanged, as intended.
    return fromHSL(current.hue, current.saturation, std::clamp(lightness, 0.0, 1.0), alpha);
}
