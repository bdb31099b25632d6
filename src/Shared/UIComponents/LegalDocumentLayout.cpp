/*
 * Turns a legal document's blocks into styled, spaced text and does the geometry of the reader's
 * scroll bar. Loading feeds the parsed blocks to the layout step, while the two thumb functions
 * convert between scroll value and thumb position in opposite directions.
 */
#include "Shared/UIComponents/LegalDocumentLayout.h"

#include <algorithm>
#include <cmath>

namespace LegalDocumentLayout {

TavrinTextStyle paragraphStyle(LegalDocument document) {
    if (document == LegalDocument::thirdPartyNotices) {
        return {10.5, TavrinFontWeight::regular, TavrinFontDesign::monospaced, false};
    }
    return TavrinTextStyle::callout;
}

std::vector<StyledBlock> layout(LegalDocument document, const std::vector<LegalDocuments::Block>& blocks) {
    std::vector<StyledBlock> out;
    out.reserve(blocks.size());
    for (const auto& block : blocks) {
        // The first block gets no gap, so a heading there has 6 points above it and a later one 8
        // + 6 = 14.
        const double gap = out.empty() ? 0 : kBlockSpacing;
        if (block.kind == LegalDocuments::Block::Kind::heading) {
            out.push_back({block.text, TavrinTextStyle::bodyStrong, Ink::primary, gap + kHeadingExtra});
        } else {
            out.push_back({block.text, paragraphStyle(document), Ink::secondary, gap});
        }
    }
    return out;
}

std::vector<StyledBlock> load(LegalDocument document, std::string_view language,
                              const platform::Bundle& bundle) {
    const auto text = LegalDocuments::text(document, language, bundle);
    return layout(document, LegalDocuments::blocks(text ? *text : std::string()));
}

platform::Rect scrollBarFrame(platform::Size panel) {
    const double width = std::max(0.0, panel.width);
    const double height = std::max(0.0, panel.height);
    const double x = std::max(0.0, width - kScrollBarEdgeGap - kScrollBarWidth);
    return {x, kCornerRadius, std::min(kScrollBarWidth, width - x),
            std::max(0.0, height - 2 * kCornerRadius)};
}

// For a track of 200, a range of 0 to 300, a page of 100 and a value of 150, the length is 200 *
// 100 / 400 = 50 and the offset (200 - 50) * 0.5 = 75.
ThumbSpan thumbSpan(double track, int minimum, int maximum, int page, int value) {
    if (!(track > 0)) {
        return {};
    }
    if (maximum <= minimum) {
        return {0, track};
    }
    // Widened before subtracting, since the difference of two ints may not fit in an int.
    const double range = static_cast<double>(maximum) - minimum;
    const double shown = std::max(0, page);
    // The lower bound is capped at the track because std::clamp needs its bounds in order; a track
    // of 10 gets a thumb of 10.
    const double length =
        std::clamp(track * shown / (range + shown), std::min(kScrollThumbMinLength, track), track);
    const double along = (static_cast<double>(std::clamp(value, minimum, maximum)) - minimum) / range;
    return {(track - length) * along, length};
}

// With a track of 200, a thumb of 50 and a range of 0 to 300, offset 75 is half the travel and
// gives 150.
int valueAtThumbOffset(double track, double thumbLength, int minimum, int maximum, double offset) {
    const double travel = track - thumbLength;
    if (maximum <= minimum || !(travel > 0) || std::isnan(offset)) {
        return minimum;
    }
    const double along = std::clamp(offset / travel, 0.0, 1.0);
    const double range = static_cast<double>(maximum) - minimum;
    return minimum + static_cast<int>(std::lround(range * along));
}

} // namespace LegalDocumentLayout
