/*
 * Maps one HUD event and the current theme to a finished face for the row. The level is filled in
 * before the branch because both paths return it; volume returns early, and every other event type
 * gets the brightness look.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizSystemHUDRules.h"

#include "Features/ZodizOverlay/ViewModels/ZodizBottomHUDBarRules.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

namespace {

constexpr double kBrightnessCircleOpacity = 0.18;

} // namespace

ZodizSystemHUDRules::Face ZodizSystemHUDRules::face(const SystemHUDEvent& event, const TavrinTheme& theme) {
    Face face;
    // The one check every HUD view shares.
    face.level = ZodizBottomHUDBarRules::level(event);
    if (event.type == HUDType::volume) {
        face.symbol = event.isMuted ? "speaker.slash.fill" : "speaker.wave.2.fill";
        // Muting changes the symbol and dims it; the circle and the bar keep their colours.
        face.symbolColor = event.isMuted ? theme.neutrals.textSecondary : theme.neutrals.textPrimary;
        face.circleColor = theme.neutrals.control;
        face.barColor = theme.neutrals.textPrimary;
        face.accessibilityKey = "music.volume";
        face.togglesMute = true;
        return face;
    }
    const TavrinRGB rest = theme.brandColors.rest;
    face.symbol = "sun.max.fill";
    face.symbolColor = rest;
    // Scales the colour's own alpha instead of replacing it: an alpha of 0.5 becomes 0.09.
    face.circleColor = rest.withAlpha(rest.alpha * kBrightnessCircleOpacity);
    face.barColor = rest;
    face.accessibilityKey = "hud.brightness";
    return face;
}
