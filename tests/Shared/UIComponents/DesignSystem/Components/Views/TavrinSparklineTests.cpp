/*
 * Renders small line charts to images and samples their pixels, checking the line, the fill under
 * it and what assistive technology reads. The fixture parents each chart to one host widget, and
 * the theme is set on that host, so a chart takes its colours from its surroundings. The tests
 * that loop delete their chart at the end of each pass, so the next pass starts with an empty
 * host.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"

#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSparklineModel.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <limits>
#include <vector>

namespace {

using namespace controltest;
using tavrin::testing::opaqueBounds;
using tavrin::testing::saveViewImage;

class TavrinSparklineTests : public QtFixture {
protected:
    // The chart is a child of host, which deletes it when a test has not done so.
    TavrinSparkline* make(std::vector<double> values, double maxValue,
                          const QString& label = QStringLiteral("CPU")) {
        auto* chart = new TavrinSparkline(std::move(values), maxValue, label, &host);
        chart->resize(100, 40);
        return chart;
    }

    QWidget host;
};

TEST_F(TavrinSparklineTests, DrawsTheLineOverItsAreaInTheThemesColours) {
    for (const auto* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        SCOPED_TRACE(rawValue(theme->appearance));
        ViewEnvironment::setTheme(&host, *theme);
        const TavrinRGB ground = theme->isLight() ? white : black;
        // A level line through the middle of pixel row 20 of a 41-point frame.
        TavrinSparkline* chart = make({50, 50}, 100);
        // The line keeps 4 points from the top and bottom, so 50 of 100 in a height of 41 lands at
        // 4 + 33 / 2 = 20.5, the centre of row 20. At height 40 it would land on 20, between two
        // rows, and smoothing would blend the sampled colour.
        chart->resize(100, 41);
        const QImage picture = renderOn(*chart, ground);
        saveViewImage(picture, QStringLiteral("TavrinSparkline"), QStringLiteral("level"),
                      QString::fromStdString(std::string(rawValue(theme->appearance))));
        EXPECT_TRUE(colourAt(picture, {50, 20}, onGround(theme->textSecondary(), ground)));
        // Row 32 lies below the line, in the filled area. Row 10 lies above it, where the ground
        // must come through unchanged, hence the tolerance of 0.
        EXPECT_TRUE(colourAt(picture, {50, 32}, onGround(theme->sparkFill(), ground), 2));
        EXPECT_TRUE(colourAt(picture, {50, 10}, toQColor(ground), 0));
        chart->setValues({0, 100}, 100);
        chart->resize(100, 40);
        // y runs downward: the value 0 sits at 40 - 4 = 36 and the maximum at 4.
        EXPECT_EQ(chart->linePoints(), (std::vector<QPointF>{{0, 36}, {100, 4}}));
        saveViewImage(renderOn(*chart, ground), QStringLiteral("TavrinSparkline"), QStringLiteral("rising"),
                      QString::fromStdString(std::string(rawValue(theme->appearance))));
        delete chart;
    }
}

TEST_F(TavrinSparklineTests, DrawsNothingWithoutValuesOrWithoutAMaximum) {
    // NaN has its own case because it fails ordered comparisons, so a plain test for zero or less
    // would let it through. A single value gives one point, which makes no line.
    const struct {
        const char* name;
        std::vector<double> values;
        double maxValue;
    } cases[] = {
        {"empty", {}, 100},
        {"zero-maximum", {10, 20}, 0},
        {"negative-maximum", {10, 20}, -1},
        {"nan-maximum", {10, 20}, std::numeric_limits<double>::quiet_NaN()},
        {"single-value", {50}, 100},
    };
    for (const auto& c : cases) {
        TavrinSparkline* chart = make(c.values, c.maxValue);
        const QImage picture = tavrin::testing::renderWidget(*chart);
        saveViewImage(picture, QStringLiteral("TavrinSparkline"), QString::fromLatin1(c.name));
        EXPECT_TRUE(opaqueBounds(picture).isEmpty()) << c.name;
        delete chart;
    }
}

TEST_F(TavrinSparklineTests, IsOneElementNamedVerbatim) {
    const QString label = QStringLiteral("<b>Procesador</b> & más");
    TavrinSparkline* chart = make({}, 100, label);
    QAccessibleInterface* element = accessible(chart);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), label);
    EXPECT_TRUE(element->text(QAccessible::Value).isEmpty());
    EXPECT_EQ(element->childCount(), 0);
    // The interface was fetched before the label changed, so it has to report the chart's current
    // label, not the one it started with.
    chart->setLabel(QStringLiteral("Red"));
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Red"));
}

} // namespace
