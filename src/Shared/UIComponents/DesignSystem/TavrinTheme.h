#pragma once

#include "Platform/RawValues.h"
#include "Shared/UIComponents/DesignSystem/RoleColors.h"
#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// How progress fills are painted. Raw value = the case name.
enum class TavrinProgressStyle { gradient, plain };

std::string_view rawValue(TavrinProgressStyle style);

namespace TavrinProgressStyles {
inline constexpr auto kRawValues = platform::rawValues<TavrinProgressStyle>({
    {TavrinProgressStyle::gradient, "gradient"},
    {TavrinProgressStyle::plain, "plain"},
});
std::optional<TavrinProgressStyle> fromRaw(std::string_view raw);
inline constexpr std::array<TavrinProgressStyle, 2> allCases = kRawValues.allCases();
} // namespace TavrinProgressStyles

// Which colours an accent-coloured control paints with: the brand accent or the
// player (artwork) colours.
enum class TavrinAccentRole { brand, artwork };

// Light or dark widgets of the toolkit underneath; the liquid look counts as dark.
enum class TavrinColorScheme { light, dark };

// The neon border of the notch.
struct TavrinNeonOptions final {
    bool isEnabled = false;
    double intensity = 0.45;

    static constexpr TavrinNeonOptions off() { return {false, 0.45}; }

    friend bool operator==(const TavrinNeonOptions&, const TavrinNeonOptions&) = default;
};

// The resolved design colours and options every view reads. An immutable value:
// a new theme replaces the old one whole.
struct TavrinTheme final {
    TavrinAppearance appearance = TavrinAppearance::dark;
    TavrinTokens::Neutrals neutrals;
    TavrinTokens::Brand brandColors;
    RoleColors player;
    TavrinProgressStyle progressStyle = TavrinProgressStyle::gradient;
    bool isTintEnabled = true;
    TavrinNeonOptions neon;
    bool dimsDuringFocus = true;
    bool increaseContrast = false;
    // The desktop shows no translucency, so the liquid look is drawn dark;
    // the resolver sets it from the desktop, the constructor leaves it off.
    bool reduceTransparency = false;
    double zodizTextScale = 1.0;
    TavrinRGB accentVivid;    // the accent as chosen, before any tuning
    TavrinRGB accentVividEnd; // the end colour as chosen or derived

    // The built-in dark theme, also what a view outside any themed subtree reads.
    TavrinTheme();
    TavrinTheme(TavrinAppearance appearance, const std::optional<RoleColors>& player,
                TavrinProgressStyle progressStyle, bool isTintEnabled, TavrinNeonOptions neon,
                bool dimsDuringFocus, bool increaseContrast, double zodizTextScale, const TavrinRGB& accent,
                const std::optional<TavrinRGB>& accentEnd);

    // The built-in themes: the default accent, every option at its default.
    static const TavrinTheme& dark();
    static const TavrinTheme& light();
    static const TavrinTheme& liquid();
    static const TavrinTheme& builtIn(TavrinAppearance appearance);

    // A copy for another accent; the player colours are kept as they are.
    TavrinTheme withAccent(const TavrinRGB& accent, const std::optional<TavrinRGB>& end) const;

    RoleColors role(TavrinAccentRole role) const;
    // Start and end colour of a progress fill.
    std::pair<TavrinRGB, TavrinRGB> progressColors(TavrinAccentRole role) const;

    // Neutral colours.
    TavrinRGB surfaceZodiz() const { return neutrals.surfaceZodiz; }
    TavrinRGB card() const { return neutrals.card; }
    TavrinRGB cardRaised() const { return neutrals.cardRaised; }
    TavrinRGB control() const { return neutrals.control; }
    TavrinRGB controlOn() const { return neutrals.controlOn; }
    TavrinRGB window() const { return neutrals.window; }
    TavrinRGB windowContent() const { return neutrals.windowContent; }
    TavrinRGB windowCard() const { return neutrals.windowCard; }
    TavrinRGB strongLine() const { return neutrals.strongLine; }
    TavrinRGB track() const { return neutrals.track; }
    TavrinRGB textPrimary() const { return neutrals.textPrimary; }
    TavrinRGB textSecondary() const { return neutrals.textSecondary; }
    // Lines and tertiary text turn stronger under increased contrast.
    TavrinRGB hairline() const;
    TavrinRGB panelLine() const;
    TavrinRGB textTertiary() const;
    // Transparent in the liquid look so the blurred backdrop shows.
    TavrinRGB windowPanel() const;

    // Brand roles.
    TavrinRGB accent() const { return brandColors.accent; }
    TavrinRGB accentText() const { return brandColors.accentText; }
    TavrinRGB accentEnd() const { return brandColors.accentEnd; }
    TavrinRGB onAccent() const { return brandColors.onAccent; }
    TavrinRGB rest() const { return brandColors.rest; }
    TavrinRGB restText() const { return brandColors.restText; }
    TavrinRGB success() const { return brandColors.success; }
    TavrinRGB successText() const { return brandColors.successText; }
    TavrinRGB warning() const { return brandColors.warning; }
    TavrinRGB warningText() const { return brandColors.warningText; }
    TavrinRGB danger() const { return brandColors.danger; }
    TavrinRGB dangerText() const { return brandColors.dangerText; }
    TavrinRGB accentSoft() const;

    TavrinRGB knob() const { return {1, 1, 1, 1}; }
    TavrinRGB controlShadow() const;
    TavrinRGB floatingShadow() const;
    TavrinRGB scrim() const;

    // Colours of the hub's tiles, cards and small charts.
    TavrinRGB accentMuted() const;
    TavrinRGB hoverFill() const;
    TavrinRGB liveGlow() const;
    TavrinRGB liveRing() const;
    TavrinRGB sparkFill() const;
    TavrinRGB zodizLine() const;
    TavrinRGB tileTop() const;
    TavrinRGB tileBottom() const;
    TavrinRGB tileHighlight() const;
    TavrinRGB tileLine() const;
    // The theme for the opposite appearance (liquid inverts to light), with the
    // same accent and the options at their defaults; the toast draws with it.
    TavrinTheme inverted() const;

    bool isLight() const { return appearance == TavrinAppearance::light; }
    TavrinColorScheme colorScheme() const {
        return isLight() ? TavrinColorScheme::light : TavrinColorScheme::dark;
    }
    double tintOpacity() const;

    friend bool operator==(const TavrinTheme&, const TavrinTheme&) = default;
};
