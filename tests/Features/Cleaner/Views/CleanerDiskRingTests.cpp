/*
 * Feeds a CleanerDiskRing its inputs and checks the drawn arcs, the texts, the accessible element
 * and the motion between two states. Colour tests leave the host unshown, so new inputs apply at
 * once, and compare pixels with colours blended the same way. Motion tests show the host first and
 * then advance the stage's loop by hand, reading moment() between steps. A ring at rest or hidden
 * must leave no timer pending in that loop.
 */
#include "Features/Cleaner/Views/CleanerDiskRing.h"

#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

constexpr int kSide = 200;
constexpr double kLine = 18;

// `top` laid over `bottom`, as the painter blends them.
QColor over(const QColor& top, const QColor& bottom) {
    // Each channel is top * a + bottom * (1 - a), so a top channel of 1 over 0 at alpha 0.25 gives
    // 0.25. The result is opaque, so it can serve as the bottom of the next layer: window, then
    // track, then arc.
    const double a = top.alphaF();
    const auto mix = [&](double t, double b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), bottom.redF())),
                            static_cast<float>(mix(top.greenF(), bottom.greenF())),
                            static_cast<float>(mix(top.blueF(), bottom.blueF())));
}

// Multiplies the alpha the colour already has instead of replacing it: 0.5 faded by 0.55 becomes
// 0.275.
QColor faded(TavrinRGB color, double opacity) {
    QColor c = toQColor(color);
    c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
    return c;
}

