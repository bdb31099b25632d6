#include "Features/MainWindow/Views/ZodizIntroScene.h"

#include "Features/MainWindow/Models/HubIntroStage.h"
#include "HubIntroSceneRendering.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// On virtual time, as every animated view in the tests.
class ZodizIntroSceneTest : public ViewTimingTest {
protected:
    // The film alone on a stage of its own size, over the window colour.
    QImage render(int step, int tick) {
        QImage image(static_cast<int>(HubIntroStage::kWidth), static_cast<int>(HubIntroStage::kHeight),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(toQColor(theme.window()));
        QPainter painter(&image);
        film.paint(painter, film.frame(step, tick, {}), step, theme);
        painter.end();
        return image;
    }

    QColor at(const QImage& image, double x, double y) {
        return colorAt(image, QPoint(static_cast<int>(x), static_cast<int>(y)));
    }

    TavrinTheme theme;
    ZodizIntroScene film;
};

} // namespace

TEST_F(ZodizIntroSceneTest, RendersEveryStepOnTheStage) {
    for (int step = 0; step < 3; ++step) {
        for (int tick : {0, 7}) {
            const QImage image = renderIntroScene(TavrinModuleID::zodiz, step, tick, theme);
            saveIntroScene(image, TavrinModuleID::zodiz, step, tick);
            EXPECT_EQ(image.size(), QSize(736, 340));
            // The film's own notch hangs at the top centre, over the menu bar.
            EXPECT_TRUE(colorsClose(at(image, 368, 8), toQColor(theme.surfaceZodiz()), 12)) << step;
        }
    }
    // On the stage, the current tab's capsule stands where the layout puts it.
    const auto frame = film.frame(1, 8, {});
    const auto* current = frame.piece("tab4");
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->value("current"), 1);
    const QImage staged = renderIntroScene(TavrinModuleID::zodiz, 1, 8, theme);
    EXPECT_FALSE(colorsClose(at(staged, current->x + 5, current->y + current->height / 2),
                             toQColor(theme.surfaceZodiz()), 4));
    const auto* other = frame.piece("tab3");
    EXPECT_TRUE(colorsClose(at(staged, other->x + 5, other->y + other->height / 2),
                            toQColor(theme.surfaceZodiz()), 4));
}

TEST_F(ZodizIntroSceneTest, MusicProgressFillsAsTheSongPlays) {
    const auto early = film.frame(0, 6, {});
    const auto* notch = early.piece("zodiz");
    ASSERT_NE(notch, nullptr);
    // 18 s of 204 fill 30 of 344 points; 150 s (tick 50) fill 253.
    const double barY = 30 + 56 + 12 + 2;
    const double x = notch->x + 18 + 100;
    EXPECT_FALSE(colorsClose(at(render(0, 6), x, barY), toQColor(theme.accent()), 24));
    EXPECT_TRUE(colorsClose(at(render(0, 50), x, barY), toQColor(theme.accent()), 24));
}

TEST_F(ZodizIntroSceneTest, HighlightedTabFollowsTheLayout) {
    for (int tick : {6, 8}) {
        const auto frame = film.frame(1, tick, {});
        const QImage image = render(1, tick);
        for (int index = 0; index < 5; ++index) {
            const auto* tab = frame.piece("tab" + std::to_string(index));
            ASSERT_NE(tab, nullptr);
            // The capsule's left end, clear of the symbol.
            const QColor edge = at(image, tab->x + 5, tab->y + tab->height / 2);
            const bool current = tab->value("current") != 0;
            // Only the current tab's capsule covers the notch's surface.
            EXPECT_EQ(!colorsClose(edge, toQColor(theme.surfaceZodiz()), 4), current)
                << tick << " tab " << index;
        }
    }
}

TEST_F(ZodizIntroSceneTest, EqualiserBarsStandAsTallAsTheLayoutSays) {
    // Bar 1 is 10 high at tick 6 and 13 at tick 7.
    for (int tick : {6, 7}) {
        const auto frame = film.frame(2, tick, {});
        const auto* bar = frame.piece("bar1");
        ASSERT_NE(bar, nullptr);
        const QImage image = render(2, tick);
        const double x = bar->x + bar->width / 2;
        EXPECT_TRUE(colorsClose(at(image, x, 16), toQColor(theme.accent()), 40)) << tick;
        EXPECT_EQ(colorsClose(at(image, x, 16 - 5.8), toQColor(theme.accent()), 60), tick == 7) << tick;
    }
}

TEST_F(ZodizIntroSceneTest, StillPartsArePaintedOncePerLook) {
    for (int tick = 6; tick < 12; ++tick) {
        render(2, tick);
    }
    EXPECT_EQ(film.notchPaintCount(), 1);
    theme = TavrinTheme::builtIn(TavrinAppearance::light);
    render(2, 12);
    EXPECT_EQ(film.notchPaintCount(), 2);
}
