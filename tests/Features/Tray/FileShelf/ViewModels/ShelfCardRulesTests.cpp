/*
 * Pins down how a shelf card looks: where its thumbnail and text sit, what its extension badge and
 * one-line name say, and which colours its state gives it. The rules are plain functions from a
 * size, path, name or theme to a value, so each test is a table of inputs and exact results. The
 * text cases work on UTF-8 bytes, including malformed ones.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

namespace {

using ShelfCardRules::badgeText;
using ShelfCardRules::cardStyle;
using ShelfCardRules::layout;

// The thumbnail takes what is left of the height. For 110 that is an 8 inset, 56 of picture, a 6
// gap, 32 of text and another 8; for 150 only the picture grows, to 96. The width loses 8 on each
// side, so 116 leaves 100.
TEST(ShelfCardRulesTest, LaysOutThumbnailAndTextInsideEachCardSize) {
    struct Case {
        platform::Size card;
        platform::Rect thumbnail;
        platform::Rect text;
    };
    for (const Case& c : {
             Case{{116, 110}, {8, 8, 100, 56}, {8, 70, 100, 32}},
             Case{{168, 150}, {8, 8, 152, 96}, {8, 110, 152, 32}},
         }) {
        const auto frames = layout(c.card);
        EXPECT_EQ(frames.card, (platform::Rect{0, 0, c.card.width, c.card.height}));
        EXPECT_EQ(frames.thumbnail, c.thumbnail) << c.card.width;
        EXPECT_EQ(frames.textBlock, c.text) << c.card.width;
        // The text block ends at the bottom inset.
        EXPECT_EQ(frames.textBlock.maxY(), c.card.height - 8);
    }
}

TEST(ShelfCardRulesTest, BadgeShowsTheLastExtensionUpperCasedAndCutToFiveCharacters) {
    struct Case {
        const char* path;
        std::optional<std::string> badge;
    };
    // A name with no dot, a leading dot only, or nothing after the dot has no badge, and a dot in
    // a folder name doesn't count. Upper-casing can lengthen a text: "straße" becomes "STRASSE"
    // and is cut to "STRAS", whereas cutting first would leave six characters.
    for (const Case& c : {
             Case{"/tmp/report.pdf", "PDF"},
             Case{"/tmp/photo.jpeg", "JPEG"},
             Case{"/tmp/notes.markdown", "MARKD"},
             Case{"/tmp/archive.tar.gz", "GZ"},
             Case{"/tmp/README", std::nullopt},
             Case{"/tmp/.profile", std::nullopt},
             Case{"/tmp/trailing.", std::nullopt},
             Case{"/tmp/dir.d/plain", std::nullopt},
             // Characters, not bytes; upper-casing before the cut.
             Case{"/tmp/x.\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89\xC3\x89T"},
             Case{"/tmp/x.stra\xC3\x9F"
                  "e",
                  "STRAS"},
             // Not UTF-8: still a badge, never a broken one.
             Case{"/tmp/x.a\xFF", "A\xEF\xBF\xBD"},
         }) {
        EXPECT_EQ(badgeText(c.path), c.badge) << c.path;
    }
}

TEST(ShelfCardRulesTest, ANameShowsOnOneLineWithEachRunOfControlsAsOneSpace) {
    // Some literals are split because a hex escape swallows every hex digit after it: a "b"
    // written directly after \xA9 would become part of the escape.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"plain name.pdf", "plain name.pdf"},
        {"a\r\n\tb.pdf", "a b.pdf"},
        {"a\x1b[31mb", "a [31mb"},
        {"a\x7f\xC2\x85\xE2\x80\xA8\xE2\x80\xA9"
         "b",
         "a b"},
        // Letters that merely share a first byte with a control stay.
        {"\xC2\xA9 \xE2\x80\xA6", "\xC2\xA9 \xE2\x80\xA6"},
        {"bad\xFF\n", "bad\xEF\xBF\xBD"
                      " "},
    };
    // CR, LF and tab in a row give one space, as do DEL, U+0085, U+2028 and U+2029 together. An
    // escape character is replaced, but the printable "[31m" after it stays.
    for (const auto& c : cases) {
        // Prints the name escaped, so control characters and invalid bytes can be read in a
        // failure message.
        EXPECT_EQ(ShelfCardRules::oneLineName(c.name), c.shown)
            << ::testing::PrintToString(std::string(c.name));
    }
}

TEST(ShelfCardRulesTest, StateColoursFollowSelectionHoverAndContrast) {
    TavrinTheme theme = TavrinTheme::dark();
    struct Case {
        bool selected;
        bool hovered;
        bool contrast;
        TavrinRGB fill;
        TavrinRGB border;
        double width;
        double checkmark;
        bool remove;
    };
    const TavrinTheme plain = theme;
    TavrinTheme strong = theme;
    // The colours are asked of the theme by call, so the expected values must come from the theme
    // with the matching contrast flag.
    strong.increaseContrast = true;
    // Hovering decides the fill and the remove button, selection decides the border colour and its
    // width, and either one shows the checkmark. When both hold, the accent border wins over the
    // hover line.
    for (const Case& c : {
             Case{false, false, false, plain.card(), plain.hairline(), 1, 0, false},
             Case{false, false, true, strong.card(), strong.strongLine(), 1, 0, false},
             Case{false, true, false, plain.cardRaised(), plain.strongLine(), 1, 1, true},
             Case{true, false, false, plain.card(), plain.accent(), 2, 1, false},
             Case{true, true, true, strong.cardRaised(), strong.accent(), 2, 1, true},
         }) {
        const auto style = cardStyle(c.contrast ? strong : plain, c.selected, c.hovered);
        // Selected, hovered and contrast as digits, so "101" is a selected card under high
        // contrast without hover.
        const std::string label =
            std::to_string(c.selected) + std::to_string(c.hovered) + std::to_string(c.contrast);
        EXPECT_EQ(style.fill, c.fill) << label;
        EXPECT_EQ(style.border, c.border) << label;
        EXPECT_EQ(style.borderWidth, c.width) << label;
        EXPECT_EQ(style.checkmarkOpacity, c.checkmark) << label;
        EXPECT_EQ(style.showsRemoveButton, c.remove) << label;
    }
    EXPECT_EQ(ShelfCardRules::sizeTextColor(plain), plain.textTertiary());
    EXPECT_EQ(ShelfCardRules::sizeTextColor(strong), strong.textSecondary());
}

} // namespace
