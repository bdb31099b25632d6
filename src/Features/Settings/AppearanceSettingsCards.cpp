/*
 * Turns the loose texts and numbers of the settings record into what the appearance cards show:
 * card lists, theme names, widths and typed choices. A text that names no case falls back to a
 * default, except for the progress style, which stays empty. Titles are looked up on each call, so
 * a caller has to ask again after a language change.
 */
#include "Features/Settings/AppearanceSettingsCards.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/ZodizWidthName.h"
#include "Shared/Models/TavrinSettings.h"

namespace AppearanceSettingsCards {

namespace {

// These arrays live as long as the program, which cards() relies on: it returns a span over them,
// and a local array would leave that span dangling.
constexpr std::array<AppearanceSettingsCard, 2> kAppCards{AppearanceSettingsCard::style,
                                                          AppearanceSettingsCard::accent};
constexpr std::array<AppearanceSettingsCard, 6> kZodizCards{
    AppearanceSettingsCard::size,        AppearanceSettingsCard::wings,    AppearanceSettingsCard::textSize,
    AppearanceSettingsCard::playerColor, AppearanceSettingsCard::progress, AppearanceSettingsCard::light,
};

} // namespace

std::span<const AppearanceSettingsCard> cards(AppearanceSettingsScope scope) {
    if (scope == AppearanceSettingsScope::zodiz) {
        return kZodizCards;
    }
    return kAppCards;
}

std::string themeTitle(std::string_view kind) {
    if (kind == "light") {
        return loc("theme.light.title");
    }
    if (kind == "liquid") {
        return loc("theme.liquid.title");
    }
    if (kind == "system") {
        return loc("theme.system.title");
    }
    // Dark is the fall-through rather than a tested kind, so "dark", an empty text and a misspelt
    // one all end here.
    return loc("theme.dark.title");
}

std::string themeDescriptor(std::string_view kind) {
    if (kind == "light") {
        return loc("theme.light.desc");
    }
    if (kind == "liquid") {
        return loc("theme.liquid.desc");
    }
    if (kind == "system") {
        return loc("theme.system.desc");
    }
    return loc("theme.dark.desc");
}

bool showsLiquidWarning(const TavrinSettings& settings, const TavrinTheme& theme) {
    // Only a stored "liquid" counts; "system" gives no warning, even with transparency reduced.
    return settings.zodizTheme == "liquid" && theme.reduceTransparency;
}

double shownWidth(const TavrinSettings& settings) {
    return TavrinSettings::expandedWidthRange.usable(settings.expandedWidth);
}

std::array<std::pair<std::string, double>, 3> widthPresets() {
    std::array<std::pair<std::string, double>, 3> presets;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // The loop runs over the three slots of the result, so the preset list must hold at least
        // three entries.
        const double width = TavrinSettings::expandedWidthPresets.at(i);
        presets.at(i) = {ZodizWidthName::name(width), width};
    }
    return presets;
}

TavrinTextSize textSize(std::string_view stored) {
    return TavrinTextSizes::fromRaw(stored).value_or(TavrinTextSize::normal);
}

PlayerColorMode playerColorMode(std::string_view stored) {
    return PlayerColorModes::fromRaw(stored).value_or(PlayerColorMode::artwork);
}

std::optional<TavrinProgressStyle> progressStyle(std::string_view stored) {
    return TavrinProgressStyles::fromRaw(stored);
}

TavrinTheme progressPreviewTheme(const TavrinTheme& current, TavrinProgressStyle style) {
    // The values are matched by position, so a change to the order in TavrinTheme has to be
    // mirrored here. The accent passed is mandarina, not the current one.
    return {current.appearance,      current.player, style, true, TavrinNeonOptions::off(), true, false, 1.0,
            TavrinTokens::mandarina, std::nullopt};
}

} // namespace AppearanceSettingsCards
