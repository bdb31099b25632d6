/*
 * Holds the symbol view to account from three sides: the name table against the loaded icon font,
 * the names written in the program's own sources against that table, and the pixels the view
 * paints. The source scan opens files under TAVRIN_SOURCE_DIR while the test runs, so the source
 * tree has to be present and not just the test binary. The drawing tests render the widget into an
 * image and judge it by ink bounds and by colours within a tolerance, which leaves room for small
 * differences in glyph rasterising.
 */
#include "Shared/UIComponents/Views/SymbolImage.h"

#include "Platform/Testing/LogCapture.h"
#include "Shared/UIComponents/Views/SymbolNameTable.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace tavrin::testing;

class SymbolImageTests : public ::testing::Test {
protected:
    // Fonts and widgets need a running Qt application, so it is brought up before a test body
    // starts.
    SymbolImageTests() { qtTestApp(); }
};

TEST_F(SymbolImageTests, EveryNameInTheTableHasAGlyphInTheIconFont) {
    // An assertion, not an expectation: without the icon font the glyph checks below would be made
    // against whatever font Qt puts in its place.
    ASSERT_FALSE(SymbolImage::iconFontFamily().isEmpty()) << "the icon font did not load";
    const QRawFont raw = QRawFont::fromFont(SymbolImage::iconFont(24));
    ASSERT_TRUE(raw.isValid());
    const auto names = SymbolNameTable::systemNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the lookup needs a sorted table";
    for (const auto name : names) {
        const auto glyph = SymbolNameTable::glyph(name);
        // Has to end the test on failure, since the next line dereferences the glyph.
        ASSERT_TRUE(glyph.has_value()) << name;
        EXPECT_TRUE(raw.supportsCharacter(static_cast<uint>(glyph->codepoint))) << name;
    }
    // The loop above would also pass on a table that had lost entries. These names are asked for
    // outright, so dropping one of them is noticed.
    for (const char* name : {"play.fill", "pause.fill", "gearshape", "gearshape.fill", "xmark", "trash",
                             "speaker.wave.3.fill", "battery.100.bolt", "sun.min.fill", "magnifyingglass"}) {
        EXPECT_TRUE(SymbolImage::isKnown(name)) << name;
    }
    EXPECT_FALSE(SymbolImage::isKnown("play.sideways"));
}