class CleanerDiskRingTest : public ::testing::Test, protected CleanerPageStage {
protected:
    // Makes the ring once and leaves the host hidden, which is what lets inputs take effect
    // without motion. Tests about motion call showRing() first.
    CleanerDiskRing& ring() {
        if (ring_ == nullptr) {
            ring_ = new CleanerDiskRing(&host);
            host.resize(kSide, kSide);
            ring_->setGeometry(0, 0, kSide, kSide);
        }
        return *ring_;
    }
    void showRing() {
        ring();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // The arcs follow one another clockwise from the top: used from 0 to 0.5, selected to 0.6,
    // unselected to 0.8, and bare track for the rest.
    static CleanerDiskRing::Inputs arcsInputs() {
        return {.arcs = {0.5, 0.1, 0.2},
                .scanProgress = std::nullopt,
                .value = "52 GB",
                .caption = "free of 100 GB",
                .valueIsAccent = false,
                .selectionShare = std::nullopt,
                .accessibilityText = "Disk",
                .lineWidth = kLine};
    }
    // The colour on the middle of the outer stroke a fraction of a turn
    // clockwise from the top, or on the inner ring's.
    static QPoint at(double fraction, bool inner = false) {
        // The outer stroke's middle lies at 100 - 9 = 91 from the centre, the inner ring's at 91 -
        // (9 + 10) = 72. Sine goes to x and minus cosine to y, since y grows downwards, so a
        // quarter turn on the outer ring is the point (191, 100).
        const double radius = kSide / 2.0 - kLine / 2 - (inner ? kLine / 2 + 10 : 0);
        const double angle = 2 * std::numbers::pi * fraction;
        return {static_cast<int>(std::lround(kSide / 2.0 + radius * std::sin(angle))),
                static_cast<int>(std::lround(kSide / 2.0 - radius * std::cos(angle)))};
    }
    QImage render(const QString& state, const TavrinTheme& theme, const QString& appearance) {
        setTheme(theme);
        QImage image = renderWidget(host, {kSide, kSide});
        saveViewImage(image, QStringLiteral("CleanerDiskRing"), state, appearance);
        return image;
    }

    CleanerDiskRing* ring_ = nullptr;
};

TEST_F(CleanerDiskRingTest, DrawsTheThreeArcsOverTheTrackWithTheValueInTheMiddle) {
    ring().setInputs(arcsInputs());
    EXPECT_FALSE(ring().isAnimating()) << "a ring no one sees takes its values at once";
    for (const auto& [theme, appearance] : {std::pair{&TavrinTheme::dark(), QStringLiteral("dark")},
                                            std::pair{&TavrinTheme::light(), QStringLiteral("light")}}) {
        const QImage image = render(QStringLiteral("arcs"), *theme, appearance);
        const QColor window = toQColor(theme->window());
        const QColor track = over(toQColor(theme->track()), window);
        const QColor used = over(faded(theme->textTertiary(), 0.55), track);
        const QColor selected = over(toQColor(theme->accent()), track);
        const QColor unselected = over(toQColor(theme->accentMuted()), track);
        // The fractions keep clear of the joins at 0.5, 0.6 and 0.8, where neighbouring colours
        // may mix.
        const std::pair<double, QColor> samples[] = {
            {0.02, used}, {0.25, used}, {0.48, used}, {0.55, selected}, {0.7, unselected}, {0.9, track},
        };
        for (const auto& [fraction, expected] : samples) {
            const QColor shown = colorAt(image, at(fraction));
            EXPECT_TRUE(colorsClose(shown, expected, 3))
                << appearance.toStdString() << " at " << fraction << ": " << shown.name().toStdString()
                << " for " << expected.name().toStdString();
        }
        EXPECT_TRUE(colorsClose(colorAt(image, {2, 2}), window, 1)) << "the corners stay clear";
        EXPECT_EQ(ring().valueLabel()->color(), theme->textPrimary());
        EXPECT_EQ(ring().captionLabel()->color(), theme->textSecondary());
    }
    // The texts sit one under the other in the middle, at most 136 wide.
    auto* value = ring().valueLabel();
    auto* caption = ring().captionLabel();
    EXPECT_EQ(value->text(), QStringLiteral("52 GB"));
    EXPECT_LE(value->width(), 136);
    EXPECT_EQ(value->geometry().center().x(), caption->geometry().center().x());
    // bottom() is the last row of the value, so 1 more is the row under it, and 4 is the gap. The
    // next check centres the two texts as one block, with some room for rounding.
    EXPECT_EQ(caption->y(), value->geometry().bottom() + 1 + 4);
    EXPECT_NEAR((value->y() + caption->geometry().bottom()) / 2.0, kSide / 2.0, 1.5);

    // One element, labelled by the caller, read as its value.
    auto* element = QAccessible::queryAccessibleInterface(&ring());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Disk"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("52 GB"));
    EXPECT_EQ(element->childCount(), 0);
}

TEST_F(CleanerDiskRingTest, ZeroArcsDrawTheTrackAlone) {
    auto inputs = arcsInputs();
    inputs.arcs = {};
    ring().setInputs(inputs);
    const QImage image = render(QStringLiteral("track"), TavrinTheme::light(), {});
    const QColor track =
        over(toQColor(TavrinTheme::light().track()), toQColor(TavrinTheme::light().window()));
    // 0.0 is the point where the arcs begin, so an empty arc that still left a dot there would be
    // seen.
    for (const double fraction : {0.0, 0.1, 0.3, 0.5, 0.75, 0.95}) {
        EXPECT_TRUE(colorsClose(colorAt(image, at(fraction)), track, 2)) << fraction;
    }
}

TEST_F(CleanerDiskRingTest, AScanShowsItsProgressInsteadOfTheArcsAndTheShareOnAnInnerRing) {
    auto inputs = arcsInputs();
    // The arcs stay in the inputs, so the test can tell that the scan hides them: 0.15 lies within
    // the progress, while 0.5 is past it and must show plain track.
    inputs.scanProgress = 0.3;
    inputs.selectionShare = 0.5;
    // Written with a space, unlike the 30% expected from the accessible element, so the two
    // sources can be told apart.
    inputs.value = "30 %";
    inputs.valueIsAccent = true;
    ring().setInputs(inputs);
    for (const auto& [theme, appearance] : {std::pair{&TavrinTheme::dark(), QStringLiteral("dark")},
                                            std::pair{&TavrinTheme::light(), QStringLiteral("light")}}) {
        const QImage image = render(QStringLiteral("scanning"), *theme, appearance);
        const QColor track = over(toQColor(theme->track()), toQColor(theme->window()));
        const QColor accent = over(toQColor(theme->accent()), track);
        EXPECT_TRUE(colorsClose(colorAt(image, at(0.15)), accent, 3));
        EXPECT_TRUE(colorsClose(colorAt(image, at(0.5)), track, 3)) << "the used arc is hidden";
        EXPECT_TRUE(colorsClose(colorAt(image, at(0.25, true)), accent, 3));
        EXPECT_TRUE(colorsClose(colorAt(image, at(0.75, true)), track, 3));
        EXPECT_EQ(ring().valueLabel()->color(), theme->accentText());
    }
    auto* element = QAccessible::queryAccessibleInterface(&ring());
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("30%")) << "the progress, not the value";
}

