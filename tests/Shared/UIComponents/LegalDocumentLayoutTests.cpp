#include "Shared/UIComponents/LegalDocumentLayout.h"

#include <gtest/gtest.h>

namespace {

using LegalDocumentLayout::Ink;
using LegalDocuments::Block;

TEST(LegalDocumentLayout, SetsOutHeadingsAndParagraphsWithTheirSpacing) {
    const std::vector<Block> blocks{Block::heading("A"), Block::paragraph("one\ntwo"), Block::paragraph("b"),
                                    Block::heading("<b>C</b>")};
    struct Row {
        const char* name;
        LegalDocument document;
        TavrinTextStyle paragraph;
    };
    const TavrinTextStyle monospaced{10.5, TavrinFontWeight::regular, TavrinFontDesign::monospaced, false};
    const Row rows[] = {
        {"terms", LegalDocument::terms, TavrinTextStyle::callout},
        {"privacy", LegalDocument::privacy, TavrinTextStyle::callout},
        {"notices", LegalDocument::thirdPartyNotices, monospaced},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto out = LegalDocumentLayout::layout(row.document, blocks);
        const std::vector<LegalDocumentLayout::StyledBlock> expected{
            {"A", TavrinTextStyle::bodyStrong, Ink::primary, 6},
            {"one\ntwo", row.paragraph, Ink::secondary, 8},
            {"b", row.paragraph, Ink::secondary, 8},
            {"<b>C</b>", TavrinTextStyle::bodyStrong, Ink::primary, 14},
        };
        EXPECT_EQ(out, expected);
    }
    EXPECT_EQ(LegalDocumentLayout::layout(LegalDocument::terms, {Block::paragraph("x")}).front().spaceAbove,
              0);
    EXPECT_TRUE(LegalDocumentLayout::layout(LegalDocument::terms, {}).empty());
}

} // namespace
