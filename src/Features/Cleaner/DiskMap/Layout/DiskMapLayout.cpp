#include "Features/Cleaner/DiskMap/Layout/DiskMapLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DiskMapLayout {

namespace {

// Strips thinner than this hold nothing a user could see or point at.
constexpr double kSliver = 0.5;

// The worst aspect ratio of a strip of `row[first, last)` for a shorter side
// whose square is `s2`; infinite when any area in it is empty, so an empty
// area never joins a strip of real ones.
double worst(const std::vector<double>& areas, std::size_t first, std::size_t last, double s2) {
    double sum = 0;
    double largest = -std::numeric_limits<double>::infinity();
    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t i = first; i < last; ++i) {
        sum += areas[i];
        largest = std::max(largest, areas[i]);
        smallest = std::min(smallest, areas[i]);
    }
    if (sum <= 0 || s2 <= 0 || smallest <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max((s2 * largest) / (sum * sum), (sum * sum) / (s2 * smallest));
}

} // namespace

std::vector<platform::Rect> blocks(const std::vector<double>& weights, const platform::Rect& rect) {
    std::vector<double> cleaned;
    cleaned.reserve(weights.size());
    double total = 0;
    for (const double weight : weights) {
        cleaned.push_back(std::isfinite(weight) && weight >= 0 ? weight : 0.0);
        total += cleaned.back();
    }
    // A NaN size fails these comparisons too, and so lays nothing.
    if (!(total > 0) || !(rect.width > 0) || !(rect.height > 0)) {
        return std::vector<platform::Rect>(weights.size());
    }
    const double factor = (rect.width * rect.height) / total;
    std::vector<double> areas;
    areas.reserve(cleaned.size());
    for (const double weight : cleaned) {
        areas.push_back(factor * weight);
    }

    std::vector<platform::Rect> result;
    result.reserve(areas.size());
    platform::Rect free = rect;
    std::size_t next = 0;
    while (next < areas.size()) {
        if (free.width <= kSliver || free.height <= kSliver) {
            // Rounding has used the space up: what is left gets no room, but
            // still its place in the answer.
            result.resize(areas.size(), platform::Rect{free.x, free.y, 0, 0});
            break;
        }
        const double side = std::min(free.width, free.height);
        const double s2 = side * side;
        std::size_t end = next + 1;
        while (end < areas.size() && worst(areas, next, end + 1, s2) <= worst(areas, next, end, s2)) {
            ++end;
        }
        auto [strip, left] = lay(std::vector<double>(areas.begin() + static_cast<std::ptrdiff_t>(next),
                                                     areas.begin() + static_cast<std::ptrdiff_t>(end)),
                                 free);
        result.insert(result.end(), strip.begin(), strip.end());
        free = left;
        next = end;
    }
    return result;
}

std::pair<std::vector<platform::Rect>, platform::Rect> lay(const std::vector<double>& row,
                                                           const platform::Rect& rect) {
    double sum = 0;
    for (const double area : row) {
        sum += area;
    }
    std::vector<platform::Rect> strip;
    strip.reserve(row.size());
    if (rect.width >= rect.height) {
        const double thickness = sum / rect.height;
        double y = rect.y;
        for (const double area : row) {
            const double length = area / thickness;
            strip.push_back({rect.x, y, thickness, length});
            y += length;
        }
        return {std::move(strip), {rect.x + thickness, rect.y, rect.width - thickness, rect.height}};
    }
    const double thickness = sum / rect.width;
    double x = rect.x;
    for (const double area : row) {
        const double length = area / thickness;
        strip.push_back({x, rect.y, length, thickness});
        x += length;
    }
    return {std::move(strip), {rect.x, rect.y + thickness, rect.width, rect.height - thickness}};
}

std::optional<platform::Rect> drawable(const platform::Rect& rect, double margin, double minimum) {
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
        return std::nullopt;
    }
    const double need = minimum + (margin + margin);
    if (rect.width < need || rect.height < need) {
        return std::nullopt;
    }
    return platform::Rect{rect.x + margin, rect.y + margin, rect.width - 2 * margin,
                          rect.height - 2 * margin};
}

} // namespace DiskMapLayout
