#pragma once

#include "Platform/RawValues.h"
#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The animated light the notch background shows while open: which effect,
// in which colours, and whether it runs at full pace.
struct ZodizLightEffect final {
    // Raw value = the case name; stored as such in the settings.
    enum class Style { particles, waves, aurora, pulse };

    Style style = Style::particles;
    std::vector<TavrinRGB> colors;
    bool isActive = false;

    static constexpr auto kStyleRawValues = platform::rawValues<Style>({
        {Style::particles, "particles"},
        {Style::waves, "waves"},
        {Style::aurora, "aurora"},
        {Style::pulse, "pulse"},
    });
    static constexpr std::array<Style, 4> allCases = kStyleRawValues.allCases();

    static std::string_view rawValue(Style style);
    // Exact, case-sensitive: "Waves" or "" give no style.
    static std::optional<Style> fromRaw(std::string_view raw);
    // What the notch shows for a stored text: its style, else particles.
    static Style styleOrDefault(std::string_view raw) { return fromRaw(raw).value_or(Style::particles); }

    // How strongly the background paints each effect: lighter in the light look.
    static double opacity(Style style, TavrinAppearance appearance);

    friend bool operator==(const ZodizLightEffect&, const ZodizLightEffect&) = default;
};

// Styles hash by their raw value.
template <> struct std::hash<ZodizLightEffect::Style> {
    std::size_t operator()(ZodizLightEffect::Style style) const noexcept {
        return std::hash<std::string_view>{}(ZodizLightEffect::rawValue(style));
    }
};
