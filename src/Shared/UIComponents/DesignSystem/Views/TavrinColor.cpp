/*
 * Translates theme colours into Qt's types: toQColor converts one colour, and paletteFor uses it
 * to fill a whole palette for stock widgets.
 */
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <algorithm>
#include <cmath>

namespace {

float channel(double value) {
    // Tested first because std::clamp would let a NaN through. An infinity therefore also gives 0,
    // not 1, while a finite 1.2 is clamped to 1.
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

} // namespace

QColor toQColor(const TavrinRGB& color) {
    return QColor::fromRgbF(channel(color.red), channel(color.green), channel(color.blue),
                            channel(color.alpha));
}

QPalette paletteFor(const TavrinTheme& theme) {
    // Stock widgets cannot show translucent grounds over nothing, so every
    // ground is laid over the opaque window colour first.
    const TavrinRGB window = theme.neutrals.window.composited(theme.neutrals.surfaceZodiz);
    // With the liquid table, controlOn is white at 0.13 over a red of about 60, which gives an
    // opaque value of about 85.
    const auto opaque = [&window](const TavrinRGB& c) { return toQColor(c.composited(window)); };

    QPalette palette;
    // The three groups differ only in the text colour chosen below; grounds, accent and lines are
    // the same in each.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, toQColor(window));
        palette.setColor(group, QPalette::Base, opaque(theme.neutrals.windowContent));
        // Already opaque, so it is not laid over the window again.
        palette.setColor(group, QPalette::AlternateBase,
                         toQColor(TavrinTokens::windowCardGround(theme.appearance)));
        palette.setColor(group, QPalette::Button, opaque(theme.neutrals.controlOn));
        palette.setColor(group, QPalette::ToolTipBase, opaque(theme.neutrals.cardRaised));
        palette.setColor(group, QPalette::Highlight, toQColor(theme.accent()));
        palette.setColor(group, QPalette::HighlightedText, toQColor(theme.onAccent()));
        palette.setColor(group, QPalette::Link, toQColor(theme.accentText()));
        palette.setColor(group, QPalette::LinkVisited, toQColor(theme.accentText()));
        palette.setColor(group, QPalette::PlaceholderText, toQColor(theme.textTertiary()));
        // Disabled text takes the tertiary colour, the same one placeholders use in every group.
        const QColor text =
            toQColor(group == QPalette::Disabled ? theme.textTertiary() : theme.textPrimary());
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                QPalette::ToolTipText, QPalette::BrightText}) {
            palette.setColor(group, role, text);
        }
        // Lines are flattened over the window colour too, so they do not adapt to a card or
        // control beneath them.
        palette.setColor(group, QPalette::Mid, opaque(theme.neutrals.strongLine));
        palette.setColor(group, QPalette::Midlight, opaque(theme.neutrals.hairline));
    }
    return palette;
}
