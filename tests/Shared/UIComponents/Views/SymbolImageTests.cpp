#include "Shared/UIComponents/Views/SymbolImage.h"

#include "Platform/Testing/LogCapture.h"
#include "Shared/UIComponents/Views/SymbolNameTable.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tavrin::testing;

class SymbolImageTests : public ::testing::Test {
protected:
    SymbolImageTests() { qtTestApp(); }
};

TEST_F(SymbolImageTests, EveryNameInTheTableHasAGlyphInTheIconFont) {
    ASSERT_FALSE(SymbolImage::iconFontFamily().isEmpty()) << "the icon font did not load";
    const QRawFont raw = QRawFont::fromFont(SymbolImage::iconFont(24));
    ASSERT_TRUE(raw.isValid());
    const auto names = SymbolNameTable::systemNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the lookup needs a sorted table";
    for (const auto name : names) {
        const auto glyph = SymbolNameTable::glyph(name);
        ASSERT_TRUE(glyph.has_value()) << name;
        EXPECT_TRUE(raw.supportsCharacter(static_cast<uint>(glyph->codepoint))) << name;
    }
    for (const char* name : {"play.fill", "pause.fill", "gearshape", "gearshape.fill", "xmark", "trash",
                             "speaker.wave.3.fill", "battery.100.bolt", "sun.min.fill", "magnifyingglass"}) {
        EXPECT_TRUE(SymbolImage::isKnown(name)) << name;
    }
    EXPECT_FALSE(SymbolImage::isKnown("play.sideways"));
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
    EXPECT_TRUE(colorsClose(colorAt(picture, ink.center()), QColor(255, 0, 0), 40));
    // A different symbol draws a different picture.
    image.setSystemName(QStringLiteral("pause.fill"));
    EXPECT_TRUE(framesDiffer(renderWidget(image, QSize(32, 32)), picture, 40));
}

TEST_F(SymbolImageTests, AnUnknownNameDrawsAnOutlineSquareAndIsLoggedOnce) {
    platform::testing::LogCapture logs;
    SymbolImage image(QStringLiteral("no.such.symbol"));
    image.setPointSize(30);
    image.setColor(Qt::white);
    const QImage first = renderWidget(image, QSize(30, 30));
    renderWidget(image, QSize(30, 30));
    saveViewImage(first, QStringLiteral("SymbolImage"), QStringLiteral("unknown"));
    EXPECT_EQ(logs.countContaining("no.such.symbol"), 1U);
    // An outline: ink around the edge of the square, nothing in its middle.
    EXPECT_EQ(colorAt(first, {15, 15}).alpha(), 0);
    const QRect ink = opaqueBounds(first, 100);
    EXPECT_GE(ink.width(), 18);
    EXPECT_NEAR(ink.width(), ink.height(), 1);
}

} // namespace
