#include "Features/MainWindow/Views/CleanerIntroScene.h"

#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Features/MainWindow/Models/CleanerIntroLayout.h"
#include "HubIntroSceneRendering.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/QtTestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

// A point in the window's title bar away from its dots and title: it shows
// the window's own colour.
QPoint titleBarPoint(const HubIntroPiece& window) {
    return {static_cast<int>(window.x + window.width - 14), static_cast<int>(window.y + 11)};
}

int pixelsLike(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += colorsClose(colorAt(image, {x, y}), color, 10) ? 1 : 0;
        }
    }
    return count;
}

QRect rectOf(const HubIntroPiece& piece) {
    return QRectF(piece.x, piece.y, piece.width, piece.height).toAlignedRect();
}

QImage paintFilm(CleanerIntroScene& film, int step, int tick, const TavrinTheme& theme) {
    QImage image(736, 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    film.paint(painter, film.frame(step, tick, {}), step, theme);
    return image;
}

using CleanerIntroSceneTests = ViewTimingTest;

TEST_F(CleanerIntroSceneTests, RendersEachStepWhereItsLayoutPutsTheWindow) {
    for (const TavrinTheme& theme : {TavrinTheme::dark(), TavrinTheme::light()}) {
        for (int step : {0, 1, 2}) {
            for (int tick : {0, 7}) {
                SCOPED_TRACE(testing::Message() << "step " << step << " tick " << tick);
                const QImage image = renderIntroScene(TavrinModuleID::cleaner, step, tick, theme);
                ASSERT_EQ(image.size(), QSize(736, 340));
                if (theme.isLight()) {
                    saveViewImage(image, QStringLiteral("HubIntroScene"),
                                  QStringLiteral("cleaner-%1").arg(step),
                                  QStringLiteral("t%1-light").arg(tick));
                } else {
                    EXPECT_FALSE(saveIntroScene(image, TavrinModuleID::cleaner, step, tick).isEmpty());
                }
                const HubIntroFrame frame = CleanerIntroLayout::frame(step, tick, {});
                const HubIntroPiece& window = *frame.piece("window");
                EXPECT_TRUE(colorsClose(colorAt(image, titleBarPoint(window)), toQColor(theme.window()), 10));
                // Left of the window lies the desktop's wallpaper.
                const QPoint outside(static_cast<int>(window.x) - 30, static_cast<int>(window.y + 11));
                EXPECT_FALSE(colorsClose(colorAt(image, outside), toQColor(theme.window()), 3));
                // The call-out's capsule fills its row with the accent colour.
                if (const HubIntroPiece* callout = frame.piece("callout")) {
                    const QRect row(0, static_cast<int>(callout->y + callout->height / 2), 736, 1);
                    EXPECT_GT(pixelsLike(image, row, toQColor(theme.accent())), 40);
                }
            }
        }
    }
}

TEST_F(CleanerIntroSceneTests, TheScanLoopShowsInTheRingAndRows) {
    CleanerIntroScene film;
    const HubIntroFrame frame = film.frame(0, 6, {});
    const QRect ring = rectOf(*frame.piece("diskRing"));
    const QImage at6 = paintFilm(film, 0, 6, TavrinTheme::dark());
    // Eleven ticks later the loop stands at the same place.
    EXPECT_FALSE(framesDiffer(at6, paintFilm(film, 0, 17, TavrinTheme::dark())));
    // At 11 the scan starts again: the ring's arc is gone, the rows wait.
    const QImage at11 = paintFilm(film, 0, 11, TavrinTheme::dark());
    EXPECT_GT(differingPixels(at6.copy(ring), at11.copy(ring), 16), 200);
    // The last two stage rows: scanning and pending at 6, pending at 11.
    const QRect lastRows = rectOf(frame.pieces.back()).united(rectOf(frame.pieces[frame.pieces.size() - 2]));
    EXPECT_GT(differingPixels(at6.copy(lastRows), at11.copy(lastRows), 16), 20);
    // The accent arc covers part of the ring at 0.75 and none of it at 0.
    EXPECT_GT(pixelsLike(at6, ring, toQColor(TavrinTheme::dark().accent())),
              pixelsLike(at11, ring, toQColor(TavrinTheme::dark().accent())) + 200);
}

TEST_F(CleanerIntroSceneTests, PaintsAWindowAgainOnlyWhenItsFiguresChange) {
    CleanerIntroScene film;
    paintFilm(film, 1, 0, TavrinTheme::dark());
    paintFilm(film, 1, 6, TavrinTheme::dark());
    paintFilm(film, 1, 400, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 1) << "the plan stands still";
    paintFilm(film, 0, 8, TavrinTheme::dark());
    paintFilm(film, 0, 9, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 2) << "a scan at rest keeps its picture";
    paintFilm(film, 0, 11, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 3);
    paintFilm(film, 0, 11, TavrinTheme::light());
    EXPECT_EQ(film.windowPaintCount(), 4) << "a new theme paints anew";
    // Its pieces are pictures: none of them runs a clock of its own.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(CleanerIntroSceneTests, TheDoneCardOfTheFilmOpensNothing) {
    CleanerResult result;
    result.movedBytes = 1'300'000'000;
    CleanerDoneView view(result, true);
    view.resize(468, 288);
    EXPECT_FALSE(view.amount()->text().isEmpty());
    // With no desktop to ask, the Trash button's press is a no-op.
    view.openTrashButton()->click();
    view.reviewButton()->click();
    view.rescanButton()->click();
}

} // namespace
