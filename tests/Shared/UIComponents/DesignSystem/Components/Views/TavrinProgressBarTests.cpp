/*
 * Checks the progress bar's size, fill, knob, colours and spoken value by rendering bars of one
 * fixed width and sampling pixels along their middle row. Bars are children of the fixture's host,
 * which passes its theme on to them, including bars that already exist when it changes. Values
 * outside 0 to 1 and not-a-number are limited only for drawing and speech, while the stored value
 * stays as given.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"

#include "ControlTestSupport.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/Components/ProgressBarLayout.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace controltest;
using tavrin::testing::saveViewImage;

class TavrinProgressBarTests : public QtFixture {
protected:
    TavrinProgressBarTests() { host.resize(200, 40); }

    // The host owns the bar. The width is fixed at 200, so a value v should fill 200 * v, but the
    // height is left as the bar chose it, since that is part of what is tested.
    TavrinProgressBar* make(double value, double height, bool knob, std::optional<QColor> color = {}) {
        auto* bar = new TavrinProgressBar(value, height, knob, color, &host);
        bar->resize(200, bar->height());
        return bar;
    }

    QWidget host;
};

TEST_F(TavrinProgressBarTests, HeightIsTheBarsOrTheKnobs) {
    // The height is the larger of the bar's and the knob's 10: 4 becomes 10 with a knob, while 14
    // already holds one and stays.
    EXPECT_EQ(make(0.5, 4, false)->height(), 4);
    EXPECT_EQ(make(0.5, 4, true)->height(), 10);
    EXPECT_EQ(make(0.5, 14, true)->height(), 14);
    auto* bar = make(0.5, 4, false);
    // Turning the knob on later has to resize the bar at once, otherwise the knob would be cut off
    // at 4 high.
    bar->setShowsKnob(true);
    EXPECT_EQ(bar->height(), 10);
    EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST_F(TavrinProgressBarTests, FillAndKnobAtTheEndsAndInBetween) {
    struct Case {
        const char* name;
        double value;
        bool knob;
        double fillWidth;
        // The knob's left edge; -1 only fills the column in cases without a knob and is not
        // compared.
        double knobX;
    };
    // At a half the knob is centred on the fill's end, 100 - 5 = 95. At the ends it is held inside
    // the bar, at 0 and 200 - 10 = 190. A tiny value would fill 0.2 and is widened to 4, the bar's
    // height, but zero stays empty.
    const Case cases[] = {
        {"empty-knob", 0, true, 0, 0},
        {"tiny", 0.001, false, 4, -1},
        {"half-knob", 0.5, true, 100, 95},
        {"full-knob", 1, true, 200, 190},
        {"beyond-full", 2.5, false, 200, -1},
        {"not-a-number-knob", std::numeric_limits<double>::quiet_NaN(), true, 0, 0},
    };
    const TavrinTheme& theme = TavrinTheme::dark();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinProgressBar* bar = make(c.value, 4, c.knob);
        EXPECT_DOUBLE_EQ(bar->fillRect().width(), c.fillWidth);
        EXPECT_DOUBLE_EQ(bar->fillRect().height(), bar->height());
        EXPECT_EQ(bar->knobRect().has_value(), c.knob);
        if (c.knob) {
            EXPECT_DOUBLE_EQ(bar->knobRect()->x(), c.knobX);
        }
        const QImage picture = renderOn(*bar, black);
        saveViewImage(picture, QStringLiteral("TavrinProgressBar"), QString::fromLatin1(c.name));
        const int mid = bar->height() / 2;
        // Past the fill (and the knob) the track shows.
        if (c.fillWidth < 150) {
            EXPECT_TRUE(colourAt(picture, {170, mid}, onGround(theme.track(), black)));
        }
        if (c.knob) {
            // Half of the knob's width of 10 takes its left edge to its centre.
            const int centre = static_cast<int>(c.knobX + 5);
            EXPECT_TRUE(colourAt(picture, {centre, mid}, onGround(theme.textPrimary(), black)));
        }
        delete bar;
    }
}

TEST_F(TavrinProgressBarTests, FillColoursFollowOverrideAndAccentRole) {
    const TavrinTheme& theme = TavrinTheme::light();
    ViewEnvironment::setTheme(&host, theme);

    TavrinProgressBar* gradient = make(1, 8, false);
    const QImage brand = renderOn(*gradient, white);
    saveViewImage(brand, QStringLiteral("TavrinProgressBar"), QStringLiteral("brand"),
                  QStringLiteral("light"));
    // The gradient runs from the accent at the leading end to its end colour.
    EXPECT_TRUE(colourAt(brand, {6, 4}, onGround(theme.accent(), white), 16));
    EXPECT_TRUE(colourAt(brand, {193, 4}, onGround(theme.accentEnd(), white), 16));

    auto* flat = make(1, 8, false, QColor(20, 160, 90));
    const QImage overridden = renderOn(*flat, white);
    saveViewImage(overridden, QStringLiteral("TavrinProgressBar"), QStringLiteral("override"));
    EXPECT_TRUE(colourAt(overridden, {6, 4}, QColor(20, 160, 90)));
    EXPECT_TRUE(colourAt(overridden, {193, 4}, QColor(20, 160, 90)));

    TavrinTheme plain = theme;
    plain.progressStyle = TavrinProgressStyle::plain;
    // The plain style has to win over the accent role: the bar made earlier is drawn again under
    // the artwork role and must show the primary text colour.
    ViewEnvironment::setTheme(&host, plain, TavrinAccentRole::artwork);
    const QImage flatPlain = renderOn(*gradient, white);
    saveViewImage(flatPlain, QStringLiteral("TavrinProgressBar"), QStringLiteral("plain"));
    EXPECT_TRUE(colourAt(flatPlain, {100, 4}, onGround(plain.textPrimary(), white)));
}

TEST_F(TavrinProgressBarTests, SpeaksThePercentageInTheAppLocaleAndNothingElse) {
    TavrinProgressBar* bar = make(0.42, 4, false);
    QAccessibleInterface* element = accessible(bar);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::ProgressBar);
    const auto expected = [](double value) {
        return QString::fromStdString(
            ProgressBarLayout::accessibilityValue(value, LocalizationManager::appLocale()));
    };
    EXPECT_EQ(element->text(QAccessible::Value), expected(0.42));
    // The comparison above uses the layout's own formatting on both sides, so this looks for the
    // digits independently.
    EXPECT_TRUE(element->text(QAccessible::Value).contains(QStringLiteral("42")));
    EXPECT_TRUE(element->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(element->childCount(), 0);
    // Speech treats a negative value as 0, while value() goes on returning -1.
    bar->setValue(-1);
    EXPECT_EQ(element->text(QAccessible::Value), expected(0));
    EXPECT_DOUBLE_EQ(bar->value(), -1) << "the stored value is kept as given";
}

} // namespace