// Every name the sources hand to a symbol-drawing call, field or table row
// (a line that speaks of a symbol, system image, icon or glyph, or names a
// text key, outside its quotes) is in the table; the keys of the string
// tables are left out.
TEST_F(SymbolImageTests, EveryNameTheSourcesDrawIsInTheTable) {
    namespace fs = std::filesystem;
    const fs::path root = TAVRIN_SOURCE_DIR;
    // Text keys have the same dotted lower-case shape as symbol names, so the scan needs this set
    // to tell them apart. A symbol spelled exactly like a key is skipped along with it.
    std::set<std::string> keys;
    {
        std::ifstream strings(root / "Resources/Tavrin_Tavrin.bundle/en.lproj/Localizable.strings");
        // The key must open its line: "a.b" = "Text"; yields a.b, while an indented row yields
        // nothing.
        const std::regex keyLine(R"re(^"([^"]+)"\s*=)re");
        std::string line;
        std::smatch match;
        while (std::getline(strings, line)) {
            if (std::regex_search(line, match, keyLine)) {
                keys.insert(match[1]);
            }
        }
    }
    // A file that cannot be opened gives no lines and an empty set, and each text key on a
    // matching source line would then count as a symbol.
    ASSERT_GT(keys.size(), 100U) << "the string table was not read";
    // A backslash is consumed together with the character after it, so an escaped quote does not
    // end the literal early.
    const std::regex anyLiteral(R"re("(?:[^"\\]|\\.)*")re");
    // A table row that pairs a text key with its symbol names it by locKey.
    const std::regex context(R"re(symbol|systemimage|icon|glyph|lockey\()re", std::regex::icase);
    // The whole literal has to fit: "trash" and "play.fill" match, but "Trash", "play fill" and
    // "play." do not.
    const std::regex name(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)*)")re");
    std::map<std::string, std::string> unknown;
    std::size_t seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const auto extension = entry.path().extension();
        // The table's own source and header are left out, as the names listed there would raise
        // the count without showing that anything draws them.
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            entry.path().stem() == "SymbolNameTable") {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const auto start = line.find_first_not_of(" \t");
            // Only lines that begin as a comment are passed over; a comment after code on the same
            // line is still scanned.
            if (start != std::string::npos && line.compare(start, 2, "//") == 0) {
                continue;
            }
            // Literals are emptied before the search for context words: label("icon.size") becomes
            // label("") and is passed over, while setIcon("trash") still says icon. The names
            // themselves are then taken from the untouched line.
            if (!std::regex_search(std::regex_replace(line, anyLiteral, "\"\""), context)) {
                continue;
            }
            for (auto it = std::sregex_iterator(line.begin(), line.end(), name); it != std::sregex_iterator();
                 ++it) {
                const std::string found = (*it)[1];
                if (keys.contains(found)) {
                    continue;
                }
                ++seen;
                if (!SymbolImage::isKnown(found)) {
                    // emplace keeps the first entry, so a name used in many places is reported
                    // once, at the place the scan met first.
                    unknown.emplace(found,
                                    fs::relative(entry.path(), root).string() + ":" + std::to_string(number));
                }
            }
        }
    }
    EXPECT_GT(seen, 40U) << "the scan found too few symbol names to be reading the sources";
    // Failures are raised after the scan, so one run lists every unknown name it found.
    for (const auto& [symbol, where] : unknown) {
        ADD_FAILURE() << where << ": \"" << symbol << "\" is not in the symbol table";
    }
}

TEST_F(SymbolImageTests, AKnownSymbolDrawsInkInItsColour) {
    SymbolImage image(QStringLiteral("play.fill"));
    image.setPointSize(32);
    image.setColor(QColor(255, 0, 0));
    EXPECT_EQ(image.sizeHint(), QSize(32, 32));
    const QImage picture = renderWidget(image, QSize(32, 32));
    saveViewImage(picture, QStringLiteral("SymbolImage"), QStringLiteral("play.fill"));
    const QRect ink = opaqueBounds(picture, 128);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), 8);
    // The middle of the triangle's bounds is solid ink, so this reads the fill colour and not a
    // blended edge.
    EXPECT_TRUE(colorsClose(colorAt(picture, ink.center()), QColor(255, 0, 0), 40));
    // A different symbol draws a different picture.
    image.setSystemName(QStringLiteral("pause.fill"));
    EXPECT_TRUE(framesDiffer(renderWidget(image, QSize(32, 32)), picture, 40));
}

TEST_F(SymbolImageTests, AnUnknownNameDrawsAnOutlineSquareAndIsLoggedOnce) {
    // Capturing starts before the view is built, so a message logged during construction is
    // counted as well.
    platform::testing::LogCapture logs;
    SymbolImage image(QStringLiteral("no.such.symbol"));
    image.setPointSize(30);
    image.setColor(Qt::white);
    const QImage first = renderWidget(image, QSize(30, 30));
    // The second drawing is there for the log count alone: a view that reported the name at each
    // paint would make it 2.
    renderWidget(image, QSize(30, 30));
    saveViewImage(first, QStringLiteral("SymbolImage"), QStringLiteral("unknown"));
    EXPECT_EQ(logs.countContaining("no.such.symbol"), 1U);
    // An outline: ink around the edge of the square, nothing in its middle.
    EXPECT_EQ(colorAt(first, {15, 15}).alpha(), 0);
    const QRect ink = opaqueBounds(first, 100);
    // The ink must span at least 18 of the 30 points and be as wide as it is high to within one,
    // which a small dot or a bar would fail.
    EXPECT_GE(ink.width(), 18);
    EXPECT_NEAR(ink.width(), ink.height(), 1);
}

} // namespace
