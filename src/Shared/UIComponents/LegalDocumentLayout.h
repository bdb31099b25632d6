#pragma once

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

// The notices list licences, which read best in a fixed-width face.
TavrinTextStyle paragraphStyle(LegalDocument document);

std::vector<StyledBlock> layout(LegalDocument document, const std::vector<LegalDocuments::Block>& blocks);

// The document in `language` read from `bundle` and set out; a missing or
// unreadable file gives no blocks.
std::vector<StyledBlock> load(LegalDocument document, std::string_view language,
                              const platform::Bundle& bundle);

} // namespace LegalDocumentLayout
