/*
 * Pins the design tokens to literal values, so that a changed colour or size has to be changed
 * here as well. Colour tables are written as rows of a name, a member pointer and one value per
 * appearance, and a shared template walks the rows for each appearance. The values in a row are
 * matched to appearances by position alone, so their order must stay that of the appearance list.
 * Palette, replacement accents and plain metrics are compared with tables of their own.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using TavrinTokens::Brand;
using TavrinTokens::Neutrals;
using TavrinTokens::Tile;

// A colour as the tables write it: 24 bits and an opacity.
struct Hex {
    std::uint32_t rgb;
    // Defaults to opaque, so a row can write rgb({0xE8833A}) and give a second number only where
    // the colour is translucent.
    double alpha = 1;
};

// The liquid look's opaque surface: its tint over white, channel by channel.
constexpr TavrinRGB kLiquidSurface{11.0 / 255 * 0.8 + 0.2, 11.0 / 255 * 0.8 + 0.2, 16.0 / 255 * 0.8 + 0.2, 1};

TavrinRGB rgb(const Hex& hex) {
    return TavrinRGB::fromHex(hex.rgb, hex.alpha);
}

::testing::AssertionResult same(const TavrinRGB& actual, const TavrinRGB& expected) {
    // Composited channels pick up rounding in the last bits, so exact equality would be too
    // strict. The limit of 1e-12 is far below one 8-bit step, about 0.0039, so a hex digit that is
    // off by one still fails. A NaN channel fails too, since its comparison is false.
    const auto close = [](double a, double b) { return std::abs(a - b) <= 1e-12; };
    if (close(actual.red, expected.red) && close(actual.green, expected.green) &&
        close(actual.blue, expected.blue) && close(actual.alpha, expected.alpha)) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours. Alpha is
    // written out separately because many tokens share the same hex digits and differ in opacity
    // alone.
    return ::testing::AssertionFailure() << actual.hexString() << " a " << actual.alpha << ", expected "
                                         << expected.hexString() << " a " << expected.alpha;
}

// This order is the column order of each per-appearance table below. Reordering it without the
// tables would compare dark values with another look; the raw value test checks it against
// allCases.
constexpr std::array kAppearances{TavrinAppearance::dark, TavrinAppearance::light, TavrinAppearance::liquid};

// One role of a per-appearance table: its name, where it sits, and its value
// on dark, light and liquid.
template <class Table> struct Role {
    const char* name;
    // A pointer to member lets one loop read any colour field of any table through t.*member. A
    // field of another type, such as a double, cannot be listed this way and needs its own check.
    TavrinRGB Table::*member;
    // Indexed with the same i as kAppearances: 0 is dark, 1 is light and 2 is liquid.
    std::array<TavrinRGB, 3> values;
};

// Every role listed once: a new field without a row fails here.
template <class Table, std::size_t N>
void expectEveryRole(const std::array<Role<Table>, N>& roles, Table (*table)(TavrinAppearance),
                     std::size_t sizeBesidesColors = 0) {
    // C++ offers no list of a struct's fields, so the size stands in for the count: 15 rows must
    // account for 15 colours' worth of bytes. Fields that are not colours go into
    // sizeBesidesColors. The check compares totals only, so each row has to name a different
    // member. It is an EXPECT, so the values are still compared when the size is off.
    EXPECT_EQ(sizeof(Table), N * sizeof(TavrinRGB) + sizeBesidesColors)
        << "the table has a field without a row here";
    for (std::size_t i = 0; i < kAppearances.size(); ++i) {
        const Table t = table(kAppearances[i]);
        for (const auto& role : roles) {
            // One row is reported per appearance, with its name, and the loop carries on, so a
            // single run shows all the differing tokens.
            EXPECT_TRUE(same(t.*role.member, role.values[i]))
                << role.name << " on " << rawValue(kAppearances[i]);
        }
    }
}

TEST(TavrinAppearance, RawValuesAreExactCaseNames) {
    EXPECT_EQ(TavrinAppearances::fromRaw("liquid"), TavrinAppearance::liquid);
    EXPECT_EQ(TavrinAppearances::fromRaw("light"), TavrinAppearance::light);
    // Matching is case-sensitive, and an unknown or empty name gives nullopt instead of a default,
    // which leaves the fallback to the caller.
    EXPECT_EQ(TavrinAppearances::fromRaw("Dark"), std::nullopt);
    EXPECT_EQ(TavrinAppearances::fromRaw(""), std::nullopt);
    for (const auto appearance : TavrinAppearances::allCases) {
        EXPECT_EQ(TavrinAppearances::fromRaw(rawValue(appearance)), appearance);
    }
    // The form of std::equal with four iterators compares lengths as well, so an appearance added
    // to allCases fails here until kAppearances and the tables gain a column.
    EXPECT_TRUE(std::equal(kAppearances.begin(), kAppearances.end(), TavrinAppearances::allCases.begin(),
                           TavrinAppearances::allCases.end()));
}

TEST(TavrinTokens, LiquidSurfaceIsItsTintOverWhite) {
    const auto liquid = TavrinTokens::neutrals(TavrinAppearance::liquid);
    EXPECT_EQ(liquid.surfaceZodiz, liquid.window);
    // The surface is checked twice: against the product's own compositing, and against the
    // constant worked out by hand. For red, 11/255 * 0.8 + 0.2 is about 0.2345. An error in
    // composited therefore cannot hide behind a surface built with it.
    EXPECT_TRUE(same(liquid.surfaceZodiz, TavrinTokens::liquidTint.composited({1, 1, 1, 1})));
    EXPECT_TRUE(same(liquid.surfaceZodiz, kLiquidSurface));
}

TEST(TavrinTokens, TheNamedColors) {
    EXPECT_TRUE(same(TavrinTokens::mandarina, rgb({0xE8833A})));
    EXPECT_TRUE(same(TavrinTokens::brasa, rgb({0xC2552A})));
    EXPECT_TRUE(same(TavrinTokens::miel, rgb({0xE3B866})));
    EXPECT_TRUE(same(TavrinTokens::liquidTint, rgb({0x0B0B10, 0.8})));
    EXPECT_TRUE(same(TavrinTokens::accentDarkInk, rgb({0x1A1308})));
}

TEST(TavrinTokens, EveryNeutralOfEveryAppearance) {
    using N = Neutrals;
    // The outer braces open the std::array and the inner ones the plain array inside it. The count
    // of 15 is part of the type, and a missing row would leave a null name and member pointer, so
    // change the count together with the rows.
    const std::array<Role<N>, 15> roles{{
        {"surfaceZodiz", &N::surfaceZodiz, {rgb({0x000000}), rgb({0xFFFFFF}), kLiquidSurface}},
        {"card", &N::card, {rgb({0x151517}), rgb({0xF3F3F5}), rgb({0xFFFFFF, 0.06})}},
        {"cardRaised", &N::cardRaised, {rgb({0x1C1C1F}), rgb({0xFFFFFF}), rgb({0xFFFFFF, 0.11})}},
        {"control", &N::control, {rgb({0xFFFFFF, 0.055}), rgb({0x000000, 0.045}), rgb({0xFFFFFF, 0.06})}},
        {"controlOn", &N::controlOn, {rgb({0xFFFFFF, 0.12}), rgb({0xFFFFFF}), rgb({0xFFFFFF, 0.13})}},
        {"window", &N::window, {rgb({0x0E0E10}), rgb({0xECECEF}), kLiquidSurface}},
        {"windowContent", &N::windowContent, {rgb({0x131315}), rgb({0xF7F7F9}), rgb({0x0D0D12, 0.22})}},
        {"windowCard", &N::windowCard, {rgb({0x1A1A1D}), rgb({0xFFFFFF}), rgb({0xFFFFFF, 0.07})}},
        {"hairline", &N::hairline, {rgb({0xFFFFFF, 0.065}), rgb({0x000000, 0.07}), rgb({0xFFFFFF, 0.11})}},
        {"strongLine", &N::strongLine, {rgb({0xFFFFFF, 0.14}), rgb({0x000000, 0.14}), rgb({0xFFFFFF, 0.20})}},
        {"panelLine", &N::panelLine, {rgb({0xFFFFFF, 0.07}), rgb({0x000000, 0.08}), rgb({0xFFFFFF, 0.16})}},
        {"track", &N::track, {rgb({0xFFFFFF, 0.15}), rgb({0x000000, 0.10}), rgb({0xFFFFFF, 0.15})}},
        {"textPrimary", &N::textPrimary, {rgb({0xF2F2F5}), rgb({0x1C1C1E}), rgb({0xF2F2F5})}},
        {"textSecondary", &N::textSecondary, {rgb({0xA4A4AB}), rgb({0x5E5E66}), rgb({0xCDCDD3})}},
        {"textTertiary", &N::textTertiary, {rgb({0x85858C}), rgb({0x6A6A72}), rgb({0xBCBCC2})}},
    }};
    expectEveryRole<N>(roles, &TavrinTokens::neutrals);
}

TEST(TavrinTokens, EveryBrandRoleOfEveryAppearance) {
    using B = Brand;
    // The table function is passed as a pointer taking just an appearance. Brand can also be
    // called with an accent and an end colour, and the pointer type selects the form that uses the
    // default accent. That is why accent is 0xE8833A in all three columns, while accentText varies
    // for each look.
    const std::array<Role<B>, 12> roles{{
        {"accent", &B::accent, {rgb({0xE8833A}), rgb({0xE8833A}), rgb({0xE8833A})}},
        {"accentText", &B::accentText, {rgb({0xE8833A}), rgb({0xB0530F}), rgb({0xF5AE78})}},
        {"accentEnd", &B::accentEnd, {rgb({0xC2552A}), rgb({0xC2552A}), rgb({0xC2552A})}},
        {"rest", &B::rest, {rgb({0xE3B866}), rgb({0xE3B866}), rgb({0xE3B866})}},
        {"restText", &B::restText, {rgb({0xE3B866}), rgb({0x8A6418}), rgb({0xECC77E})}},
        {"success", &B::success, {rgb({0x4FB37E}), rgb({0x4FB37E}), rgb({0x6CCB98})}},
        {"successText", &B::successText, {rgb({0x4FB37E}), rgb({0x2A7550}), rgb({0x6CCB98})}},
        {"warning", &B::warning, {rgb({0xE3B866}), rgb({0xE3B866}), rgb({0xE3B866})}},
        {"warningText", &B::warningText, {rgb({0xE3B866}), rgb({0x8A6418}), rgb({0xECC77E})}},
        {"danger", &B::danger, {rgb({0xEF6A62}), rgb({0xE5534B}), rgb({0xF58A83})}},
        {"dangerText", &B::dangerText, {rgb({0xEF6A62}), rgb({0xC0352D}), rgb({0xFAA9A4})}},
        {"onAccent", &B::onAccent, {rgb({0x1A1308}), rgb({0x1A1308}), rgb({0x1A1308})}},
    }};
    // accentSoftAlpha is the one field that is not a colour.
    expectEveryRole<B>(roles, &TavrinTokens::brand, sizeof(double));

    // Same column order as the colours: dark 0.16, light 0.13, liquid 0.18. The message prints the
    // index, not the name.
    const std::array<double, 3> softAlpha{0.16, 0.13, 0.18};
    for (std::size_t i = 0; i < kAppearances.size(); ++i) {
        EXPECT_EQ(TavrinTokens::brand(kAppearances[i]).accentSoftAlpha, softAlpha[i]) << i;
    }
}

TEST(TavrinTokens, EveryTileColorOfEveryAppearance) {
    using T = Tile;
    // On liquid the tile is white at falling opacity, 0.18 at the top and 0.04 at the bottom,
    // where the other two looks use opaque colours.
    const std::array<Role<T>, 4> roles{{
        {"top", &T::top, {rgb({0x2C2C32}), rgb({0xFFFFFF}), rgb({0xFFFFFF, 0.18})}},
        {"bottom", &T::bottom, {rgb({0x141417}), rgb({0xE9E9EE}), rgb({0xFFFFFF, 0.04})}},
        {"line", &T::line, {rgb({0xFFFFFF, 0.09}), rgb({0x000000, 0.10}), rgb({0xFFFFFF, 0.16})}},
        {"highlight", &T::highlight, {rgb({0xFFFFFF, 0.10}), rgb({0xFFFFFF, 0.90}), rgb({0xFFFFFF, 0.10})}},
    }};
    expectEveryRole<T>(roles, &TavrinTokens::tile);
    EXPECT_EQ(TavrinTokens::liveGlowAlpha, 0.32);
}

TEST(TavrinTokens, TheAccentPaletteInDisplayOrder) {
    // A vector of pairs and not a map, because the position of each entry is part of what is
    // checked.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"color.mandarina", "#E8833A"},      {"color.neonOrange", "#FFA000"},
        {"color.neonYellow", "#FFD600"},     {"color.neonGreen", "#1DB954"},
        {"color.emeraldGreen", "#00E676"},   {"color.neonTurquoise", "#00BFA5"},
        {"color.neonCyan", "#00F0FF"},       {"color.cobaltBlue", "#007AFF"},
        {"color.lavenderViolet", "#B39DFF"}, {"color.electricPurple", "#9D4EDD"},
        {"color.neonPink", "#FF007F"},       {"color.fireRed", "#FF3B30"},
    };
    const auto& palette = TavrinTokens::accentPalette();
    // ASSERT stops the test on a size mismatch. The loop indexes expected by the palette's size
    // and would read past its end if the palette were longer.
    ASSERT_EQ(palette.size(), expected.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i].key, expected[i].first) << i;
        EXPECT_EQ(palette[i].hex(), expected[i].second) << i;
        // The stored colour is compared as well as the string from hex(), so the two cannot drift
        // apart. The optional is dereferenced directly, which relies on the literals above being
        // well-formed hex strings.
        EXPECT_TRUE(same(palette[i].color, *TavrinRGB::fromHexString(expected[i].second))) << i;
    }
    // The default accent has to stay first in the palette.
    EXPECT_EQ(palette.front().color, TavrinTokens::mandarina);
}

TEST(TavrinTokens, RetiredAccentsAndTheirReplacements) {
    EXPECT_EQ(
        TavrinTokens::retunedAccents(),
        (std::map<std::string, std::string>{
            {"#FF6B00", "#FFA000"}, {"#00E5FF", "#00BFA5"}, {"#7B2CBF", "#B39DFF"}, {"#FF0055", "#FF3B30"}}));
    // Every replacement is itself a palette colour, so a migrated accent is selectable.
    const auto& palette = TavrinTokens::accentPalette();
    // The comparison is on strings, so a replacement must have the exact form hex() returns, with
    // the hash sign and capital letters. For example, #FF6B00 leads to #FFA000, which is the
    // color.neonOrange entry.
    for (const auto& [retired, replacement] : TavrinTokens::retunedAccents()) {
        const bool offered =
            std::any_of(palette.begin(), palette.end(), [&replacement = replacement](const auto& option) {
                return option.hex() == replacement;
            });
        EXPECT_TRUE(offered) << retired << " -> " << replacement;
    }
}

TEST(TavrinTokens, EveryMetric) {
    // Whole-number constants and doubles both end up as double here, and the values in the table
    // are small integers, so exact comparison is enough.
    struct Metric {
        const char* name;
        double value;
        double expected;
    };
    namespace R = TavrinTokens::Radius;
    namespace H = TavrinTokens::Height;
    namespace S = TavrinTokens::Space;
    namespace Z = TavrinTokens::Zodiz;
    // Constants in a namespace cannot be counted the way a struct's size can, so a new metric is
    // not noticed by itself and needs a row added by hand. Several names share a value, such as
    // the 14 of panelClosed and card, and each is still pinned separately so that one can change
    // without the other.
    const std::vector<Metric> metrics{
        {"Radius.panelOpen", R::panelOpen, 20},
        {"Radius.panelClosed", R::panelClosed, 14},
        {"Radius.card", R::card, 14},
        {"Radius.small", R::small, 12},
        {"Radius.button", R::button, 10},
        {"Radius.field", R::field, 9},
        {"Radius.tile", R::tile, 7},
        {"Radius.cover", R::cover, 12},
        {"Radius.coverSmall", R::coverSmall, 5},
        {"Radius.cardHub", R::cardHub, 16},
        {"Radius.moduleIcon", R::moduleIcon, 9},
        {"Height.primaryButton", H::primaryButton, 34},
        {"Height.primaryButtonWindow", H::primaryButtonWindow, 32},
        {"Height.secondaryButton", H::secondaryButton, 30},
        {"Height.secondaryButtonWindow", H::secondaryButtonWindow, 28},
        {"Height.iconButton", H::iconButton, 26},
        {"Height.iconButtonWindow", H::iconButtonWindow, 28},
        {"Height.segmented", H::segmented, 26},
        {"Height.segmentedWindow", H::segmentedWindow, 28},
        {"Height.field", H::field, 30},
        {"Height.row", H::row, 40},
        {"Height.progress", H::progress, 4},
        {"Height.moduleIcon", H::moduleIcon, 32},
        {"Height.moduleIconLarge", H::moduleIconLarge, 48},
        {"Height.sidebarRow", H::sidebarRow, 34},
        {"Height.suggestion", H::suggestion, 48},
        {"Height.segmentBar", H::segmentBar, 8},
        {"Height.zodizPreview", H::zodizPreview, 28},
        {"Space.xxs", S::xxs, 4},
        {"Space.xs", S::xs, 6},
        {"Space.s", S::s, 8},
        {"Space.m", S::m, 10},
        {"Space.l", S::l, 12},
        {"Space.xl", S::xl, 16},
        {"Space.card", S::card, 16},
        {"Space.hero", S::hero, 20},
        {"Zodiz.contentHeight", Z::contentHeight, 170},
        {"Zodiz.tabBarHeight", Z::tabBarHeight, 30},
        {"Zodiz.horizontalMargin", Z::horizontalMargin, 16},
        {"Zodiz.minContentWidth", Z::minContentWidth, 428},
        {"Zodiz.maxContentWidth", Z::maxContentWidth, 588},
        {"Zodiz.wingWidth", Z::wingWidth, 44},
        {"Zodiz.wingExtraWidth", Z::wingExtraWidth, 24},
    };
    for (const auto& m : metrics) {
        EXPECT_EQ(m.value, m.expected) << m.name;
    }
}

} // namespace
