/*
 * Paints the focus intro's film at chosen steps and ticks and compares pixels with the places and
 * colours its layout gives. A step picks the scene and a tick the moment within it; a frame made
 * from both holds named pieces, which the painter draws and the tests use to find where to look.
 * One route renders the whole intro scene, the other paints a film object directly, so that its
 * kept window picture can be followed from one call to the next. The time is passed in, so the
 * same step and tick give the same picture on any day.
 */
#include "Features/MainWindow/Views/FocusIntroScene.h"

#include "Features/MainWindow/Models/FocusIntroLayout.h"
#include "HubIntroSceneRendering.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/QtTestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

// Counts the pixels within 10 of the colour. Both ends of the area are included, as a QRect's
// right and bottom are its last column and row, and the area must lie inside the image.
int pixelsLike(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += colorsClose(colorAt(image, {x, y}), color, 10) ? 1 : 0;
        }
    }
    return count;
}

// Rounds outward, so a piece at a fractional position keeps the pixels it covers only in part.
QRect rectOf(const HubIntroPiece& piece) {
    return QRectF(piece.x, piece.y, piece.width, piece.height).toAlignedRect();
}

// From 2001 to 2026 there are 25 years with 6 leap days: 9131 days of 86,400 seconds.
constexpr double kNow = 788'918'400; // 2026-01-01 UTC, seconds since 2001

// Takes the film by reference because it keeps its window picture between calls; a copy or a new
// film each time would defeat the paint counts below.
QImage paintFilm(FocusIntroScene& film, int step, int tick, const TavrinTheme& theme) {
    QImage image(736, 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    film.paint(painter, film.frame(step, tick, {kNow}), step, theme);
    return image;
}

using FocusIntroSceneTests = ViewTimingTest;

TEST_F(FocusIntroSceneTests, RendersEachStepWhereItsLayoutPutsItsPieces) {
    for (const TavrinTheme& theme : {TavrinTheme::dark(), TavrinTheme::light()}) {
        for (int step : {0, 1, 2}) {
            for (int tick : {0, 7}) {
                SCOPED_TRACE(testing::Message() << "step " << step << " tick " << tick);
                const QImage image = renderIntroScene(TavrinModuleID::focus, step, tick, theme);
                ASSERT_EQ(image.size(), QSize(736, 340));
                if (theme.isLight()) {
                    saveViewImage(image, QStringLiteral("HubIntroScene"),
                                  QStringLiteral("focus-%1").arg(step),
                                  QStringLiteral("t%1-light").arg(tick));
                } else {
                    EXPECT_FALSE(saveIntroScene(image, TavrinModuleID::focus, step, tick).isEmpty());
                }
                // Kept in a local because the pieces below are references into it.
                const HubIntroFrame frame = FocusIntroLayout::frame(step, tick, {kNow});
                const HubIntroPiece& window = *frame.piece("window");
                // 14 pixels in from the window's right edge and 11 below its top is bare title
                // bar, so the theme's window colour must show there.
                const QPoint titleBar(static_cast<int>(window.x + window.width - 14),
                                      static_cast<int>(window.y + 11));
                EXPECT_TRUE(colorsClose(colorAt(image, titleBar), toQColor(theme.window()), 10));
                const HubIntroPiece& callout = *frame.piece("callout");
                // One row of pixels through the middle of the callout, across the whole picture.
                // More than 20 of them in the accent colour show that the callout was drawn at the
                // height its layout gives.
                const QRect row(0, static_cast<int>(callout.y + callout.height / 2), 736, 1);
                EXPECT_GT(pixelsLike(image, row, toQColor(theme.accent())), 20);
            }
        }
    }
}

TEST_F(FocusIntroSceneTests, TheTimerStepHangsItsOwnNotchWithTheCountdown) {
    // No resolver runs here: the film's notch takes the built-in theme, as
    // the stage's resting notch does.
    const TavrinTheme notch = TavrinTheme::dark();
    // The light theme sets the dark notch off from the menu bar around it; in a dark scene the
    // check just outside the notch would tell less.
    const QImage timer = renderIntroScene(TavrinModuleID::focus, 0, 6, TavrinTheme::light());
    const HubIntroFrame frame = FocusIntroLayout::frame(0, 6, {});
    const HubIntroPiece& zodiz = *frame.piece("zodiz");
    // Inside the 200-wide notch, near its square top corners; beyond it,
    // the light menu bar.
    EXPECT_TRUE(
        colorsClose(colorAt(timer, {static_cast<int>(zodiz.x) + 4, 3}), toQColor(notch.surfaceZodiz()), 8));
    EXPECT_TRUE(colorsClose(colorAt(timer, {static_cast<int>(zodiz.x + zodiz.width) - 4, 3}),
                            toQColor(notch.surfaceZodiz()), 8));
    EXPECT_FALSE(
        colorsClose(colorAt(timer, {static_cast<int>(zodiz.x) - 8, 3}), toQColor(notch.surfaceZodiz()), 8));
    // The dot in the notch's accent.
    EXPECT_GT(pixelsLike(timer, rectOf(zodiz), toQColor(notch.accent())), 6);
    // The countdown moves the notch's picture each tick.
    const QImage next = renderIntroScene(TavrinModuleID::focus, 0, 7, TavrinTheme::light());
    // Only the notch's area is compared, so movement elsewhere in the scene cannot stand in for
    // the countdown.
    EXPECT_GT(differingPixels(timer.copy(rectOf(zodiz)), next.copy(rectOf(zodiz)), 16), 5);
}

TEST_F(FocusIntroSceneTests, TheHistoryFillsInAndStartsAgain) {
    FocusIntroScene film;
    // The rectangle is a copy, so the temporary frame behind the piece may go at the end of this
    // line.
    const QRect activity = rectOf(*film.frame(2, 6, {kNow}).piece("activity"));
    const QImage at6 = paintFilm(film, 2, 6, TavrinTheme::dark());
    // Ticks 6 and 20 are 14 apart and must look the same, so the history repeats; tick 14 is then
    // the start of the second round, and tick 11 shows it full.
    EXPECT_FALSE(framesDiffer(at6, paintFilm(film, 2, 20, TavrinTheme::dark())));
    const QImage full = paintFilm(film, 2, 11, TavrinTheme::dark());
    const QImage first = paintFilm(film, 2, 14, TavrinTheme::dark());
    EXPECT_GT(differingPixels(at6.copy(activity), full.copy(activity), 16), 100);
    EXPECT_GT(differingPixels(at6.copy(activity), first.copy(activity), 16), 100);
}

TEST_F(FocusIntroSceneTests, PaintsTheWindowAgainOnlyWhenItsValuesChange) {
    FocusIntroScene film;
    paintFilm(film, 1, 6, TavrinTheme::dark());
    // The same values again: the window's kept picture is used and the count stays at 1.
    paintFilm(film, 1, 6, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 1);
    paintFilm(film, 1, 7, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 2) << "a second less on the clock";
    // The count runs on from above: this new step makes it 3, and ticks 12 and 13 must add
    // nothing, although the tick itself has changed.
    paintFilm(film, 2, 11, TavrinTheme::dark());
    paintFilm(film, 2, 12, TavrinTheme::dark());
    paintFilm(film, 2, 13, TavrinTheme::dark());
    EXPECT_EQ(film.windowPaintCount(), 3) << "a full history at rest keeps its picture";
    // Its pieces are pictures: none of them runs a clock of its own.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
