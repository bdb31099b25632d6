/*
 * Builds themes from an appearance, an accent and a set of options, then checks the colours and
 * settings that come out against the token tables. The first group covers the constructor's
 * choices and withAccent; the second covers colours that are blended or switched, and inverted.
 * Nothing is shared between tests except a constant accent, a helper and the built-in themes,
 * which are read and not changed, so the tests can run in any order. Exact comparison is used
 * where a value is passed through, and a tolerance where blending leaves rounding.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include "ColorAssertions.h"

#include <gtest/gtest.h>

namespace {

// An accent that differs from the default mandarina, so a test can tell a value derived from the
// accent passed in from one that fell back to the default.
const TavrinRGB kCobalt = TavrinRGB::fromHex(0x007AFF, 1);

// The theme's ten constructor arguments are positional and several are neighbouring flags, so the
// helper names only the five that the tests vary. The end accent is passed as nullopt, which
// leaves the theme to choose accentVividEnd from the accent itself.
TavrinTheme themeWith(TavrinAppearance appearance, const TavrinRGB& accent, bool increaseContrast = false,
                      TavrinNeonOptions neon = TavrinNeonOptions::off(),
                      std::optional<RoleColors> player = std::nullopt) {
    return {appearance, player,      TavrinProgressStyle::gradient, true, neon, true, increaseContrast, 1.0,
            accent,     std::nullopt};
}

TEST(TavrinTheme, ProgressStyleRawValuesAreExact) {
    EXPECT_EQ(TavrinProgressStyles::fromRaw("plain"), TavrinProgressStyle::plain);
    EXPECT_EQ(TavrinProgressStyles::fromRaw("Plain"), std::nullopt);
    EXPECT_EQ(rawValue(TavrinProgressStyle::gradient), "gradient");
}

TEST(TavrinTheme, BuiltInThemesUseTheDefaultAccentAndBrandRoles) {
    for (const auto appearance : TavrinAppearances::allCases) {
        const auto& theme = TavrinTheme::builtIn(appearance);
        EXPECT_EQ(theme.appearance, appearance);
        EXPECT_EQ(theme.accentVivid, TavrinTokens::mandarina);
        EXPECT_EQ(theme.accentVividEnd, TavrinTokens::brasa);
        EXPECT_EQ(theme.player, theme.role(TavrinAccentRole::brand));
        EXPECT_EQ(theme.neon, TavrinNeonOptions::off());
        EXPECT_EQ(theme.neutrals, TavrinTokens::neutrals(appearance));
    }
    // Comparing addresses, not values, shows that repeated calls return the same object. Tests
    // further down bind references to these themes on the strength of that.
    EXPECT_EQ(&TavrinTheme::dark(), &TavrinTheme::dark());
    EXPECT_FALSE(TavrinTheme::dark() == TavrinTheme::light());
}

TEST(TavrinTheme, VividEndIsTheDefaultEndOnlyForTheExactDefaultAccent) {
    EXPECT_EQ(themeWith(TavrinAppearance::light, TavrinTokens::mandarina).accentVividEnd,
              TavrinTokens::brasa);
    // Same red, green and blue as the default, but alpha 0.99 makes it a different accent. It
    // therefore misses the brasa shortcut and gets the end computed in brandColors, so the match
    // must include alpha and not only the hex digits.
    const auto translucent = themeWith(TavrinAppearance::dark, TavrinTokens::mandarina.withAlpha(0.99));
    EXPECT_EQ(translucent.accentVividEnd, translucent.brandColors.accentEnd);
    EXPECT_NE(translucent.accentVividEnd, TavrinTokens::brasa);
    const TavrinRGB end = TavrinRGB::fromHex(0x102030, 1);
    // With an explicit end colour neither brasa nor the computed end is used: 0x102030 must come
    // back untouched beside the cobalt accent.
    const TavrinTheme withEnd{TavrinAppearance::dark,
                              std::nullopt,
                              TavrinProgressStyle::gradient,
                              true,
                              TavrinNeonOptions::off(),
                              true,
                              false,
                              1.0,
                              kCobalt,
                              end};
    EXPECT_EQ(withEnd.accentVividEnd, end);
    EXPECT_EQ(withEnd.accentVivid, kCobalt);
}

TEST(TavrinTheme, IncreasedContrastTurnsNeonOffAndStrengthensLines) {
    // Increased contrast overrides the neon the caller asked for: {true, 0.9} goes in and {false,
    // 0.45} is stored. Lines move up to strongLine, which on dark is white at 0.14 instead of
    // 0.065 for the hairline, and tertiary text takes the secondary colour.
    const auto theme = themeWith(TavrinAppearance::dark, kCobalt, true, {true, 0.9});
    EXPECT_EQ(theme.neon, (TavrinNeonOptions{false, 0.45}));
    EXPECT_EQ(theme.hairline(), theme.neutrals.strongLine);
    EXPECT_EQ(theme.panelLine(), theme.neutrals.strongLine);
    EXPECT_EQ(theme.textTertiary(), theme.neutrals.textSecondary);

    // Control case with the flag off: neon is kept as given, and 1.7 shows that a value above 1 is
    // not clamped.
    const auto normal = themeWith(TavrinAppearance::dark, kCobalt, false, {true, 1.7});
    EXPECT_EQ(normal.neon, (TavrinNeonOptions{true, 1.7}));
    EXPECT_EQ(normal.hairline(), normal.neutrals.hairline);
    EXPECT_EQ(normal.textTertiary(), normal.neutrals.textTertiary);
}

TEST(TavrinTheme, WithAccentKeepsThePlayerColours) {
    const auto before = TavrinTheme::light();
    // The player colours are carried over and not derived again, so after this call they still
    // hold the old brand roles while role(brand) follows cobalt. Code that expects player and
    // brand to match cannot rely on it once withAccent has run.
    const auto after = before.withAccent(kCobalt, std::nullopt);
    EXPECT_EQ(after.player, before.player);
    EXPECT_EQ(after.brandColors, TavrinTokens::brand(TavrinAppearance::light, kCobalt, std::nullopt));
    EXPECT_EQ(after.role(TavrinAccentRole::brand), RoleColors::brandRoles(after.brandColors));
    EXPECT_NE(after.role(TavrinAccentRole::brand), after.role(TavrinAccentRole::artwork));
    EXPECT_EQ(after.accentVivid, kCobalt);
    EXPECT_EQ(after.accentVividEnd, after.brandColors.accentEnd);
    // The same accent again gives back an equal theme.
    EXPECT_EQ(after.withAccent(TavrinTokens::mandarina, std::nullopt), before);
}

TEST(TavrinTheme, ProgressColoursFollowStyleRoleAndMonoPlayer) {
    // Five role colours followed by the isMono flag. With isMono set, the artwork role must ignore
    // these greys and draw progress in the primary text colour at both ends, while the brand role
    // keeps its accent gradient.
    const RoleColors mono{{0.9, 0.9, 0.9, 1}, {0.6, 0.6, 0.6, 1}, {0.9, 0.9, 0.9, 1},
                          {0.9, 0.9, 0.9, 1}, {0, 0, 0, 1},       true};
    const auto monoTheme = themeWith(TavrinAppearance::dark, kCobalt, false, TavrinNeonOptions::off(), mono);
    const auto textTwice = std::pair{monoTheme.textPrimary(), monoTheme.textPrimary()};
    EXPECT_EQ(monoTheme.progressColors(TavrinAccentRole::artwork), textTwice);
    EXPECT_EQ(monoTheme.progressColors(TavrinAccentRole::brand),
              std::pair(monoTheme.brandColors.accent, monoTheme.brandColors.accentEnd));

    // Only the flag changes, so the different result for the artwork role, now primary to
    // secondary, can come from nothing but isMono.
    RoleColors colourful = mono;
    colourful.isMono = false;
    const auto artTheme =
        themeWith(TavrinAppearance::dark, kCobalt, false, TavrinNeonOptions::off(), colourful);
    EXPECT_EQ(artTheme.progressColors(TavrinAccentRole::artwork),
              std::pair(colourful.primary, colourful.secondary));

    // The style is changed on a finished copy, so progressColors has to read it at call time.
    // Plain wins over the role: even brand gives the text colour twice. The pair from monoTheme
    // serves here because both themes are dark and share their text colour.
    TavrinTheme plain = artTheme;
    plain.progressStyle = TavrinProgressStyle::plain;
    EXPECT_EQ(plain.progressColors(TavrinAccentRole::brand), textTwice);
}

TEST(TavrinTheme, AppearanceDependentAccessors) {
    const auto& liquid = TavrinTheme::liquid();
    // Liquid leaves the window panel fully transparent and reports the dark colour scheme, so it
    // counts as a dark look wherever only light and dark exist.
    EXPECT_EQ(liquid.windowPanel().alpha, 0);
    EXPECT_EQ(liquid.colorScheme(), TavrinColorScheme::dark);
    EXPECT_EQ(liquid.tintOpacity(), 0.12);
    const auto& light = TavrinTheme::light();
    EXPECT_TRUE(light.isLight());
    EXPECT_EQ(light.colorScheme(), TavrinColorScheme::light);
    EXPECT_EQ(light.windowPanel(), light.neutrals.window);
    EXPECT_EQ(light.scrim().alpha, 0.25);
    EXPECT_EQ(TavrinTheme::dark().scrim().alpha, 0.45);
    EXPECT_EQ(light.controlShadow().alpha, 0.15);
    EXPECT_EQ(TavrinTheme::dark().controlShadow().alpha, 0);
    EXPECT_EQ(TavrinTheme::dark().tintOpacity(), 0.15);
    // The accent keeps its channels and takes the soft alpha of the appearance, 0.16 on dark.
    const auto soft = TavrinTheme::dark().accentSoft();
    EXPECT_EQ(soft, TavrinTokens::mandarina.withAlpha(0.16));
}

} // namespace

namespace {

using tavrin::testing::isNearHex;

TEST(TavrinThemeDerived, WindowCardGroundIsOpaque) {
    EXPECT_EQ(TavrinTokens::windowCardGround(TavrinAppearance::dark), TavrinRGB::fromHex(0x1A1A1D, 1));
    EXPECT_EQ(TavrinTokens::windowCardGround(TavrinAppearance::light), TavrinRGB::fromHex(0xFFFFFF, 1));
    // Liquid's card and content colours are translucent, so the opaque ground is stacked: content
    // 0x0D0D12 at 0.22 over the window, then white at 0.07. For red, 0.22 * 13/255 + 0.78 *
    // 0.23451 = 0.194133, then 0.07 + 0.93 * 0.194133 = 0.250544.
    const auto liquid = TavrinTokens::windowCardGround(TavrinAppearance::liquid);
    EXPECT_NEAR(liquid.red, 0.250544, 1e-6);
    EXPECT_NEAR(liquid.blue, 0.265935, 1e-6);
    EXPECT_EQ(liquid.alpha, 1);
}

TEST(TavrinThemeDerived, MutedAccentAndLiveColoursFollowTheAccent) {
    // The dark result is opaque mixing, not a change of alpha: 55 percent accent over the dark
    // card ground 0x1A1A1D. For red that is 0.55 * 232/255 + 0.45 * 26/255, about 0.546275.
    const auto muted = TavrinTheme::dark().accentMuted();
    EXPECT_NEAR(muted.red, 0.546275, 1e-6);
    EXPECT_NEAR(muted.green, 0.328431, 1e-6);
    EXPECT_NEAR(muted.blue, 0.176275, 1e-6);
    EXPECT_TRUE(isNearHex(TavrinTheme::light().accentMuted(), 0xE8AC81));
    EXPECT_EQ(TavrinTheme::light().liveRing().alpha, 0.13);
    EXPECT_EQ(TavrinTheme::liquid().liveRing().alpha, 0.18);
    EXPECT_EQ(TavrinTheme::dark().liveGlow(), TavrinTokens::mandarina.withAlpha(0.32));
}

TEST(TavrinThemeDerived, TileLineTurnsStrongUnderIncreasedContrast) {
    // Differs from the built-in dark theme in the contrast flag, the seventh argument. The tile
    // line then leaves the tile table's white at 0.09 for the neutral strongLine at 0.14.
    const TavrinTheme contrast{TavrinAppearance::dark,
                               std::nullopt,
                               TavrinProgressStyle::gradient,
                               true,
                               TavrinNeonOptions::off(),
                               true,
                               true,
                               1.0,
                               TavrinTokens::mandarina,
                               std::nullopt};
    EXPECT_EQ(contrast.tileLine(), (TavrinRGB{1, 1, 1, 0.14}));
    EXPECT_EQ(TavrinTheme::dark().tileLine(), (TavrinRGB{1, 1, 1, 0.09}));
    EXPECT_EQ(TavrinTheme::light().tileHighlight().alpha, 0.9);
    EXPECT_EQ(TavrinTheme::light().hoverFill(), (TavrinRGB{0, 0, 0, 0.06}));
}

TEST(TavrinThemeDerived, InvertingDropsThePlayerAndNeonButKeepsTheAccent) {
    const auto& liquid = TavrinTheme::liquid();
    EXPECT_EQ(liquid.inverted().appearance, TavrinAppearance::light);
    // Inverting is not its own opposite for liquid: liquid goes to light, and light goes to dark.
    // The second step must equal the built-in dark theme in full, not just in appearance.
    EXPECT_EQ(liquid.inverted().inverted(), TavrinTheme::dark());

    const ArtworkColors cover{TavrinRGB::fromHex(0xC03020, 1), TavrinRGB::fromHex(0x2040A0, 1)};
    const auto player = RoleColors::player(cover, PlayerColorMode::artwork, TavrinAppearance::dark,
                                           TavrinRGB::fromHex(0x007AFF, 1));
    // Flags, neon, text scale and player are all set away from the values expected after
    // inverting, so each check below fails if inverted merely copies the field. The progress style
    // and the accent are the two settings that must survive.
    const TavrinTheme decorated{TavrinAppearance::dark,
                                player,
                                TavrinProgressStyle::plain,
                                false,
                                {true, 0.8},
                                false,
                                false,
                                1.1,
                                TavrinRGB::fromHex(0x007AFF, 1),
                                std::nullopt};
    const auto inverse = decorated.inverted();
    EXPECT_EQ(inverse.appearance, TavrinAppearance::light);
    EXPECT_EQ(inverse.player, inverse.role(TavrinAccentRole::brand));
    EXPECT_EQ(inverse.neon, TavrinNeonOptions::off());
    EXPECT_EQ(inverse.zodizTextScale, 1.0);
    EXPECT_EQ(inverse.progressStyle, TavrinProgressStyle::plain);
    EXPECT_TRUE(inverse.isTintEnabled);
    EXPECT_EQ(inverse.accentVivid, decorated.accentVivid);
}

} // namespace
