// The accent tuning of the design tokens: turns any chosen accent into a brand
// table whose fill, ink and text stay legible on the appearance's grounds.
#include "Shared/UIComponents/DesignSystem/RoleColors.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace TavrinTokens {

namespace {

constexpr double kFillContrast = 3.0;
constexpr double kInkContrast = 4.5;
// Subtracted from the ink contrast in score, so that both minimums land on the same value: 4.5 -
// 1.5 = 3.0.
constexpr double kInkHandicap = 1.5;
constexpr double kSaturationCap = 0.78;
constexpr double kEndDarkening = 0.25;
constexpr TavrinRGB kWhite{1, 1, 1, 1};
constexpr TavrinRGB kBlack{0, 0, 0, 1};

// Exact equality: an accent even slightly off the default is tuned like any other.
bool isDefaultAccent(const TavrinRGB& accent) {
    return accent == mandarina;
}

// Rates a colour by its weakest point. With a lowest ground contrast of 3.2 and an ink contrast of
// 4.2, the score is min(3.2, 2.7) = 2.7, so the ink is what holds it back. Without grounds the
// infinity drops out and the ink alone decides.
double score(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds) {
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& ground : grounds) {
        lowest = std::min(lowest, color.contrast(ground));
    }
    return std::min(lowest, accentInk(color).contrast(color) - kInkHandicap);
}

bool meetsEveryGround(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds, double floor) {
    // Written as "not at least" so that a NaN contrast fails.
    return std::none_of(grounds.begin(), grounds.end(),
                        [&](const TavrinRGB& ground) { return !(color.contrast(ground) >= floor); });
}

// 0.20, 0.21, ... 0.85, nearest to `lightness` first; ties keep the lower one first.
std::array<double, 66> candidateLightnesses(double lightness) {
    std::array<double, 66> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Computed from the index rather than by repeated addition, so rounding errors don't build
        // up along the row.
        values[k] = 0.20 + static_cast<double>(k) * 0.01;
    }
    std::stable_sort(values.begin(), values.end(), [lightness](double a, double b) {
        return std::abs(a - lightness) < std::abs(b - lightness);
    });
    return values;
}

} // namespace

std::vector<TavrinRGB> accentGrounds(TavrinAppearance appearance) {
    const Neutrals n = neutrals(appearance);
    std::vector<TavrinRGB> grounds;
    grounds.reserve(6);
    for (const auto& role : {n.surfaceZodiz, n.card, n.cardRaised, n.window, n.windowContent, n.windowCard}) {
        // Flattened over the notch surface first, because contrast has to be measured against the
        // colour a translucent role ends up showing.
        grounds.push_back(role.composited(n.surfaceZodiz));
    }
    return grounds;
}

TavrinRGB accentInk(const TavrinRGB& fill) {
    // The ink with the higher contrast wins; a tie goes to the dark one.
    return fill.contrast(kWhite) > fill.contrast(accentDarkInk) ? kWhite : accentDarkInk;
}

bool meetsAccentContrast(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds) {
    if (!meetsEveryGround(color, grounds, kFillContrast)) {
        return false;
    }
    return accentInk(color).contrast(color) >= kInkContrast;
}

// Pulls a free choice into the range used for interface accents, before any contrast is measured.
// A lightness of 0.7 becomes 0.52 on light appearance and 0.64 on dark; the hue stays, and the
// result is opaque.
TavrinRGB interfaceAccent(const TavrinRGB& color, TavrinAppearance appearance) {
    const auto hsl = color.hsl();
    const bool light = appearance == TavrinAppearance::light;
    const double lightness = std::clamp(hsl.lightness, light ? 0.40 : 0.52, light ? 0.52 : 0.64);
    return TavrinRGB::fromHSL(hsl.hue, std::min(hsl.saturation, kSaturationCap), lightness, 1);
}

TunedAccent tunedAccent(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds) {
    // A colour that already passes is returned unchanged, not snapped to the 0.01 grid of
    // candidates.
    if (meetsAccentContrast(color, grounds)) {
        return {color, accentInk(color)};
    }
    const auto hsl = color.hsl();
    const auto lightnesses = candidateLightnesses(hsl.lightness);
    const auto candidateAt = [&](double lightness) {
        return TavrinRGB::fromHSL(hsl.hue, hsl.saturation, lightness, color.alpha);
    };
    // Nearest lightness first, so the first candidate to pass is also the smallest change. Hue,
    // saturation and alpha stay as given.
    for (const double lightness : lightnesses) {
        const TavrinRGB candidate = candidateAt(lightness);
        if (meetsAccentContrast(candidate, grounds)) {
            return {candidate, accentInk(candidate)};
        }
    }
    // No lightness meets both minimums, so the least bad one is taken. The strict comparison below
    // keeps the earlier candidate on equal scores, which is the one nearer to the original
    // lightness.
    TavrinRGB best = candidateAt(lightnesses.front());
    double bestScore = score(best, grounds);
    for (const double lightness : lightnesses) {
        const TavrinRGB candidate = candidateAt(lightness);
        const double candidateScore = score(candidate, grounds);
        if (candidateScore > bestScore) {
            best = candidate;
            bestScore = candidateScore;
        }
    }
    return {best, accentInk(best)};
}

// Starts from the appearance's own table and replaces only the accent roles. The fill has to be
// settled first: the grounds for the accent text and the derived end colour are both built from
// it.
Brand brand(TavrinAppearance appearance, const TavrinRGB& accent, const std::optional<TavrinRGB>& accentEnd) {
    const Brand base = brand(appearance);
    const std::vector<TavrinRGB> grounds = accentGrounds(appearance);
    const bool isDefault = isDefaultAccent(accent);

    TunedAccent tuned{base.accent, base.onAccent};
    // The default accent keeps the table's fill and ink as long as that fill passes the contrast
    // check; otherwise it goes through the same tuning as a custom one.
    if (!isDefault || !meetsAccentContrast(base.accent, grounds)) {
        tuned = tunedAccent(interfaceAccent(accent, appearance), grounds);
    }

    // Accent text also sits on the soft accent fill laid over each ground.
    std::vector<TavrinRGB> textGrounds = grounds;
    // Iterates over `grounds` while appending to the copy, so growth can't invalidate the loop.
    // Six grounds become twelve: each one plain and again under the soft fill.
    for (const auto& ground : grounds) {
        textGrounds.push_back(tuned.fill.withAlpha(base.accentSoftAlpha).composited(ground));
    }
    // The search starts from the accent as chosen, not from the tuned fill, since text needs 4.5
    // where the fill needs only 3.0.
    const TavrinRGB accentText = isDefault && meetsEveryGround(base.accentText, textGrounds, kInkContrast)
                                     ? base.accentText
                                     : RoleColors::legibleText(accent, textGrounds, appearance);

    // An explicit end colour wins and is only brought into the accent range, without a contrast
    // search. Otherwise a custom accent gets a darker shade of its tuned fill, and the default
    // keeps the table's end.
    TavrinRGB end = base.accentEnd;
    if (accentEnd) {
        end = interfaceAccent(*accentEnd, appearance);
    } else if (!isDefault) {
        end = tuned.fill.mixed(kBlack, kEndDarkening);
    }

    // Fields not assigned below, such as accentSoftAlpha, carry over from the table.
    Brand result = base;
    result.accent = tuned.fill;
    result.accentText = accentText;
    result.accentEnd = end;
    result.onAccent = tuned.ink;
    return result;
}

} // namespace TavrinTokens
