/*
 * Supplies the fixed colour tables, chosen by a switch on the appearance, and the list of accents
 * on offer. Many entries are translucent layers, so a caller that needs an opaque colour has to
 * lay them over a ground first, as windowCardGround does with three entries of the neutral table.
 * The brand table here is the one for the mandarina accent. Tables are returned by value and hold
 * no shared state; the accent list is a single shared object.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include "Shared/Models/RetunedAccents.h"

namespace TavrinTokens {

namespace {

// Entries written without a second argument are opaque.
constexpr TavrinRGB hex(std::uint32_t value, double alpha = 1) {
    return TavrinRGB::fromHex(value, alpha);
}

// The liquid look's opaque surface: its tint laid over white.
TavrinRGB liquidSurface() {
    // Red and green come to 0.8 × 11 + 0.2 × 255, about 60, and blue to about 64, so the surface
    // is a dark grey even though it lies on white.
    return liquidTint.composited({1, 1, 1, 1});
}

} // namespace

Neutrals neutrals(TavrinAppearance appearance) {
    switch (appearance) {
    case TavrinAppearance::light:
        // Designated initialisers must follow the declaration order of the struct. A field left
        // out would compile and silently take its default, so a new neutral has to be added to all
        // three tables.
        return {
            .surfaceZodiz = hex(0xFFFFFF),
            .card = hex(0xF3F3F5),
            .cardRaised = hex(0xFFFFFF),
            .control = hex(0x000000, 0.045),
            .controlOn = hex(0xFFFFFF),
            .window = hex(0xECECEF),
            .windowContent = hex(0xF7F7F9),
            .windowCard = hex(0xFFFFFF),
            .hairline = hex(0x000000, 0.07),
            .strongLine = hex(0x000000, 0.14),
            .panelLine = hex(0x000000, 0.08),
            .track = hex(0x000000, 0.10),
            .textPrimary = hex(0x1C1C1E),
            .textSecondary = hex(0x5E5E66),
            .textTertiary = hex(0x6A6A72),
        };
    case TavrinAppearance::liquid:
        // The surface and the window share one opaque ground here; cards, controls and lines are
        // thin white layers meant to lie over it, while windowContent is a dark veil.
        return {
            .surfaceZodiz = liquidSurface(),
            .card = hex(0xFFFFFF, 0.06),
            .cardRaised = hex(0xFFFFFF, 0.11),
            .control = hex(0xFFFFFF, 0.06),
            .controlOn = hex(0xFFFFFF, 0.13),
            .window = liquidSurface(),
            .windowContent = hex(0x0D0D12, 0.22),
            .windowCard = hex(0xFFFFFF, 0.07),
            .hairline = hex(0xFFFFFF, 0.11),
            .strongLine = hex(0xFFFFFF, 0.20),
            .panelLine = hex(0xFFFFFF, 0.16),
            .track = hex(0xFFFFFF, 0.15),
            .textPrimary = hex(0xF2F2F5),
            .textSecondary = hex(0xCDCDD3),
            .textTertiary = hex(0xBCBCC2),
        };
    // Dark is handled after the switch, which also makes it the fallback for a value outside the
    // enumerators.
    case TavrinAppearance::dark:
        break;
    }
    return {
        .surfaceZodiz = hex(0x000000),
        .card = hex(0x151517),
        .cardRaised = hex(0x1C1C1F),
        .control = hex(0xFFFFFF, 0.055),
        .controlOn = hex(0xFFFFFF, 0.12),
        .window = hex(0x0E0E10),
        .windowContent = hex(0x131315),
        .windowCard = hex(0x1A1A1D),
        .hairline = hex(0xFFFFFF, 0.065),
        .strongLine = hex(0xFFFFFF, 0.14),
        .panelLine = hex(0xFFFFFF, 0.07),
        .track = hex(0xFFFFFF, 0.15),
        .textPrimary = hex(0xF2F2F5),
        .textSecondary = hex(0xA4A4AB),
        .textTertiary = hex(0x85858C),
    };
}

Brand brand(TavrinAppearance appearance) {
    switch (appearance) {
    case TavrinAppearance::light:
        // On light grounds each text colour is darker than the fill it belongs to, for instance
        // 0xB0530F beside the mandarina accent.
        return {
            .accent = mandarina,
            .accentText = hex(0xB0530F),
            .accentSoftAlpha = 0.13,
            .accentEnd = brasa,
            .rest = miel,
            .restText = hex(0x8A6418),
            .success = hex(0x4FB37E),
            .successText = hex(0x2A7550),
            .warning = hex(0xE3B866),
            .warningText = hex(0x8A6418),
            .danger = hex(0xE5534B),
            .dangerText = hex(0xC0352D),
            .onAccent = accentDarkInk,
        };
    case TavrinAppearance::liquid:
        // Here the text colours are lighter than their fills, except success, which uses one
        // colour for both.
        return {
            .accent = mandarina,
            .accentText = hex(0xF5AE78),
            .accentSoftAlpha = 0.18,
            .accentEnd = brasa,
            .rest = miel,
            .restText = hex(0xECC77E),
            .success = hex(0x6CCB98),
            .successText = hex(0x6CCB98),
            .warning = hex(0xE3B866),
            .warningText = hex(0xECC77E),
            .danger = hex(0xF58A83),
            .dangerText = hex(0xFAA9A4),
            .onAccent = accentDarkInk,
        };
    case TavrinAppearance::dark:
        break;
    }
    // In the dark look each text role simply repeats its fill.
    return {
        .accent = mandarina,
        .accentText = mandarina,
        .accentSoftAlpha = 0.16,
        .accentEnd = brasa,
        .rest = miel,
        .restText = miel,
        .success = hex(0x4FB37E),
        .successText = hex(0x4FB37E),
        .warning = hex(0xE3B866),
        .warningText = hex(0xE3B866),
        .danger = hex(0xEF6A62),
        .dangerText = hex(0xEF6A62),
        .onAccent = accentDarkInk,
    };
}

Tile tile(TavrinAppearance appearance) {
    switch (appearance) {
    case TavrinAppearance::light:
        // The order is top, bottom, line, highlight. All four have the same type, so swapping the
        // last two would compile and exchange the border with the sheen.
        return {hex(0xFFFFFF), hex(0xE9E9EE), hex(0x000000, 0.10), hex(0xFFFFFF, 0.90)};
    case TavrinAppearance::liquid:
        return {hex(0xFFFFFF, 0.18), hex(0xFFFFFF, 0.04), hex(0xFFFFFF, 0.16), hex(0xFFFFFF, 0.10)};
    case TavrinAppearance::dark:
        break;
    }
    return {hex(0x2C2C32), hex(0x141417), hex(0xFFFFFF, 0.09), hex(0xFFFFFF, 0.10)};
}

TavrinRGB windowCardGround(TavrinAppearance appearance) {
    const Neutrals n = neutrals(appearance);
    // Works from the bottom up, since each layer needs an opaque result beneath it. In liquid, the
    // window's red of about 60 drops to about 50 under the content veil and rises to about 64
    // under the card. In light and dark the card is opaque and hides both layers below.
    return n.windowCard.composited(n.windowContent.composited(n.window));
}

const std::vector<AccentOption>& accentPalette() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The order of the entries is the order of display.
    static const std::vector<AccentOption> palette{
        {"color.mandarina", mandarina},          {"color.neonOrange", hex(0xFFA000)},
        {"color.neonYellow", hex(0xFFD600)},     {"color.neonGreen", hex(0x1DB954)},
        {"color.emeraldGreen", hex(0x00E676)},   {"color.neonTurquoise", hex(0x00BFA5)},
        {"color.neonCyan", hex(0x00F0FF)},       {"color.cobaltBlue", hex(0x007AFF)},
        {"color.lavenderViolet", hex(0xB39DFF)}, {"color.electricPurple", hex(0x9D4EDD)},
        {"color.neonPink", hex(0xFF007F)},       {"color.fireRed", hex(0xFF3B30)},
    };
    return palette;
}

const std::map<std::string, std::string>& retunedAccents() {
    return RetunedAccents::table();
}

} // namespace TavrinTokens
