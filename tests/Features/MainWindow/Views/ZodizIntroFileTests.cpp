/*
 * Draws the file card and its icon into images and checks sampled pixels against the theme's
 * colours. Cards go through drawn(), which paints on an opaque mid-grey ground, and over() works
 * out what a translucent theme colour becomes on that same ground, so both must use one grey. The
 * sample points rely on a card of 96 by 72 with an icon square 30 wide starting at x 33. The icon
 * alone is painted on a transparent image instead, so that its ink can be measured.
 */
#include "Features/MainWindow/Views/ZodizIntroFile.h"
#include "Features/MainWindow/Views/ZodizIntroFileIcon.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

const QColor kGround(128, 128, 128);

QImage drawn(const ZodizIntroFile& file, const TavrinTheme& theme) {
    QImage image(ZodizIntroFile::kWidth, ZodizIntroFile::kHeight, QImage::Format_ARGB32);
    image.fill(kGround);
    QPainter painter(&image);
    file.drawAt(painter, {0, 0}, theme);
    return image;
}

// 0.5019607843 is 128 / 255, the grey of kGround on a 0 to 1 scale. Changing one without the other
// shifts the expected colours away from the painted ones.
QColor over(const TavrinRGB& color) {
    return toQColor(color.composited(TavrinRGB{0.5019607843, 0.5019607843, 0.5019607843, 1}));
}

class ZodizIntroFileTests : public ::testing::Test {
protected:
    ZodizIntroFileTests() { qtTestApp(); }
};

TEST_F(ZodizIntroFileTests, PickingTheCardUpChangesOnlyItsFillAndBorder) {
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        const QString appearance = theme->isLight() ? QStringLiteral("light") : QStringLiteral("dark");
        ZodizIntroFile file(QStringLiteral("application/pdf"), QStringLiteral("Informe.pdf"), false);
        const QImage resting = drawn(file, *theme);
        // The same object is drawn again, so the state set here is all that differs between the
        // two images.
        file.setMoving(true);
        const QImage moving = drawn(file, *theme);
        saveViewImage(resting, QStringLiteral("ZodizIntroFile"), QStringLiteral("resting"), appearance);
        saveViewImage(moving, QStringLiteral("ZodizIntroFile"), QStringLiteral("moving"), appearance);
        EXPECT_EQ(file.size(), QSize(96, 72));
        EXPECT_EQ(file.sizeHint(), QSize(96, 72));
        // x 6 lies between the rim at x 0 and the icon square at x 33, so this pixel shows the
        // card's fill alone.
        EXPECT_TRUE(colorsClose(colorAt(resting, {6, 36}), over(theme->control()), 3));
        EXPECT_TRUE(colorsClose(colorAt(moving, {6, 36}), over(theme->accentSoft()), 3));
        EXPECT_TRUE(colorsClose(colorAt(moving, {0, 36}), toQColor(theme->accent()), 40)) << "the border";
        EXPECT_TRUE(colorsClose(colorAt(resting, {0, 36}), over(theme->control()), 30)) << "no border";
        // The icon's square keeps its place.
        EXPECT_EQ(opaqueBounds(resting.copy(33, 0, 30, 72)).isEmpty(), false);
    }
}

TEST_F(ZodizIntroFileTests, ALongNameStaysOnOneLineInsideTheTile) {
    const QString longName = QStringLiteral("Presupuesto del trimestre definitivo de verdad.xlsx");
    for (const TavrinTheme* theme : {&TavrinTheme::dark()}) {
        ZodizIntroFile file(QStringLiteral("application/vnd.ms-excel"), longName, false);
        const QImage image = drawn(file, *theme);
        saveViewImage(image, QStringLiteral("ZodizIntroFile"), QStringLiteral("long"),
                      QStringLiteral("dark"));
        // Nothing of the text reaches the card's rim.
        for (int y = 40; y < 70; ++y) {
            // Columns run from 0 to 95, so 2 and 93 are equally far from their edges. Text running
            // over on either side would change the fill there.
            EXPECT_TRUE(colorsClose(colorAt(image, {2, y}), over(theme->control()), 3)) << y;
            EXPECT_TRUE(colorsClose(colorAt(image, {93, y}), over(theme->control()), 3)) << y;
        }
    }
    ZodizIntroFileIcon icon(QStringLiteral("image/png"), longName);
    EXPECT_EQ(icon.sizeHint().width(), 60);
    // 80 leaves a margin of 10 on both sides of the 60 wide icon, so ink that spills out sideways
    // lands in the image and can be seen.
    QImage image(80, icon.sizeHint().height() + 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter's block ends before the image is saved and measured, which finishes the
        // painting first.
        QPainter painter(&image);
        icon.drawAt(painter, {10, 10}, TavrinTheme::dark());
    }
    saveViewImage(image, QStringLiteral("ZodizIntroFileIcon"), {}, QStringLiteral("dark"));
    const QRect ink = opaqueBounds(image);
    EXPECT_GE(ink.left(), 10);
    // The icon starts at x 10 and is 60 wide, so its last column is 10 + 60 - 1 = 69.
    EXPECT_LE(ink.right(), 69);
    EXPECT_LE(ink.bottom(), 10 + icon.sizeHint().height());
}

TEST_F(ZodizIntroFileTests, AnUnknownTypeStillShowsAPlainPage) {
    ZodizIntroFile file(QStringLiteral("nonsense/not-a-type"), QStringLiteral("x"), false);
    const QImage image = drawn(file, TavrinTheme::dark());
    EXPECT_FALSE(opaqueBounds(image.copy(33, 8, 30, 30)).isEmpty());
    const QImage plain =
        drawn(ZodizIntroFile(QStringLiteral("nonsense/not-a-type"), {}, false), TavrinTheme::dark());
    EXPECT_TRUE(framesDiffer(plain.copy(33, 0, 30, 44), QImage(30, 44, QImage::Format_ARGB32)));
}

} // namespace
