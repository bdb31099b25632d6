/*
 * Paints the preview strip in its idle, music and focus states and checks the pixels, the size,
 * the child widgets and what accessibility reports. The rendering tests build a preview from a
 * Status and hand it to the fixture's render(), which sets the theme, paints the strip over a grey
 * ground and saves the picture. Expected colours are flattened in the same order as the painting,
 * strip surface first and ground last, so they can be compared with the sampled pixels. Structure
 * is read from ring(), indicator() and frames() on the same preview.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinZodizPreview.h"

#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "Views/ViewTestTiming.h"

#include <QAccessible>
#include <QVBoxLayout>

namespace {

using namespace tavrin::testing;
using Status = TavrinZodizPreview::Status;

class TavrinZodizPreviewTests : public ViewTimingTest {
protected:
    // The strip composited over the screen-top colour it hangs against.
    QImage render(TavrinZodizPreview& preview, const QString& state,
                  const TavrinTheme& theme = TavrinTheme::dark(), const QString& appearance = {}) {
        // The theme has to be in place before painting, because the expected colours are taken
        // from that same theme.
        ViewEnvironment::setTheme(&preview, theme);
        const QImage picture = controltest::renderOn(preview, ground);
        saveViewImage(picture, QStringLiteral("TavrinZodizPreview"), state, appearance);
        return picture;
    }
    // The strip's surface colour as it looks once laid over the ground, which is what an empty
    // part of the strip must show.
    QColor surface(const TavrinTheme& theme = TavrinTheme::dark()) const {
        return controltest::onGround(theme.surfaceZodiz(), ground);
    }

    // An opaque mid grey, so a pixel the strip leaves uncovered can be recognised by its colour.
    TavrinRGB ground{0.5, 0.5, 0.5, 1};
};

TEST_F(TavrinZodizPreviewTests, IdleShowsOnlyTheDimDotInAnEmptyStrip) {
    TavrinZodizPreview preview(Status::idle(), QStringLiteral("Vista previa"));
    const QImage picture = render(preview, QStringLiteral("idle"));
    EXPECT_EQ(preview.size(), QSize(196, 28));
    const TavrinTheme& dark = TavrinTheme::dark();
    // The dot is the primary text colour at 60% of its own alpha. It lies on the surface, so it is
    // composited with the surface before the result goes on the ground.
    const TavrinRGB dot = dark.textPrimary().withAlpha(dark.textPrimary().alpha * 0.6);
    EXPECT_TRUE(controltest::colourAt(picture, {15, 14},
                                      controltest::onGround(dot.composited(dark.surfaceZodiz()), ground), 6));
    // Sampled at mid-height, to the right of the dot, up to 16 pixels from the far end: nothing
    // but the surface may show there.
    for (const int x : {40, 98, 150, 180}) {
        EXPECT_TRUE(controltest::colourAt(picture, {x, 14}, surface(), 2)) << x;
    }
    // Square at the top, rounded at the bottom.
    EXPECT_TRUE(controltest::colourAt(
        picture, {0, 0}, controltest::onGround(dark.zodizLine().composited(dark.surfaceZodiz()), ground), 4));
    // The bottom-left pixel shows the bare ground because the rounded corner cuts it away, while
    // the top-left one above is covered by the outline.
    EXPECT_TRUE(controltest::colourAt(picture, {0, 27}, toQColor(ground), 2));
    EXPECT_EQ(preview.ring(), nullptr);
    EXPECT_EQ(preview.indicator(), nullptr);
}

TEST_F(TavrinZodizPreviewTests, TheOutlineIsDarkOnLightAndLightOnDark) {
    struct Case {
        const char* appearance;
        const TavrinTheme& theme;
    };
    for (const Case& c : {Case{"light", TavrinTheme::light()}, Case{"dark", TavrinTheme::dark()},
                          Case{"liquid", TavrinTheme::liquid()}}) {
        SCOPED_TRACE(c.appearance);
        TavrinZodizPreview preview(Status::idle(), QStringLiteral("p"));
        const QImage picture =
            render(preview, QStringLiteral("idle"), c.theme, QString::fromLatin1(c.appearance));
        const QColor edge =
            controltest::onGround(c.theme.zodizLine().composited(c.theme.surfaceZodiz()), ground);
        // The strip is 196 × 28, so (98, 27) lies on its bottom row, halfway along and clear of
        // both rounded corners. Row 14 at the same x is plain surface.
        EXPECT_TRUE(controltest::colourAt(picture, {98, 27}, edge, 3));
        EXPECT_TRUE(controltest::colourAt(picture, {98, 14}, surface(c.theme), 2));
    }
}

TEST_F(TavrinZodizPreviewTests, MusicShowsTheCoverAndTheIndicatorPlayingOrNot) {
    const TavrinTheme& dark = TavrinTheme::dark();
    // No artwork is given, so the cover falls back to the accent gradient.
    TavrinZodizPreview preview(Status::music(std::nullopt, true), QStringLiteral("p"));
    preview.show();
    QImage picture = render(preview, QStringLiteral("music"));
    EXPECT_EQ(preview.size(), QSize(196, 28));
    // The accent gradient runs from the top-leading corner to the bottom-trailing one.
    EXPECT_TRUE(controltest::colourAt(picture, {14, 8}, toQColor(dark.accent()), 30));
    // The two sample points mirror each other about (20, 14), the middle of the cover. Each is a
    // little inside its corner, where the gradient has already moved off its end colour, hence the
    // tolerance of 30.
    EXPECT_TRUE(controltest::colourAt(picture, {26, 20}, toQColor(dark.accentEnd()), 30));
    ASSERT_NE(preview.indicator(), nullptr);
    EXPECT_TRUE(preview.indicator()->isPlaying());
    EXPECT_EQ(preview.indicator()->barColor(), toQColor(dark.accentVivid));
    const QRect bars = preview.indicator()->geometry();
    // QRectF keeps the exact centre: a rectangle 16 wide starting at 167 gives 175, where
    // QRect::center() would round down to 174.
    EXPECT_EQ(QRectF(bars).center().x(), 175);

    preview.setState(Status::music(std::nullopt, false));
    picture = render(preview, QStringLiteral("music-paused"));
    // Fetched again after setState(), so the test does not depend on the same indicator being
    // kept.
    ASSERT_NE(preview.indicator(), nullptr);
    EXPECT_FALSE(preview.indicator()->isPlaying());
    // A paused indicator must not keep its frame clock running.
    EXPECT_FALSE(preview.indicator()->frameClock().isTicking());
    // The bars still show, at rest, in the accent colour.
    int barPixels = 0;
    // QRect's bottom() and right() are the last pixels inside, so both loops include them. The
    // rectangle was taken while playing, so the bars must stay in place when paused.
    for (int y = bars.top(); y <= bars.bottom(); ++y) {
        for (int x = bars.left(); x <= bars.right(); ++x) {
            // Counts each pixel further than 10 from the strip's surface, whatever its colour.
            barPixels += controltest::colourAt(picture, {x, y}, surface(), 10) ? 0 : 1;
        }
    }
    EXPECT_GT(barPixels, 8);
}

TEST_F(TavrinZodizPreviewTests, ArtworkIsCroppedIntoTheRoundedSquareNeverStretched) {
    // Red, green and blue thirds side by side: only the green middle fits the square.
    QImage wide(300, 100, QImage::Format_ARGB32);
    // The fill also gives the new image defined pixels. The loops then overwrite x 0–99 and
    // 200–299, leaving green at 100–199, exactly the centred 100 × 100 square.
    wide.fill(Qt::green);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            wide.setPixelColor(x, y, Qt::red);
            wide.setPixelColor(x + 200, y, Qt::blue);
        }
    }
    TavrinZodizPreview preview(Status::music(wide, false), QStringLiteral("p"));
    const QImage picture = render(preview, QStringLiteral("music-artwork"));
    // The centre and a point near each side. If the whole width were squeezed in, x = 13 would
    // turn red and x = 26 blue.
    for (const QPoint p : {QPoint(13, 14), QPoint(20, 14), QPoint(26, 14), QPoint(20, 7), QPoint(20, 20)}) {
        EXPECT_TRUE(controltest::colourAt(picture, p, QColor(Qt::green), 12)) << p.x() << "," << p.y();
    }
    // The rounded corner leaves the strip's own colour.
    EXPECT_TRUE(controltest::colourAt(picture, {12, 6}, surface(), 40));
}

TEST_F(TavrinZodizPreviewTests, FocusShowsTheRingInItsPhaseAndTheTimeAsWritten) {
    const TavrinTheme& dark = TavrinTheme::dark();
    for (const bool isRest : {false, true}) {
        SCOPED_TRACE(isRest ? "rest" : "work");
        TavrinZodizPreview preview(Status::focus(0.4, QStringLiteral("18:42"), isRest), QStringLiteral("p"));
        const QImage picture =
            render(preview, isRest ? QStringLiteral("focus-rest") : QStringLiteral("focus"));
        EXPECT_EQ(preview.size(), QSize(196, 28));
        ASSERT_NE(preview.ring(), nullptr);
        EXPECT_EQ(preview.ring()->phase(), isRest ? TavrinRing::Phase::rest : TavrinRing::Phase::work);
        // 14 high at y = 7 centres the ring in the 28 high strip: (28 − 14) / 2 = 7.
        EXPECT_EQ(preview.ring()->geometry(), QRect(12, 7, 14, 14));
        EXPECT_EQ(preview.ring()->lineWidth(), 3.0);
        EXPECT_EQ(preview.indicator(), nullptr);
        // Text pixels in the primary colour, whatever the phase.
        bool primary = false;
        // The time's frame is optional and is dereferenced unchecked, which relies on the focus
        // state providing one.
        const auto time = *preview.frames().time;
        // One matching pixel is enough: glyph edges blend with the surface, so only the core of a
        // stroke comes near the full text colour.
        for (int x = static_cast<int>(time.x); x < static_cast<int>(time.x + time.width); ++x) {
            for (int y = 8; y < 20; ++y) {
                primary = primary || controltest::colourAt(picture, {x, y}, toQColor(dark.textPrimary()), 30);
            }
        }
        EXPECT_TRUE(primary);
    }
}

TEST_F(TavrinZodizPreviewTests, ALongTimeWidensTheStripAndItIgnoresItsParentsSize) {
    const QString markup = QStringLiteral("<b>1:02:03:04:05:06:07:08:09</b>");
    TavrinZodizPreview preview(Status::focus(0.5, markup, false), QStringLiteral("p"));
    const QImage picture = render(preview, QStringLiteral("focus-long"));
    // 196 is the width of the strip in the shorter states. A long time grows it sideways only,
    // never in height.
    EXPECT_GT(preview.width(), 196);
    EXPECT_EQ(preview.height(), 28);
    EXPECT_EQ(picture.height(), 28);
    // The time is painted as written, tags and all: wider than its text alone.
    EXPECT_GT(preview.frames().time->width,
              QFontMetricsF(preview.font()).horizontalAdvance(QStringLiteral("1:02:03:04:05:06:07:08:09")));

    QWidget parent;
    // The column belongs to the parent, and addWidget() makes the preview its child too, so both
    // are deleted with the parent on the stack.
    auto* column = new QVBoxLayout(&parent);
    auto* idle = new TavrinZodizPreview(Status::idle(), QStringLiteral("p"));
    column->addWidget(idle);
    parent.resize(600, 300);
    parent.show();
    // The layout has 600 × 300 to hand out, yet the strip keeps its own size.
    EXPECT_EQ(idle->size(), QSize(196, 28));
}

TEST_F(TavrinZodizPreviewTests, AssistiveTechnologiesSeeOneLabelledElement) {
    TavrinZodizPreview preview(Status::focus(0.5, QStringLiteral("05:00"), false),
                               QStringLiteral("Vista previa de la muesca"));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&preview);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Vista previa de la muesca"));
    // The focus state has a ring widget inside, but it must not be exposed as a separate element.
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
}

} // namespace
