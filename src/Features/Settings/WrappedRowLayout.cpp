#include "Features/Settings/WrappedRowLayout.h"

#include <algorithm>
#include <cmath>

namespace WrappedRowLayout {

namespace {

double clean(double value) {
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

// Where each line starts when lines are filled in turn up to `limit`.
std::vector<std::size_t> lineStarts(const std::vector<double>& widths, double spacing, double limit) {
    std::vector<std::size_t> starts;
    double line = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (starts.empty() || line + spacing + widths[i] > limit) {
            starts.push_back(i);
            line = widths[i];
        } else {
            line += spacing + widths[i];
        }
    }
    return starts;
}

} // namespace

double singleLineWidth(const std::vector<platform::Size>& pieces, double spacing) {
    double width = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        width += clean(pieces[i].width) + (i > 0 ? clean(spacing) : 0);
    }
    return width;
}

Frames frames(double width, const std::vector<platform::Size>& pieces, double spacing, double lineSpacing) {
    Frames result;
    if (pieces.empty()) {
        return result;
    }
    width = clean(width);
    spacing = clean(spacing);
    lineSpacing = clean(lineSpacing);
    std::vector<double> widths;
    for (const platform::Size& piece : pieces) {
        widths.push_back(std::min(clean(piece.width), width));
    }

    // Filling each line in turn gives the fewest lines. The evenest lines of
    // that number are those of the narrowest limit that still needs no more
    // of them, and that limit is the width of some run of pieces.
    const std::size_t fewest = lineStarts(widths, spacing, width).size();
    double limit = width;
    for (std::size_t first = 0; first < widths.size(); ++first) {
        double run = 0;
        for (std::size_t last = first; last < widths.size(); ++last) {
            run += widths[last] + (last > first ? spacing : 0);
            if (run < limit && lineStarts(widths, spacing, run).size() <= fewest) {
                limit = run;
            }
        }
    }
    std::vector<std::size_t> starts = lineStarts(widths, spacing, limit);
    starts.push_back(widths.size());

    result.pieces.resize(pieces.size());
    result.lineCount = starts.size() - 1;
    double top = 0;
    for (std::size_t line = 0; line + 1 < starts.size(); ++line) {
        double height = 0;
        for (std::size_t i = starts[line]; i < starts[line + 1]; ++i) {
            height = std::max(height, clean(pieces[i].height));
        }
        double x = 0;
        for (std::size_t i = starts[line]; i < starts[line + 1]; ++i) {
            const double h = clean(pieces[i].height);
            result.pieces[i] = {x, top + (height - h) / 2, widths[i], h};
            x += widths[i] + spacing;
        }
        result.size.width = std::max(result.size.width, x - spacing);
        top += height + lineSpacing;
    }
    result.size.height = top - lineSpacing;
    return result;
}

} // namespace WrappedRowLayout
