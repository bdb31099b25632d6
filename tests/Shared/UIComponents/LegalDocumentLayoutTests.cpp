/*
 * Checks the arithmetic that sets out a legal document in a scrolling panel, without drawing
 * anything. Blocks become styled text with the space above each; the panel size gives the scroll
 * bar's frame; the scroll range gives the thumb's length and offset. A thumb offset can also be
 * turned back into a scroll value, and the two directions are tested against each other.
 */
#include "Shared/UIComponents/LegalDocumentLayout.h"

#include <algorithm>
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
        // The last number is the space above. The values fit a gap of 8 between blocks plus 6 over
        // a heading: 0 + 6 for the first heading, 8 for each paragraph, 8 + 6 = 14 for the later
        // heading. Tags and line breaks stay in the text as written.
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

TEST(LegalDocumentLayout, TheScrollBarStandsInTheRightInsetBetweenTheCorners) {
    using platform::Rect;
    // x is 420 - 12 = 408 and the bar is 10 wide, so it ends 2 short of the edge. Its height is
    // 300 less 12 at each end, 276.
    EXPECT_EQ(LegalDocumentLayout::scrollBarFrame({420, 300}), (Rect{408, 12, 10, 276}));
    // Clear of the text, which keeps 14 points from the edge.
    const Rect bar = LegalDocumentLayout::scrollBarFrame({360, 260});
    EXPECT_LE(360 - bar.maxX(), LegalDocumentLayout::kInset);
    EXPECT_GE(bar.minX(), 360 - LegalDocumentLayout::kInset);
    // Too small a panel leaves no track, never a negative one.
    EXPECT_EQ(LegalDocumentLayout::scrollBarFrame({420, 20}).height, 0);
    // In a panel narrower than the bar, x stops at 0 and the width shrinks to the panel's 6.
    EXPECT_EQ(LegalDocumentLayout::scrollBarFrame({6, 300}), (Rect{0, 12, 6, 276}));
}

TEST(LegalDocumentLayout, TheThumbShowsTheShareAndPlaceOfThePage) {
    using LegalDocumentLayout::ThumbSpan;
    struct Row {
        const char* name;
        double track;
        int minimum, maximum, page, value;
        ThumbSpan expected;
    };
    // Thumb length is track * page / (range + page), here 200 * 100 / 400 = 50, and the offset is
    // the scrolled share of what is left: 150 * 150 / 300 = 75. The long text would give about
    // 0.2, so the length is held at 24 and the offset is 176 / 2 = 88. A track under 24 is filled
    // by its thumb.
    const Row rows[] = {
        {"top", 200, 0, 300, 100, 0, {0, 50}},
        {"middle", 200, 0, 300, 100, 150, {75, 50}},
        {"end", 200, 0, 300, 100, 300, {150, 50}},
        {"beyond the end", 200, 0, 300, 100, 900, {150, 50}},
        {"long text: the shortest thumb", 200, 0, 100000, 100, 50000, {88, 24}},
        {"nothing to scroll", 200, 0, 0, 100, 0, {0, 200}},
        {"a track shorter than a thumb", 10, 0, 5000, 100, 5000, {0, 10}},
        {"no track", 0, 0, 300, 100, 0, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ThumbSpan span =
            LegalDocumentLayout::thumbSpan(row.track, row.minimum, row.maximum, row.page, row.value);
        EXPECT_NEAR(span.offset, row.expected.offset, 1e-9);
        EXPECT_NEAR(span.length, row.expected.length, 1e-9);
        // Without a range, or with a thumb as long as its track, there is no travel to turn back
        // into a value, so those rows skip the round trip.
        if (row.maximum > row.minimum && row.track > span.length) {
            // Dragging the thumb to where it stands gives the value back.
            EXPECT_EQ(LegalDocumentLayout::valueAtThumbOffset(row.track, span.length, row.minimum,
                                                              row.maximum, span.offset),
                      std::clamp(row.value, row.minimum, row.maximum));
        }
    }
    EXPECT_EQ(LegalDocumentLayout::valueAtThumbOffset(200, 50, 0, 300, -40), 0);
    EXPECT_EQ(LegalDocumentLayout::valueAtThumbOffset(200, 50, 0, 300, 400), 300);
    // A thumb that fills the track has no room to move, and the minimum comes back whatever the
    // offset.
    EXPECT_EQ(LegalDocumentLayout::valueAtThumbOffset(200, 200, 0, 300, 10), 0);
}

} // namespace
