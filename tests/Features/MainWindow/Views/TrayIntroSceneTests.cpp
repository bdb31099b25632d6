#include "Features/MainWindow/Views/TrayIntroScene.h"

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
class TrayIntroSceneTest : public ViewTimingTest {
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
    TrayIntroScene film;
};

} // namespace

TEST_F(TrayIntroSceneTest, RendersEveryStepOnTheStage) {
    for (int step = 0; step < 3; ++step) {
        for (int tick : {0, 7}) {
            const QImage image = renderIntroScene(TavrinModuleID::tray, step, tick, theme);
            saveIntroScene(image, TavrinModuleID::tray, step, tick);
            EXPECT_EQ(image.size(), QSize(736, 340));
        }
    }
    // On the stage, step 0 hangs its open notch at the top centre and the
    // moving card's accent border stands at its frame's left edge.
    const QImage shelf = renderIntroScene(TavrinModuleID::tray, 0, 7, theme);
    EXPECT_TRUE(colorsClose(at(shelf, 368, 8), toQColor(theme.surfaceZodiz()), 12));
    const auto frame = film.frame(0, 7, {});
    const auto* card = frame.piece("dragged");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(
        colorsClose(at(shelf, card->x + 0.8, card->y + card->height / 2), toQColor(theme.accent()), 48));
}

TEST_F(TrayIntroSceneTest, DraggedCardsBorderStandsWhereTheLayoutPutsIt) {
    // In at tick 6 (on the shelf's slot), out at tick 8 (over the downloads
    // window): the accent border of the moving card is at its frame's left edge.
    for (int tick : {6, 8}) {
        const auto frame = film.frame(0, tick, {});
        const auto* card = frame.piece("dragged");
        ASSERT_NE(card, nullptr);
        const QImage image = render(0, tick);
        EXPECT_TRUE(
            colorsClose(at(image, card->x + 0.8, card->y + card->height / 2), toQColor(theme.accent()), 48))
            << tick;
    }
}

TEST_F(TrayIntroSceneTest, DropZoneLightsWhileTheFileIsIn) {
    const auto frame = film.frame(1, 6, {});
    const auto* zone = frame.piece("dropZone");
    ASSERT_NE(zone, nullptr);
    // A point of the zone clear of the label and of the card.
    const double x = zone->x + 20;
    const double y = zone->y + zone->height - 20;
    const QColor lit = at(render(1, 6), x, y);
    const QColor unlit = at(render(1, 8), x, y);
    EXPECT_TRUE(colorsClose(unlit, toQColor(theme.window()), 4));
    EXPECT_FALSE(colorsClose(lit, unlit, 4));
}

TEST_F(TrayIntroSceneTest, StillPartsArePaintedOncePerLook) {
    render(0, 6);
    const int first = film.stillPaintCount();
    for (int tick = 7; tick < 14; ++tick) {
        render(0, tick);
    }
    EXPECT_EQ(film.stillPaintCount(), first);
}
