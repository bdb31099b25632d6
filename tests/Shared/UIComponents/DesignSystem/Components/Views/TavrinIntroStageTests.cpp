/*
 * Renders the pieces of the intro stage (desktop, window, keys and callout) into images over a
 * grey ground and probes single pixels at fixed places. The desktop takes two themes: its own
 * comes from the view environment, while the notch's comes from the published `zodizThemes`, so
 * each can change without the other. The window, keys and callout are painted through `drawAt` at
 * a chosen offset, which their probes add to the expected positions.
 */
#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroDesktop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroKey.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

// Opaque mid grey, which shows through wherever a widget leaves a pixel unpainted and mixes into
// translucent colours.
const TavrinRGB kGround{0.5, 0.5, 0.5, 1};

// Returns a widget of one flat colour, whose edges are easy to find in a picture. It has no
// parent; each use hands it straight to the constructor of a desktop or window. Without
// `setAutoFillBackground` Qt would not fill it with the palette's window colour.
QWidget* solid(QSize size, const QColor& color) {
    auto* widget = new QWidget;
    widget->setFixedSize(size);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

const char* appearanceName(const TavrinTheme& theme) {
    return theme.isLight() ? "light" : "dark";
}

class TavrinIntroStageTests : public ::testing::Test {
protected:
    // Qt widgets can't be built before the application object exists, so it is asked for before
    // any test body runs.
    TavrinIntroStageTests() { qtTestApp(); }
    // The notch's own theme, apart from the window's.
    platform::Published<TavrinTheme> zodizThemes{TavrinTheme::dark()};
};

TEST_F(TavrinIntroStageTests, DesktopShowsTheRestingZodizOnlyWhenAsked) {
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        for (const bool showsZodiz : {false, true}) {
            TavrinIntroDesktop desktop(zodizThemes, showsZodiz, nullptr);
            ViewEnvironment::setTheme(&desktop, *theme);
            // The probe positions below belong to this size: 368 is the middle of 736, and row 339
            // is the last one.
            desktop.resize(736, 340);
            const QImage picture = controltest::renderOn(desktop, kGround);
            saveViewImage(picture, QStringLiteral("TavrinIntroStage"),
                          showsZodiz ? QStringLiteral("desktop") : QStringLiteral("desktop-bare"),
                          QString::fromLatin1(appearanceName(*theme)));
            // Read from `zodizThemes`, which stays dark here even in the pass where the window
            // theme is light.
            const QColor notch = toQColor(zodizThemes.get().surfaceZodiz());
            // The middle of the menu bar, and a point the notch's rounded
            // bottom corner leaves free.
            EXPECT_EQ(controltest::colourAt(picture, {368, 11}, notch, 6), showsZodiz)
                << appearanceName(*theme);
            EXPECT_TRUE(controltest::colourAt(picture, {442, 21}, notch, 6) == false);
            // 68 to the left of the middle is still within the notch, so it spans clearly more
            // than its centre point.
            EXPECT_EQ(controltest::colourAt(picture, {300, 11}, notch, 6), showsZodiz);
            // A placeholder bar of the leading group.
            const QColor bar = colorAt(picture, {27, 11});
            // Same column as the bar but six rows lower, where only the menu bar's own ground
            // should show.
            const QColor beside = colorAt(picture, {27, 17});
            EXPECT_FALSE(colorsClose(bar, beside, 3)) << appearanceName(*theme);
            // Clipped to the rounded corner: the ground shows at the very corner.
            EXPECT_TRUE(controltest::colourAt(picture, {0, 0}, toQColor(kGround), 2));
            // Bottom right is the window colour, top left leans to the accent.
            EXPECT_TRUE(controltest::colourAt(picture, {700, 330}, toQColor(theme->window()), 10));
        }
    }
}

