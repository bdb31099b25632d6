#pragma once

#include "Platform/Geometry.h"
#include "Shared/Models/LegalDocument.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Bundle;
}

// How the legal reader sets out a document: one text per block, shown
// exactly as written (never a localization key, never markup), in document
// order. Pure, apart from reading the file in `load`.
namespace LegalDocumentLayout {

enum class Ink { primary, secondary };

struct StyledBlock final {
    std::string text;
    TavrinTextStyle style;
    Ink ink = Ink::secondary;
    // Space above the block in points: the column's 8 between blocks, and 6
    // more above a heading.
    double spaceAbove = 0;

    friend bool operator==(const StyledBlock&, const StyledBlock&) = default;
};

inline constexpr double kBlockSpacing = 8;
inline constexpr double kHeadingExtra = 6;
inline constexpr double kInset = 14;
inline constexpr double kCornerRadius = 12;
inline constexpr double kBorderWidth = 1;

// The panel's own scroll bar, in the view's coordinates (origin at the top
// left, y down): a thin rounded thumb on a clear track, standing in the
// text's right inset, clear of the border and below and above the corners,
// so the rounded shape stays whole.
inline constexpr double kScrollBarWidth = 10; // what the pointer can take hold of
inline constexpr double kScrollThumbWidth = 6;
inline constexpr double kScrollBarEdgeGap = 2; // from the panel's right edge
inline constexpr double kScrollThumbMinLength = 24;

// Where the bar stands in a panel of `panel`; no height when the panel is
// too short to leave room between its corners.
platform::Rect scrollBarFrame(platform::Size panel);

// The thumb along a track, from the track's start.
struct ThumbSpan final {
    double offset = 0;
    double length = 0;

    friend bool operator==(const ThumbSpan&, const ThumbSpan&) = default;
};

// The thumb for a scroll range `minimum`...`maximum` of which `page` shows,
// at `value`, on a track `track` points long: as long as the share that
// shows (never shorter than kScrollThumbMinLength, nor longer than the
// track), and as far along as the value. A range with nothing to scroll
// fills the track.
ThumbSpan thumbSpan(double track, int minimum, int maximum, int page, int value);
// The value that puts a thumb of `thumbLength` at `offset` along the track,
// the inverse of thumbSpan; an offset beyond either end counts as that end.
int valueAtThumbOffset(double track, double thumbLength, int minimum, int maximum, double offset);

// The notices list licences, which read best in a fixed-width face.
TavrinTextStyle paragraphStyle(LegalDocument document);

std::vector<StyledBlock> layout(LegalDocument document, const std::vector<LegalDocuments::Block>& blocks);

// The document in `language` read from `bundle` and set out; a missing or
// unreadable file gives no blocks.
std::vector<StyledBlock> load(LegalDocument document, std::string_view language,
                              const platform::Bundle& bundle);

} // namespace LegalDocumentLayout
