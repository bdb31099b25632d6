#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one colour value of the design system: gamma-encoded sRGB channels and
// an opacity, nominally 0...1 each. Nothing clamps on construction; only the
// operations that say so clamp. Every operation returns a new value.
struct TavrinRGB final {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    struct HSL final {
        double hue = 0;
        double saturation = 0;
        double lightness = 0;

        friend bool operator==(const HSL&, const HSL&) = default;
    };

    constexpr TavrinRGB() = default;
    constexpr TavrinRGB(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}

    // A 24-bit 0xRRGGBB number; the top byte is ignored.
    static constexpr TavrinRGB fromHex(std::uint32_t hex, double alpha) {
        return {static_cast<double>((hex >> 16) & 0xFF) / 255.0,
                static_cast<double>((hex >> 8) & 0xFF) / 255.0, static_cast<double>(hex & 0xFF) / 255.0,
                alpha};
    }
    // HSL to RGB with the standard sector rule; the inputs are not clamped.
    static TavrinRGB fromHSL(double hue, double saturation, double lightness, double alpha);
    // "#RRGGBB" or "RRGGBB" in either case, blanks around allowed ("#E8833A",
    // " e8833a "); anything else is no colour. Alpha 1.
    static std::optional<TavrinRGB> fromHexString(std::string_view text);

    // Hue, saturation and lightness, each 0...1 for channels in range. A colour
    // whose channels differ by 0.0001 or less is grey (hue and saturation 0).
    HSL hsl() const;
    // "#" and six upper-case hex digits; channels are clamped (non-finite is 0)
    // and alpha is not written.
    std::string hexString() const;

    // Same hue and saturation with the lightness set to `lightness` clamped to
    // 0...1; alpha kept.
    TavrinRGB withLightness(double lightness) const;
    // Same channels, alpha replaced (not clamped).
    constexpr TavrinRGB withAlpha(double a) const { return {red, green, blue, a}; }
    // A linear blend toward `other` by `amount` clamped to 0...1; own alpha kept.
    TavrinRGB mixed(const TavrinRGB& other, double amount) const;
    // A linear blend of all four channels toward `other` by `amount` clamped
    // to 0...1; a non-finite amount stays at this colour. Exactly this colour
    // at 0 and exactly `other` at 1.
    TavrinRGB blended(const TavrinRGB& other, double amount) const;
    // Source-over onto a background taken as opaque; the result is opaque.
    TavrinRGB composited(const TavrinRGB& background) const;

    // WCAG 2.0 relative luminance (0.03928 threshold); alpha plays no part.
    double luminance() const;
    // WCAG 2.0 contrast ratio, 1...21; alpha plays no part.
    double contrast(const TavrinRGB& other) const;

    friend bool operator==(const TavrinRGB&, const TavrinRGB&) = default;
};
