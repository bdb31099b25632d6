#pragma once

#include "Shared/UIComponents/DesignSystem/PlayerColorMode.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TavrinSettings;

// Where the appearance cards are shown: the settings' appearance page holds
// the look of the whole program, the notch's own page the notch's styling.
enum class AppearanceSettingsScope { app, zodiz };

// The appearance cards, in declaration order.
enum class AppearanceSettingsCard { style, accent, size, wings, textSize, playerColor, progress, light };

// What the appearance cards decide apart from drawing: which cards a scope
// shows, the names of the themes, and how each control reads its field back
// from a record that may hold any text. Any thread.
namespace AppearanceSettingsCards {

inline constexpr std::array<AppearanceSettingsCard, 8> allCases{
    AppearanceSettingsCard::style,    AppearanceSettingsCard::accent,   AppearanceSettingsCard::size,
    AppearanceSettingsCard::wings,    AppearanceSettingsCard::textSize, AppearanceSettingsCard::playerColor,
    AppearanceSettingsCard::progress, AppearanceSettingsCard::light,
};

// The cards of a scope, in the order shown; no card is in both.
std::span<const AppearanceSettingsCard> cards(AppearanceSettingsScope scope);

// The theme kinds the style card offers, in its order.
inline constexpr std::array<std::string_view, 4> themeKinds{"dark", "light", "liquid", "system"};
// The localized title and one-line description of a kind; an unknown kind
// is named as dark.
std::string themeTitle(std::string_view kind);
std::string themeDescriptor(std::string_view kind);

// The warning under the tiles: liquid is chosen, and the desktop shows no
// translucency, so it is drawn dark.
bool showsLiquidWarning(const TavrinSettings& settings, const TavrinTheme& theme);

// The width the size card's slider and name show: the record's, unless it
// is no number at all.
double shownWidth(const TavrinSettings& settings);
// The slider's step between the narrowest and the widest notch.
inline constexpr double widthStep = 10;
// The three preset widths, each named, in their order.
std::array<std::pair<std::string, double>, 3> widthPresets();

// Lenient readings: any text but a case name shows the default case.
TavrinTextSize textSize(std::string_view stored);
PlayerColorMode playerColorMode(std::string_view stored);
// Exact: a text that names no style selects neither row.
std::optional<TavrinProgressStyle> progressStyle(std::string_view stored);

// The theme a progress row previews its style in: the current theme's
// appearance and player colours, every other option at its plain value.
TavrinTheme progressPreviewTheme(const TavrinTheme& current, TavrinProgressStyle style);

} // namespace AppearanceSettingsCards