TEST_F(CleanerDiskRingTest, ChangesMoveOnFramesUntilTheySettleAndThenNoClockRuns) {
    // Must come before the inputs, because a ring that is not shown would jump to its values and
    // there would be no frames to follow.
    showRing();
    ring().setInputs(arcsInputs());
    EXPECT_TRUE(ring().isAnimating());
    EXPECT_TRUE(ring().frameClock().isTicking());
    EXPECT_EQ(ring().moment().arcs.used, 0) << "it grows from where it stood";

    double last = 0;
    int frames = 0;
    // The limit of 200 frames ends the loop even if the motion never settles; the check on the
    // frame count then fails.
    while (ring().isAnimating() && frames < 200) {
        loop.advance(1.0 / 60);
        ++frames;
        const double used = ring().moment().arcs.used;
        // A spring may pass its target and come back a little, so each frame may fall to 99 % of
        // the one before it. The tiny addend absorbs rounding.
        EXPECT_GE(used + 1e-9, last * 0.99) << "the spring barely overshoots, never turns back far";
        last = used;
    }
    // A spring of 0.32 s settles in well under a second of frames.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 60);
    // Compared exactly, so settling has to land on the targets and not merely near them. One more
    // frame is then allowed for the clock to notice and stop.
    EXPECT_EQ(ring().moment().arcs, (CleanerDiskSpace::Arcs{0.5, 0.1, 0.2}));
    loop.advance(1.0 / 60);
    EXPECT_FALSE(ring().frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    // The same inputs again start nothing.
    ring().setInputs(arcsInputs());
    EXPECT_FALSE(ring().isAnimating());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    // A scan fades the arcs out and grows its progress from the top.
    auto scanning = arcsInputs();
    scanning.scanProgress = 0.4;
    ring().setInputs(scanning);
    // Short enough to catch both values on their way; the 1.5 s below is long enough for them to
    // arrive exactly.
    loop.advance(0.08);
    const auto midway = ring().moment();
    EXPECT_GT(midway.scanShare, 0);
    EXPECT_LT(midway.scanShare, 1);
    EXPECT_GT(midway.progress, 0);
    EXPECT_LT(midway.progress, 0.4);
    loop.advance(1.5);
    EXPECT_EQ(ring().moment().progress, 0.4);
    EXPECT_EQ(ring().moment().scanShare, 1);
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    // Hidden mid-way, the ring runs no clock.
    scanning.scanProgress = 0.9;
    ring().setInputs(scanning);
    // Makes sure a timer was running before the host is hidden, or finding none afterwards would
    // mean nothing.
    EXPECT_GT(loop.pendingTimerCount(), 0u);
    host.hide();
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(CleanerDiskRingTest, ReducedMotionEasesInAFewFrames) {
    // Set up before the inputs arrive, so the whole change runs with reduced motion. It still
    // moves: the used arc is part way at 0.075 s and exactly at 0.5 by 0.175 s.
    const Installation reduce = ViewTiming::installReducesMotion([] { return true; });
    showRing();
    ring().setInputs(arcsInputs());
    loop.advance(0.075);
    EXPECT_GT(ring().moment().arcs.used, 0.1);
    EXPECT_LT(ring().moment().arcs.used, 0.4);
    loop.advance(0.1);
    EXPECT_FALSE(ring().isAnimating());
    EXPECT_EQ(ring().moment().arcs.used, 0.5);
    loop.advance(1.0 / 60);
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(CleanerDiskRingTest, ALongValueShrinksBeforeItIsCutAndTheCaptionKeepsTwoLines) {
    auto inputs = arcsInputs();
    inputs.value = "1234.5 GB";
    inputs.caption = "can be recovered from the disk once the selected items are cleaned, and more words";
    ring().setInputs(inputs);
    auto* value = ring().valueLabel();
    const double shrunk = value->textStyle().size;
    // 21 is 70 % of 30, the smallest size the value may shrink to. This text ends somewhere
    // between the two, and the longer one below reaches the floor and is cut there.
    EXPECT_LT(shrunk, 30);
    EXPECT_GE(shrunk, 21);
    // Equal to a list holding just the full text, which rules out both a second line and an
    // ellipsis.
    EXPECT_EQ(value->lines(value->width()), QStringList{value->text()}) << "shrunk, it fits whole";

    inputs.value = "123456789012345.5 GB";
    ring().setInputs(inputs);
    EXPECT_DOUBLE_EQ(value->textStyle().size, 21);
    const auto lines = value->lines(value->width());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QChar(0x2026))) << "past 70 % it is cut";
    auto* caption = ring().captionLabel();
    const auto captionLines = caption->lines(caption->width());
    // The caption is not shrunk to one line: it wraps, and what does not fit on the second line is
    // replaced by an ellipsis.
    EXPECT_EQ(captionLines.size(), 2);
    EXPECT_TRUE(captionLines[1].endsWith(QChar(0x2026)));
}

} // namespace
