/*
 * Renders the logo at several sizes, scales and inks and reads single pixels back to check its
 * shape, colour and transparency. Sizes are given in points and multiplied by the scale to get
 * pixels, so most positions are written as fractions of the image's side. The fixture brings up
 * the Qt application before each test.
 */
#include "App/TavrinTemplateLogo.h"

#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using tavrin::testing::colorAt;

class TavrinTemplateLogoTest : public ::testing::Test {
protected:
    // Qt needs a running GUI application before a QPixmap can be used, as the icon test does.
    void SetUp() override { tavrin::testing::qtTestApp(); }
};

// Pixels counted as ink: mostly opaque.
int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The threshold leaves out the faint, smoothed pixels along the edges.
            count += colorAt(image, {x, y}).alpha() > 200 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TavrinTemplateLogoTest, StatusItemSizesInPointsAndPixels) {
    const QImage one = TavrinTemplateLogo::render(18);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.size(), QSize(18, 18));
    EXPECT_EQ(one.deviceIndependentSize(), QSizeF(18, 18));

    // 18 points at scale 2 give 36 pixels a side, while the size independent of the device stays
    // 18.
    const QImage two = TavrinTemplateLogo::render(18, 2.0);
    EXPECT_EQ(two.size(), QSize(36, 36));
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(18, 18));
    EXPECT_EQ(TavrinTemplateLogo::render(16).size(), QSize(16, 16));

    tavrin::testing::saveViewImage(TavrinTemplateLogo::render(18, 2.0), u"TavrinTemplateLogo"_s,
                                   u"18pt-2x"_s);
    tavrin::testing::saveViewImage(TavrinTemplateLogo::render(128), u"TavrinTemplateLogo"_s, u"128pt"_s);
}

TEST_F(TavrinTemplateLogoTest, InkInsideTheMarkAndClearCorners) {
    const QImage image = TavrinTemplateLogo::render(18, 2.0);
    const int last = image.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        EXPECT_EQ(colorAt(image, corner).alpha(), 0) << corner.x() << "," << corner.y();
    }
    // The middle of the bar and of the stem are solid.
    for (const QPointF at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.5, 0.6)}) {
        // Fractions become pixels by truncation: 0.25 of 36 is pixel 9, and 0.6 of 36 is 21.6, so
        // pixel 21.
        const QColor c = colorAt(image, QPoint(int(at.x() * 36), int(at.y() * 36)));
        EXPECT_EQ(c.alpha(), 255) << at.x() << "," << at.y();
        // rgb() carries an alpha byte on top; the mask leaves the three colour bytes.
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0u) << "black ink by default";
    }
    // Beside the stem, under the bar, is ground.
    EXPECT_EQ(colorAt(image, QPoint(int(0.2 * 36), int(0.7 * 36))).alpha(), 0);
    // A solid share of the image, neither a speck nor a filled square.
    const double share = double(inkPixels(image)) / (36 * 36);
    // Of 1296 pixels, more than 324 and fewer than 778 must be ink.
    EXPECT_GT(share, 0.25);
    EXPECT_LT(share, 0.6);
}

TEST_F(TavrinTemplateLogoTest, DrawsInTheGivenInk) {
    const QImage image = TavrinTemplateLogo::render(18, 1.0, QColor(200, 30, 60));
    const QColor c = colorAt(image, QPoint(int(0.5 * 18), int(0.6 * 18)));
    EXPECT_EQ(c, QColor(200, 30, 60));
}

TEST_F(TavrinTemplateLogoTest, NonsenseSizesGiveNoImage) {
    // NaN compares false with everything, so a plain test for size <= 0 would let it through. 1e9
    // is positive and finite, yet must be refused as too large.
    for (const double size : {0.0, -18.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), 1e9}) {
        EXPECT_TRUE(TavrinTemplateLogo::render(size).isNull()) << size;
    }
    EXPECT_TRUE(TavrinTemplateLogo::render(18, 0.0).isNull());
    EXPECT_TRUE(TavrinTemplateLogo::render(18, std::nan("")).isNull());
}

TEST_F(TavrinTemplateLogoTest, IconIsAMaskWithBothResolutions) {
    const QIcon icon = TavrinTemplateLogo::icon(18);
    EXPECT_TRUE(icon.isMask());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(18, 18)));
    EXPECT_TRUE(sizes.contains(QSize(36, 36)));
    // Asking for 18 points at scale 2 must yield the 36-pixel image, not the small one.
    EXPECT_EQ(icon.pixmap(QSize(18, 18), 2.0).size(), QSize(36, 36));
}

} // namespace