TEST_F(TavrinIntroStageTests, IncreasedContrastStrengthensTheDesktopBorder) {
    std::vector<QColor> borders;
    for (const bool contrast : {false, true}) {
        const TavrinTheme& base = TavrinTheme::dark();
        // Copies the dark theme's settings, so that the two passes differ in contrast alone.
        const TavrinTheme theme(base.appearance, base.player, base.progressStyle, base.isTintEnabled,
                                base.neon, base.dimsDuringFocus, contrast, base.zodizTextScale,
                                base.accentVivid, std::nullopt);
        TavrinIntroDesktop desktop(zodizThemes, false, nullptr);
        ViewEnvironment::setTheme(&desktop, theme);
        desktop.resize(736, 340);
        const QImage picture = controltest::renderOn(desktop, kGround);
        const TavrinRGB line = contrast ? theme.strongLine() : theme.neutrals.hairline;
        // The line may be translucent, so the expected border is the line colour composited over
        // what the desktop shows two rows above the bottom row.
        const QColor under = colorAt(picture, {368, 337});
        const QColor expected =
            toQColor(line.composited(TavrinRGB{under.redF(), under.greenF(), under.blueF(), 1}));
        EXPECT_TRUE(controltest::colourAt(picture, {368, 339}, expected, 14)) << contrast;
        borders.push_back(colorAt(picture, {368, 339}));
    }
    // The first entry is the normal border and the second the strengthened one. This catches a
    // border that fits both expectations only because of the tolerance.
    EXPECT_FALSE(colorsClose(borders[0], borders[1], 4));
}

TEST_F(TavrinIntroStageTests, DesktopContentStartsAtTheTopLeftOverTheMenuBar) {
    // The content covers x 0 to 399 and y 0 to 59. So 20 and 380 fall on red, and 420 lies just
    // past its right side although still within the notch.
    TavrinIntroDesktop desktop(zodizThemes, true, solid({400, 60}, Qt::red));
    desktop.resize(736, 340);
    const QImage picture = controltest::renderOn(desktop, kGround);
    EXPECT_TRUE(controltest::colourAt(picture, {20, 5}, Qt::red, 2));
    EXPECT_TRUE(controltest::colourAt(picture, {380, 11}, Qt::red, 2)) << "over the notch too";
    EXPECT_FALSE(controltest::colourAt(picture, {420, 11}, Qt::red, 2));
    EXPECT_FALSE(desktop.content()->isVisible());
    EXPECT_EQ(desktop.focusPolicy(), Qt::NoFocus);
}

TEST_F(TavrinIntroStageTests, ANewZodizThemeRepaintsOnlyTheNotchPicture) {
    TavrinIntroDesktop desktop(zodizThemes, true, nullptr);
    desktop.resize(736, 340);
    const QImage before = controltest::renderOn(desktop, kGround);
    EXPECT_EQ(controltest::renderOn(desktop, kGround), before);
    // Two renders but one backdrop paint: the second has to come from the cached picture and still
    // match the first exactly.
    EXPECT_EQ(desktop.backdropPaintCount(), 1) << "the backdrop is copied while nothing changed";
    TavrinTheme red = TavrinTheme::dark();
    red.neutrals.surfaceZodiz = {0.9, 0.1, 0.1, 1};
    // Publishing the theme is the only signal the desktop gets; nothing here asks it to update.
    zodizThemes.set(red);
    const QImage after = controltest::renderOn(desktop, kGround);
    EXPECT_TRUE(controltest::colourAt(after, {368, 11}, toQColor(red.surfaceZodiz()), 4));
    EXPECT_TRUE(controltest::colourAt(after, {27, 11}, colorAt(before, {27, 11}), 1))
        << "the window theme stays";
}

