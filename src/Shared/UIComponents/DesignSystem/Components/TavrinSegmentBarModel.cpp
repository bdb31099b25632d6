#include "Shared/UIComponents/DesignSystem/Components/TavrinSegmentBarModel.h"

#include <algorithm>
#include <cmath>

namespace TavrinSegmentBarModel {

std::vector<double> fractions(const std::vector<double>& values) {
    std::vector<double> counted;
    counted.reserve(values.size());
    double total = 0;
    for (const double value : values) {
        // NaN and infinities count as 0: one infinite value would make the
        // total infinite and its own share inf/inf, a NaN width.
        const double amount = std::isfinite(value) && value > 0 ? value : 0;
        counted.push_back(amount);
        total += amount;
    }
    for (double& amount : counted) {
        amount = total > 0 ? amount / total : 0;
    }
    return counted;
}

TavrinRGB color(const TavrinTheme& theme, std::size_t index) {
    if (index == 0) {
        return theme.accent();
    }
    if (index == 1) {
        return theme.accentMuted();
    }
    const TavrinRGB base = theme.increaseContrast ? theme.textSecondary() : theme.textTertiary();
    const double fade = std::max(1 - 0.25 * static_cast<double>(index - 2), 0.35);
    return base.withAlpha(base.alpha * fade);
}

std::vector<Piece> pieces(const std::vector<double>& fractions, double width) {
    const auto shown = static_cast<std::size_t>(
        std::count_if(fractions.begin(), fractions.end(), [](double f) { return f > 0; }));
    const double gaps = shown > 1 ? static_cast<double>(shown - 1) * kGap : 0;
    const double room = std::max(width - gaps, 0.0);
    std::vector<Piece> result;
    result.reserve(shown);
    double x = 0;
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        if (!(fractions[i] > 0)) {
            continue;
        }
        if (!result.empty()) {
            x += kGap;
        }
        const double w = fractions[i] * room;
        result.push_back({i, x, w});
        x += w;
    }
    return result;
}

double opacity(const std::optional<std::string>& highlighted, const std::string& id) {
    return !highlighted || *highlighted == id ? 1.0 : kDimmedOpacity;
}

std::optional<std::string> highlightAfterLeave(const std::optional<std::string>& highlighted,
                                               const std::string& id) {
    if (highlighted == id) {
        return std::nullopt;
    }
    return highlighted;
}

double rowHeight(double labelLineHeight, double detailLineHeight) {
    return std::max({kDotSize, labelLineHeight, detailLineHeight}) + 2 * kRowInset;
}

RowGeometry rowGeometry(platform::Size size, double labelWidth, double detailWidth) {
    RowGeometry g;
    const double inner = std::max(size.height - 2 * kRowInset, 0.0);
    g.dot = {0, (size.height - kDotSize) / 2, kDotSize, kDotSize};
    const double detail = std::max(detailWidth, 0.0);
    g.detail = {size.width - detail, kRowInset, detail, inner};
    const double labelX = kDotSize + kRowItemSpacing;
    // The flexible space sits between label and detail with the row's
    // spacing on either side of it.
    const double room = g.detail.x - (2 * kRowItemSpacing + kMinimumSpace) - labelX;
    g.label = {labelX, kRowInset, std::clamp(labelWidth, 0.0, std::max(room, 0.0)), inner};
    return g;
}

double height(std::size_t rowCount, bool showsLegend, double rowHeight) {
    if (!showsLegend || rowCount == 0) {
        return kBarHeight;
    }
    const auto rows = static_cast<double>(rowCount);
    return kBarHeight + kLegendSpacing + rows * rowHeight + (rows - 1) * kRowSpacing;
}

TavrinRGB labelColor(const TavrinTheme& theme) {
    return theme.textSecondary();
}

TavrinRGB detailColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

} // namespace TavrinSegmentBarModel
