/*
 * Renders the small pieces of the disk map's summary to images and compares single pixels with the
 * theme's colours, since these pieces draw themselves and have no text to read. Sample points
 * follow from the widget's size and the values given to it, so changing either means working out
 * the points again. The pieces are also checked to stay out of the way of screen readers.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapReviewableSwatch.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapShareBar.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapViewStage.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <gtest/gtest.h>

using namespace diskmapviewtest;
using namespace tavrin::testing;

namespace {

class DiskMapSummaryPiecesTest : public ::testing::Test, protected DiskMapViewStage {};

// Asks for an element that exists, is flagged invisible and has no name. A widget with no
// accessibility element at all fails the check.
bool hiddenFromReaders(QWidget* widget) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    return element != nullptr && element->state().invisible && element->text(QAccessible::Name).isEmpty();
}

TEST_F(DiskMapSummaryPiecesTest, TheShareBarShowsHomeSolidTheRestOfTheUsedSpaceFadedAndTheFreeTrack) {
    for (const auto& [appearance, theme] : {std::pair{QStringLiteral("light"), TavrinTheme::light()},
                                            std::pair{QStringLiteral("dark"), TavrinTheme::dark()}}) {
        // Set before the bar is created, so each pass starts in its own theme.
        setTheme(theme);
        // Home is a fifth of the volume, used space three fifths.
        auto* bar = new DiskMapShareBar(200, CleanerDiskSpace{std::nullopt, 1000, 400}, &host);
        const QImage image = renderWidget(*bar, QSize(200, 6));
        saveViewImage(image, QStringLiteral("DiskMapShareBar"), QStringLiteral("usage"), appearance);
        const TavrinRGB tertiary = theme.textTertiary();
        // Samples the middle of the 6 pixel height, away from the rounded ends.
        const auto near = [&](int x, const QColor& expected) {
            return colorsClose(colorAt(image, {x, 3}), expected, 10);
        };
        // With 200 of 1000 in home and 400 free, the 200 pixel bar is solid up to x = 40, faded up
        // to 120 and bare track after that. Hence the samples at 20, 80 and 180.
        EXPECT_TRUE(near(20, toQColor(tertiary))) << appearance.toStdString();
        // The faded capsule over the track, the track alone past it.
        EXPECT_FALSE(near(80, toQColor(tertiary))) << appearance.toStdString();
        // The faded part and the track may be close in colour, so a difference above 4 is enough.
        EXPECT_FALSE(colorsClose(colorAt(image, {80, 3}), colorAt(image, {180, 3}), 4));
        EXPECT_TRUE(near(180, toQColor(theme.track()))) << appearance.toStdString();
        EXPECT_TRUE(hiddenFromReaders(bar));

        // A home counted larger than the used space shows no faded part.
        bar->setValues(900, CleanerDiskSpace{std::nullopt, 1000, 400});
        const QImage full = renderWidget(*bar, QSize(200, 6));
        EXPECT_TRUE(colorsClose(colorAt(full, {170, 3}), toQColor(tertiary), 10));
        EXPECT_TRUE(near(195, toQColor(theme.track()))) << appearance.toStdString();
        delete bar;
    }
}

TEST_F(DiskMapSummaryPiecesTest, TheSwatchKeepsItsSizeAndDrawsAnAccentDashedOutline) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* swatch = new DiskMapReviewableSwatch;
    layout->addWidget(swatch);
    // The row is far larger than the swatch, so a swatch that let the layout stretch it would fail
    // the size check.
    show(row, {300, 80});
    EXPECT_EQ(swatch->size(), QSize(13, 10));
    const QImage image = renderWidget(*swatch);
    saveViewImage(image, QStringLiteral("DiskMapReviewableSwatch"), {}, QStringLiteral("light"));
    const QColor accent = toQColor(ViewEnvironment::theme(swatch).accent());
    // The dash at the start of the top edge, then its gap; nothing inside.
    int accentPixels = 0;
    for (int x = 0; x < 13; ++x) {
        // Adds one for each pixel on the top edge that is near the accent and mostly opaque. The
        // wide tolerance allows for smoothed dash ends.
        accentPixels +=
            colorsClose(colorAt(image, {x, 0}), accent, 40) && colorAt(image, {x, 0}).alpha() > 100;
    }
    EXPECT_GE(accentPixels, 3);
    // Thirteen matches would mean a solid line with no gap.
    EXPECT_LT(accentPixels, 13);
    EXPECT_EQ(colorAt(image, {6, 5}).alpha(), 0);
    EXPECT_TRUE(hiddenFromReaders(swatch));
}

TEST_F(DiskMapSummaryPiecesTest, TheIconIsASquareOfTheSizeAskedEvenForAPathThatIsGone) {
    auto* icon = new DiskMapIcon("/home/ana/gone/report.pdf", false, 28, &host);
    EXPECT_EQ(icon->size(), QSize(28, 28));
    EXPECT_FALSE(icon->icon().isNull());
    const QImage image = renderWidget(*icon);
    saveViewImage(image, QStringLiteral("DiskMapIcon"), QStringLiteral("file"));
    EXPECT_FALSE(opaqueBounds(image).isEmpty());
    // The drawing may be smaller than the square but must not spill over it.
    EXPECT_TRUE(opaqueBounds(image).width() <= 28 && opaqueBounds(image).height() <= 28);
    icon->setSide(20);
    EXPECT_EQ(icon->size(), QSize(20, 20));
    EXPECT_TRUE(hiddenFromReaders(icon));
}

} // namespace
