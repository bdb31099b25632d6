#include "Shared/UIComponents/LegalDocumentLayout.h"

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

} // namespace LegalDocumentLayout
