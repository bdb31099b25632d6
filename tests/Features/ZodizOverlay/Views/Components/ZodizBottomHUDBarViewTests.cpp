/*
 * Renders the bottom HUD bar for volume and brightness events and compares its icon, percent text,
 * geometry and colours with expected values. The fixture brings up the Qt application before a
 * test body builds a widget, builds the events and renders the view at the fixed content width.
 * Other tests check that the bar lets mouse hits through to a sibling below and that its size hint
 * follows the text scale.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizBottomHUDBarView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace tavrin::testing;

// The width of the open notch's content, where the bar is shown.
constexpr int kWidth = 220;

class ZodizBottomHUDBarViewTests : public ::testing::Test {
protected:
    ZodizBottomHUDBarViewTests() { qtTestApp(); }

    static SystemHUDEvent event(HUDType type, float value, bool muted = false) {
        // The level is assigned after construction, so the event carries exactly the number the
        // case gives, NaN included.
        SystemHUDEvent e(type, 0, muted, 0);
        e.value = value;
        return e;
    }

    QImage render(ZodizBottomHUDBarView& view, const TavrinTheme& theme, const char* state) {
        ViewEnvironment::setTheme(&view, theme);
        // The height is the view's own hint, read once the theme is in place; only the width is
        // imposed.
        const QImage picture = renderWidget(view, {kWidth, view.sizeHint().height()});
        saveViewImage(picture, QStringLiteral("ZodizBottomHUDBarView"), QString::fromLatin1(state));
        return picture;
    }
};

TEST_F(ZodizBottomHUDBarViewTests, PillCentredOverAFullWidthLevelBar) {
    struct Case {
        const char* state;
        SystemHUDEvent event;
        const TavrinTheme* theme;
        const char* symbol;
        const char* percent;
        double fill;
    };
    // Muting changes the symbol but not the number: the muted case at 0.6 still reads 60% and
    // fills 0.6 of the bar. A level of zero gets the slashed speaker without being muted, and NaN
    // is expected to look exactly like zero.
    const Case cases[] = {
        {"volume", event(HUDType::volume, 0.5F), &TavrinTheme::dark(), "speaker.wave.2.fill", "50%", 0.5},
        {"volume-muted", event(HUDType::volume, 0.6F, true), &TavrinTheme::dark(), "speaker.slash.fill",
         "60%", 0.6},
        {"volume-0", event(HUDType::volume, 0), &TavrinTheme::dark(), "speaker.slash.fill", "0%", 0},
        {"brightness", event(HUDType::brightness, 0.8F), &TavrinTheme::dark(), "sun.max.fill", "80%", 0.8},
        {"brightness-light", event(HUDType::brightness, 0.2F), &TavrinTheme::light(), "sun.min.fill", "20%",
         0.2},
        {"volume-nan", event(HUDType::volume, std::numeric_limits<float>::quiet_NaN()), &TavrinTheme::dark(),
         "speaker.slash.fill", "0%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ZodizBottomHUDBarView view(c.event);
        const QImage picture = render(view, *c.theme, c.state);
        EXPECT_EQ(view.iconName().toStdString(), c.symbol);
        EXPECT_EQ(view.percentText().toStdString(), c.percent);

        const QRectF pill = view.pillRect();
        EXPECT_NEAR(pill.center().x(), kWidth / 2.0, 0.5);
        // Sampled 4 pixels inside the pill's left edge at mid height, near the edge rather than in
        // the middle where the content stands.
        EXPECT_TRUE(
            colorsClose(colorAt(picture, {static_cast<int>(pill.left()) + 4, pill.center().toPoint().y()}),
                        toQColor(c.theme->cardRaised()), 12));

        auto* bar = view.levelBar();
        EXPECT_EQ(bar->geometry(), QRect(0, view.height() - 3, kWidth, 3));
        EXPECT_EQ(bar->barHeight(), 3);
        EXPECT_FALSE(bar->showsKnob());
        // A level above zero fills at least 3 points, the bar's own height, while zero fills
        // nothing. With 220 points, 0.2 gives 44, and the minimum takes over below about 1.4%.
        const double expectedFill = c.fill > 0 ? std::max(kWidth * c.fill, 3.0) : 0.0;
        EXPECT_NEAR(bar->fillRect().width(), expectedFill, 0.5);
        const auto levelColour =
            c.event.type == HUDType::brightness ? c.theme->rest() : c.theme->textPrimary();
        EXPECT_EQ(*bar->overrideColor(), toQColor(levelColour));
    }
}

TEST_F(ZodizBottomHUDBarViewTests, ClicksReachTheViewBeneath) {
    QWidget parent;
    parent.resize(kWidth, 40);
    auto* beneath = new QWidget(&parent);
    beneath->setGeometry(0, 0, kWidth, 40);
    auto* view = new ZodizBottomHUDBarView(event(HUDType::volume, 0.4F), &parent);
    view->setGeometry(0, 0, kWidth, 40);
    // The second point, at y 38, lies in the 3 point level bar at the bottom. The view was added
    // last and so lies on top, yet childAt must find the sibling under it at both points.
    for (const QPoint point : {view->pillRect().center().toPoint(), QPoint(kWidth / 2, 38)}) {
        EXPECT_EQ(parent.childAt(point), beneath);
    }
}

TEST_F(ZodizBottomHUDBarViewTests, ALargerTextScaleGrowsThePill) {
    ZodizBottomHUDBarView view(event(HUDType::volume, 0.5F));
    const QSize normal = view.sizeHint();
    ViewEnvironment::setTextScale(&view, 1.3);
    EXPECT_GT(view.sizeHint().width(), normal.width());
    EXPECT_GT(view.sizeHint().height(), normal.height());
}

} // namespace
