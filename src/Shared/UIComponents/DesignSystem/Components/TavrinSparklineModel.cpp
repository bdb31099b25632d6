#include "Shared/UIComponents/DesignSystem/Components/TavrinSparklineModel.h"

#include <algorithm>
#include <cmath>

namespace TavrinSparklineModel {

std::vector<platform::Point> points(const std::vector<double>& values, double maxValue, platform::Size size) {
    // Written so that a NaN maximum fails the test too.
    if (values.empty() || !(maxValue > 0)) {
        return {};
    }
    const double count = static_cast<double>(values.size());
    const double step = size.width / std::max(count - 1, 1.0);
    const double band = std::max(size.height - 2 * kInset, 0.0);
    const double bottom = size.height - kInset;
    std::vector<platform::Point> result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A NaN entry, or an infinite one against an infinite maximum, has
        // no ratio; it lies on the bottom rather than poisoning the path.
        const double raw = values[i] / maxValue;
        const double ratio = std::isnan(raw) ? 0.0 : std::clamp(raw, 0.0, 1.0);
        result.push_back({step * static_cast<double>(i), bottom - band * ratio});
    }
    return result;
}

std::vector<platform::Point> area(const std::vector<platform::Point>& points, double height) {
    if (points.empty()) {
        return {};
    }
    std::vector<platform::Point> outline;
    outline.reserve(points.size() + 2);
    outline.push_back({points.front().x, height});
    outline.insert(outline.end(), points.begin(), points.end());
    outline.push_back({points.back().x, height});
    return outline;
}

TavrinRGB lineColor(const TavrinTheme& theme) {
    return theme.textSecondary();
}

TavrinRGB fillColor(const TavrinTheme& theme) {
    return theme.sparkFill();
}

} // namespace TavrinSparklineModel