TEST_F(TavrinIntroStageTests, WindowScalesOnlyItsContent) {
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        TavrinIntroWindow window(QStringLiteral("Clipboard"), {760, 330}, 0.72, solid({760, 330}, Qt::blue));
        ViewEnvironment::setTheme(&window, *theme);
        // 760 × 0.72 = 547.2 and 330 × 0.72 = 237.6. The widget's size is in whole pixels, so it
        // takes 548 to hold the fractional width.
        EXPECT_DOUBLE_EQ(window.windowSize().width(), 547.2);
        EXPECT_DOUBLE_EQ(window.contentRect().height(), 237.6);
        EXPECT_EQ(window.size(), QSize(548, 261));
        QImage stage(640, 340, QImage::Format_ARGB32);
        stage.fill(toQColor(kGround));
        {
            QPainter painter(&stage);
            // Draws at (40, 30), hence the 40 and 30 added in each probe below.
            window.drawAt(painter, {40, 30}, *theme);
        }
        saveViewImage(stage, QStringLiteral("TavrinIntroStage"), QStringLiteral("window"),
                      QString::fromLatin1(appearanceName(*theme)));
        // 24 steps over the title bar, and 100 more lands well inside the content.
        EXPECT_TRUE(controltest::colourAt(stage, {40 + 300, 30 + 24 + 100}, Qt::blue, 2));
        EXPECT_TRUE(controltest::colourAt(stage, {40 + 500, 30 + 10}, toQColor(theme->window()), 3));
        EXPECT_TRUE(controltest::colourAt(stage, {40 + 300, 30 + 255}, Qt::blue, 2)) << "the bottom row";
        // Unscaled, the 330-high content would still cover this row; scaled to 237.6 it ends
        // before it.
        EXPECT_FALSE(controltest::colourAt(stage, {40 + 300, 30 + 264}, Qt::blue, 60))
            << "cut at the content";
        // The first dot.
        EXPECT_FALSE(controltest::colourAt(stage, {40 + 12, 30 + 11}, toQColor(theme->window()), 3));
    }
}

TEST_F(TavrinIntroStageTests, KeysAreAtLeast38By28AndCalloutsHugTheirText) {
    TavrinIntroKey letter(QStringLiteral("C"));
    TavrinIntroKey ctrl(QStringLiteral("Ctrl"));
    TavrinIntroKey longer(QStringLiteral("Ctrl Shift"));
    // One letter is narrower than a key's minimum and so shows the minimum size itself.
    EXPECT_EQ(letter.sizeHint(), QSize(38, 28));
    EXPECT_EQ(ctrl.sizeHint().height(), 28);
    // Past the minimum the width follows the text, here to more than 58.
    EXPECT_GT(longer.sizeHint().width(), 38 + 20);
    TavrinIntroCallout callout(QStringLiteral("Copied"));
    TavrinIntroCallout twoLines(QStringLiteral("Copied\nagain"));
    EXPECT_GT(twoLines.sizeHint().height(), callout.sizeHint().height() + 10);

    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        QImage stage(240, 80, QImage::Format_ARGB32);
        stage.fill(toQColor(kGround));
        {
            QPainter painter(&stage);
            ctrl.drawAt(painter, {10, 10}, *theme);
            letter.drawAt(painter, {60, 10}, *theme);
            callout.drawAt(painter, {110, 12}, *theme);
        }
        saveViewImage(stage, QStringLiteral("TavrinIntroStage"), QStringLiteral("keys"),
                      QString::fromLatin1(appearanceName(*theme)));
        // Two pixels in and four down from the key's origin (60, 10), on the cap and clear of the
        // letter.
        EXPECT_TRUE(controltest::colourAt(stage, {62, 14}, toQColor(theme->windowCard()), 6));
        // The raised edge below the cap.
        EXPECT_TRUE(
            controltest::colourAt(stage, {79, 39}, controltest::onGround(theme->strongLine(), kGround), 12));
        // Four pixels in at mid-height lies on the bubble's fill, before the text begins.
        EXPECT_TRUE(controltest::colourAt(stage, {114, 12 + callout.sizeHint().height() / 2},
                                          toQColor(theme->accent()), 6));
    }
}

} // namespace
