/*
 * Parses, converts, blends and measures colours. Text enters through a strict parser that can
 * refuse it or a lenient one that falls back to a fixed blue, and leaves again as six hex digits.
 * Lightness changes take a round trip through HSL, while blends and compositing work directly on
 * the gamma-encoded channels; only luminance, and the contrast built on it, linearises them first.
 */
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include "Platform/Hex.h"
#include "Shared/UIComponents/DesignSystem/HexColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// Below this spread a colour counts as grey. It also keeps hsl() from dividing by a zero spread,
// or by the zero that a lightness of exactly 0 or 1 gives in the saturation formula.
constexpr double kAchromaticLimit = 0.0001;

// The sign test comes first because ICU's UTF-8 macros report malformed bytes as a negative code
// point. Combining marks count as letters here.
bool isLetterOrDigit(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

int channelByte(double channel) {
    // Every non-finite channel becomes 0, so positive infinity gives 0 and not 255. In range, 0.5
    // gives 127.5, which rounds to 128.
    if (!std::isfinite(channel) || channel <= 0) {
        return 0;
    }
    return static_cast<int>(std::round(std::min(channel, 1.0) * 255.0));
}

// Trims by code point so that a non-ASCII letter counts as one character and
// malformed UTF-8 (read as negative values) is trimmed away.
std::string_view trimmedToAlphanumerics(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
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
    // The backward scan stops at `begin`, so text without any letter or digit yields an empty
    // view. The result points into the caller's text and must not outlive it.
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
// ICU's stepping macro casts the C way inside; the cast is ICU's, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
        U8_PREV(s, begin, previous, c);
#pragma GCC diagnostic pop
        if (isLetterOrDigit(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

} // namespace

TavrinRGB TavrinRGB::fromHSL(double hue, double saturation, double lightness, double alpha) {
    // c is the spread between the strongest and weakest channel, x the middle channel above the
    // weakest, and m the offset that brings the result to the wanted lightness. Hue 0.25 at full
    // saturation and lightness 0.5 gives c = 1, h = 1.5, x = 0.5, m = 0, so (0.5, 1, 0).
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
    // A stored accent is whatever the settings file holds: only the two
    // spellings the program writes or a person types are colours, so a
    // stray "#E8833A;" or a 10 kB paste falls back instead of guessing.
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view digits = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (digits.front() == '#') {
        digits.remove_prefix(1);
    }
    // The length is checked before the loop, so the six digits fill 24 bits and the shifts cannot
    // overflow.
    if (digits.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = platform::hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return fromHex(value, 1.0);
}

// Lenient counterpart of fromHexString: "#E8833A;" is refused there but read here as E8833A,
// because every leading and trailing character that is not alphanumeric is dropped.
TavrinRGB colorFromHexString(std::string_view text) {
    constexpr TavrinRGB fallback{0, 122.0 / 255.0, 1, 1};
    const std::string_view digits = trimmedToAlphanumerics(text);
    // Sixteen hex digits are the most that 64 bits hold; longer input would shift its first digits
    // out.
    if (digits.empty() || digits.size() > 16) {
        return fallback;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = platform::hexDigitValue(c);
        if (digit < 0) {
            return fallback;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    const auto byte = [value](int shift) { return static_cast<double>((value >> shift) & 0xFF) / 255.0; };
    switch (digits.size()) {
    // Eight digits carry alpha first: "80FF0000" is red at alpha 128/255.
    case 8:
        return {byte(16), byte(8), byte(0), byte(24)};
    case 6:
        return {byte(16), byte(8), byte(0), 1};
    case 3: {
        const auto nibble = [value](int shift) {
            // Multiplying by 17 doubles the digit, so F becomes FF (255) and 8 becomes 88 (136).
            return static_cast<double>((value >> shift) & 0xF) * 17 / 255.0;
        };
        return {nibble(8), nibble(4), nibble(0), 1};
    }
    default:
        return fallback;
    }
}

TavrinRGB::HSL TavrinRGB::hsl() const {
    const double maxChannel = std::max({red, green, blue});
    const double minChannel = std::min({red, green, blue});
    const double delta = maxChannel - minChannel;
    const double lightness = (maxChannel + minChannel) / 2;
    if (delta <= kAchromaticLimit) {
        return {0, 0, lightness};
    }
    // The cap absorbs rounding and out-of-range channels that would push the ratio above 1.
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
    // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives h = -0.5, hue
    // -0.083, then 0.917.
    if (hue < 0) {
        hue += 1;
    }
    return {hue, saturation, lightness};
}

std::string TavrinRGB::hexString() const {
    // Exactly "#", six digits and the terminator; channelByte keeps each channel within two
    // digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channelByte(red), channelByte(green),
                  channelByte(blue));
    return buffer;
}

TavrinRGB TavrinRGB::withLightness(double lightness) const {
    // Grey has no hue to keep, so black raised to lightness 0.5 becomes mid grey.
    const HSL current = hsl();
    // std::clamp lets a NaN through unchanged, as intended.
    return fromHSL(current.hue, current.saturation, std::clamp(lightness, 0.0, 1.0), alpha);
}

TavrinRGB TavrinRGB::mixed(const TavrinRGB& other, double amount) const {
    const double t = std::clamp(amount, 0.0, 1.0);
    return {red + (other.red - red) * t, green + (other.green - green) * t, blue + (other.blue - blue) * t,
            alpha};
}

TavrinRGB TavrinRGB::blended(const TavrinRGB& other, double amount) const {
    // std::clamp would pass a NaN on, hence the separate test. It also sends positive infinity to
    // 0, not to 1.
    const double t = std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0;
    if (t <= 0) {
        return *this;
    }
    // Returned directly because a + (b - a) can miss b by a rounding error.
    if (t >= 1) {
        return other;
    }
    const auto at = [t](double a, double b) { return a + (b - a) * t; };
    return {at(red, other.red), at(green, other.green), at(blue, other.blue), at(alpha, other.alpha)};
}

TavrinRGB TavrinRGB::composited(const TavrinRGB& background) const {
    // Channels are not premultiplied, so each is weighted by alpha here: white at alpha 0.25 over
    // black gives 0.25.
    const double rest = 1 - alpha;
    return {red * alpha + background.red * rest, green * alpha + background.green * rest,
            blue * alpha + background.blue * rest, 1};
}

double TavrinRGB::luminance() const {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double TavrinRGB::contrast(const TavrinRGB& other) const {
    const double a = luminance();
    const double b = other.luminance();
    // Sorting the two makes the ratio the same in either direction, and the offset keeps black
    // from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
