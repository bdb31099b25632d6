/*
 * Checks the type styles by what Qt resolves and measures: family, pixel size, weight and digit
 * widths. The last test covers how a text scale set on a parent view reaches the font of its
 * child.
 */
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TavrinFontsTests : public ::testing::Test {
protected:
    TavrinFontsTests() { tavrin::testing::qtTestApp(); }

    // QFontInfo describes the font Qt matched, whereas QFont only repeats what was asked for, so a
    // substituted size shows up here.
    static double pixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }
};

TEST_F(TavrinFontsTests, TextStylesAreSetInInterAtTheirSizeInPixels) {
    EXPECT_EQ(TavrinFont::textFamily(), QStringLiteral("Inter"));
    EXPECT_EQ(QFontInfo(TavrinFont::body()).family(), QStringLiteral("Inter"));
    EXPECT_NEAR(pixelSize(TavrinFont::body()), 13, 0.5);
    EXPECT_NEAR(pixelSize(TavrinFont::title1()), 22, 0.5);
    EXPECT_GT(TavrinFont::title1().weight(), TavrinFont::body().weight());
    EXPECT_EQ(TavrinFont::bodyStrong().weight(), QFont::DemiBold);
    // 13 times 1.1 is 14.3, yet 14.5 is expected, so a scaled size is rounded and not the bare
    // product. Taking the ratio of two point sizes cancels the conversion between pixels and
    // points.
    EXPECT_NEAR(TavrinFont::font(TavrinTextStyle::body, 1.1).pointSizeF() / TavrinFont::body().pointSizeF(),
                14.5 / 13, 1e-9);
    EXPECT_TRUE(QFontInfo(TavrinFont::code()).fixedPitch());
}

TEST_F(TavrinFontsTests, FigureStylesDrawEveryDigitAtOneWidth) {
    for (const QFont& font : {TavrinFont::metric(), TavrinFont::metricLarge(), TavrinFont::display(30),
                              TavrinFont::metric(11, TavrinFontWeight::medium)}) {
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(QStringLiteral("0"));
        for (const QChar digit : QStringLiteral("123456789")) {
            // Columns of changing figures stay still only if each digit advances exactly as far as
            // the zero.
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(digit), width) << QString(digit).toStdString();
        }
    }
    // Inter's own figures differ, which is why the figure styles do not use them.
    const QFontMetricsF body(TavrinFont::body());
    EXPECT_NE(body.horizontalAdvance(QStringLiteral("1")), body.horizontalAdvance(QStringLiteral("0")));
}

TEST_F(TavrinFontsTests, ViewsFollowTheTextScaleOfTheirEnvironment) {
    QWidget root;
    auto* child = new QWidget(&root);
    const QFont plain = tavrinFont(child, TavrinTextStyle::body);
    EXPECT_DOUBLE_EQ(plain.pointSizeF(), TavrinFont::body().pointSizeF()); // no scale set: 1.0

    // The font is applied before the scale changes. The child therefore has to pick up the later
    // change on its parent by itself, with no second call.
    applyTavrinFont(child, TavrinTextStyle::body);
    ViewEnvironment::setTextScale(&root, 0.9);
    EXPECT_DOUBLE_EQ(child->font().pointSizeF(), TavrinFont::font(TavrinTextStyle::body, 0.9).pointSizeF());
    // The equality above would also hold if a scale of 0.9 changed nothing on either side; this
    // rules that out.
    EXPECT_LT(child->font().pointSizeF(), plain.pointSizeF());
}

} // namespace
