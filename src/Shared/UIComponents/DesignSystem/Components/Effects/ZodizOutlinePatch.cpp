#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizOutlinePatch.h"

#include <algorithm>
#include <cmath>

namespace ZodizOutlinePatch {

void blurAlpha(std::vector<int>& alpha, int width, int height, int radius) {
    const int w = width;
    const int h = height;
    if (radius <= 0 || w <= 0 || h <= 0 ||
        alpha.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        return;
    }
    std::vector<int> tmp(alpha.size());
    const auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            const auto index = [&](int i) {
                return static_cast<std::size_t>(horizontal ? o * w + i : i * w + o);
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += alpha[index(std::clamp(i, 0, inner - 1))];
            }
            for (int i = 0; i < inner; ++i) {
                tmp[index(i)] = sum / (2 * radius + 1);
                sum += alpha[index(std::min(i + radius + 1, inner - 1))];
                sum -= alpha[index(std::max(i - radius, 0))];
            }
        }
        alpha.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

int blurReach(int blurRadius) {
    return 3 * std::max(blurRadius, 0);
}

// A pixel touching a curve or an antialiased edge, or within one pixel of
// one, is not counted as straight; the uniform middle begins the spread
// further in.
Ends horizontalEnds(double cornerRadius, int spread) {
    spread = std::max(spread, 0);
    const int corner = static_cast<int>(std::ceil(std::max(cornerRadius, 0.0)));
    const int end = corner + 1 + spread;
    return {end, end, spread + 1, spread + 1};
}

Ends verticalEnds(double cornerRadius, double offsetY, int spread) {
    spread = std::max(spread, 0);
    const double radius = std::max(cornerRadius, 0.0);
    const int top = std::max(static_cast<int>(std::ceil(offsetY)) + 1, 1);
    // The straight sides end where the corners begin, `radius` above the
    // shape's bottom, which lies `offsetY` below the outline's.
    const int bottom = 1 - static_cast<int>(std::floor(offsetY - radius));
    // The shape is moved `offsetY` down from the outline, and its picture with it.
    return {top + spread, std::max(bottom + spread, 0),
            spread + 1 + std::max(0, -static_cast<int>(std::floor(offsetY))),
            spread + 1 + std::max(0, static_cast<int>(std::ceil(offsetY)))};
}

namespace {

// Room out of the picture's reach looks like no edge at all, so it is
// drawn at that reach. While in motion any room is, so that each frame's
// room needs no drawing of its own; only an outline against the image's
// edge keeps that edge.
int prototypeRoom(int room, int keep, bool inMotion) {
    if (inMotion) {
        return room <= 0 ? 0 : keep;
    }
    return std::clamp(room, 0, keep);
}

// Target pixels [from, to) from prototype pixels shifted by `offset`, cut to
// both images.
void addCopy(std::vector<Run>& runs, int from, int to, int offset, int targetEnd, int sourceEnd) {
    from = std::max({from, 0, -offset});
    to = std::min({to, targetEnd, sourceEnd - offset});
    if (to > from) {
        runs.push_back({from, to - from, from + offset, to - from});
    }
}

} // namespace

Axis layout(const Span& target, const Ends& ends, bool inMotion) {
    const int uniform = ends.lead + ends.trail + 1;
    Axis axis;
    axis.prototype.lead = prototypeRoom(target.lead, ends.leadRoom, inMotion);
    axis.prototype.trail = prototypeRoom(target.trail, ends.trailRoom, inMotion);
    const bool stretches = target.length >= uniform;
    axis.prototype.length = stretches || inMotion ? uniform : std::max(target.length, 0);

    const int targetEnd = target.imageLength();
    const int sourceEnd = axis.prototype.imageLength();
    // The outline's start and its end line up with the prototype's.
    const int fromStart = axis.prototype.lead - target.lead;
    const int fromEnd = (axis.prototype.lead + axis.prototype.length) - (target.lead + target.length);
    auto& runs = axis.runs;
    if (axis.prototype.length == target.length) {
        addCopy(runs, 0, targetEnd, fromStart, targetEnd, sourceEnd);
    } else if (stretches) {
        const int middle = target.lead + ends.lead;
        addCopy(runs, 0, middle, fromStart, targetEnd, sourceEnd);
        runs.push_back({middle, target.length - ends.lead - ends.trail, axis.prototype.lead + ends.lead, 1});
        addCopy(runs, target.lead + target.length - ends.trail, targetEnd, fromEnd, targetEnd, sourceEnd);
    } else {
        // Too short for the middle, in motion: the two ends meet where they
        // share the outline's length in the prototype's proportion.
        const int total = ends.lead + ends.trail;
        const int split = target.lead + (total > 0 ? target.length * ends.lead / total : 0);
        addCopy(runs, 0, split, fromStart, targetEnd, sourceEnd);
        addCopy(runs, split, targetEnd, fromEnd, targetEnd, sourceEnd);
    }
    return axis;
}

} // namespace ZodizOutlinePatch
