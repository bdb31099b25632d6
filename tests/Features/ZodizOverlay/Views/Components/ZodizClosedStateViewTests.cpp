/*
 * Drives the closed notch's view through a harness of settings, audio, focus timer and cleanup,
 * and checks which pieces show, where they stand and how they fade. A test usually sets the
 * harness, settles the view model's size and then calls make(), which sizes the view from that
 * model. Later changes reach the view through the values it observes, and animations move on as
 * the test advances the loop. Many tests end by checking that no clock or timer is left, since an
 * idle notch should cost nothing.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"

#include "Core/Localization/Loc.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroIconView.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroTimeObserverView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCelebrationSeal.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupPercentObserver.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupRingObserver.h"
#include "OverlayTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/MarqueeText.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

using namespace tavrin::testing;
using Trailing = ZodizClosedStateRules::TrailingContent;

// A small square cover in one colour.
std::shared_ptr<const platform::RGBAImage> artwork(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    auto image = std::make_shared<platform::RGBAImage>();
    image->width = 4;
    image->height = 4;
    // Sixteen opaque pixels of four bytes each fill the 4 by 4 image.
    for (int i = 0; i < 16; ++i) {
        image->pixels.insert(image->pixels.end(), {red, green, blue, 255});
    }
    return image;
}

class ZodizClosedStateViewTests : public ViewTimingTest {
protected:
    // Takes the size from the view model as it stands, so the width and the housing have to be
    // settled before the call. The view starts from the harness's present state: a timer already
    // at work is its starting point, not a change it reacts to.
    std::unique_ptr<ZodizClosedStateView> make() {
        auto view = std::make_unique<ZodizClosedStateView>(h.vm(), h.pomodoro);
        ViewEnvironment::setTheme(view.get(), TavrinTheme::dark(), TavrinAccentRole::brand);
        view->resize(view->sizeHint());
        // On screen, as the root view puts it; it lays out as it is resized.
        view->show();
        return view;
    }

    // The notch as the view model sizes it, or wider where a case needs wings
    // that its activity does not yet give it.
    void closedWidth(double width, ZodizClosedStateView* view = nullptr) {
        // Only the width is replaced; the height stays as the model computed it. Without a view
        // given, the next make() picks the width up. housing() has to come before this call,
        // because it recalculates the size.
        auto size = h.vm().currentSize().get();
        size.width = width;
        h.vm().currentSize().set(size);
        if (view != nullptr) {
            view->resize(view->sizeHint());
        }
    }

    void housing() {
        // The screen goes in first, since the recalculation depends on it. The housing is 185 by
        // 32, the number the tests add their wings to.
        h.useHardwareZodiz(zodizScreen(185, 32));
        h.vm().recalculateCurrentSize();
    }

    void playMusic(bool playing = true) {
        auto track = sampleTrack("Canción", "Artista");
        track.artwork = artwork(220, 40, 40);
        h.audio.play(track, playing);
    }

    void startFocus(std::string intention = "Escribir") {
        h.pomodoro.focusIntention().set(std::move(intention));
        h.pomodoro.progress = 0.4;
        h.pomodoro.time = "14:59";
        // The state is set last, so that whatever reacts to it finds the intention, progress and
        // time already in place.
        h.pomodoro.currentState().set(PomodoroState::work());
    }

    QImage save(ZodizClosedStateView& view, const char* state) {
        const QImage ground = renderWidget(view);
        // On the notch's own black, as the root view draws it.
        QImage picture(ground.size(), QImage::Format_ARGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.drawImage(0, 0, ground);
        // The painter has to let go of the image before it is saved and returned.
        painter.end();
        saveViewImage(picture, QStringLiteral("ZodizClosedStateView"), QString::fromLatin1(state));
        return picture;
    }

    // Sends the press and the release straight to the given widget, in its own coordinates. Qt
    // does not look for a child under the point on this path. The release reports no button held,
    // as Qt does once the last one is up.
    static void click(QWidget& widget, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    }

    // The views are locals of the test bodies and keep working with the harness, which as a
    // fixture member outlives them.
    OverlayHarness h;
};

TEST_F(ZodizClosedStateViewTests, WithNothingGoingOnOnlyTheBrandMarkShows) {
    h.vm().recalculateCurrentSize();
    auto software = make();
    EXPECT_EQ(software->size(), QSize(200, 32));
    EXPECT_EQ(software->derived().trailing, Trailing::brandMark);
    // A 14 point mark in a 200 by 32 row: (200 - 14) / 2 is 93 and (32 - 14) / 2 is 9.
    EXPECT_EQ(software->glyphRect(), QRectF(93, 9, 14, 14)) << "alone and centred";
    EXPECT_EQ(software->glyphLabel().toStdString(), loc("Tavrin"));
    EXPECT_TRUE(software->closedText().isEmpty());
    const QImage picture = save(*software, "software-idle");
    EXPECT_TRUE(colorsClose(colorAt(picture, {100, 12}), toQColor(TavrinTheme::dark().textSecondary()), 60));

    housing();
    auto hardware = make();
    EXPECT_EQ(hardware->size(), QSize(185, 32));
    // No wings: the mark stands 8 points in, at 13 points.
    EXPECT_EQ(hardware->glyphRect(), QRectF(185 - 8 - 13, 9.5, 13, 13));
    save(*hardware, "hardware-idle");
}

TEST_F(ZodizClosedStateViewTests, KeepAwakeShowsTheCupOneSizeSmaller) {
    h.keepAwake.activateKeepAwake();
    h.vm().recalculateCurrentSize();
    auto view = make();
    EXPECT_EQ(view->derived().trailing, Trailing::keepAwake);
    // The brand mark takes 14 points in this same row.
    EXPECT_EQ(view->glyphRect().width(), 13);
    EXPECT_EQ(view->glyphLabel().toStdString(), loc("widgets.caffeine.activeStatus"));
    save(*view, "software-keepawake");
}

TEST_F(ZodizClosedStateViewTests, SoftwareRowShowsItsPiecesGlyphAndText) {
    struct Case {
        const char* state;
        std::function<void()> setUp;
        Trailing trailing;
        bool focusRing;
        bool cover;
        bool cleanupRing;
        // A null pointer stands for the localized title of the work state, which depends on the
        // language; an empty string means that no text shows.
        const char* text;
    };
    // With both music and focus running, the priority decides. Focus first drops the cover, shows
    // the time and takes the intention as text. Music first keeps the cover, waveform and track
    // line, and adds the focus ring. A blank intention, here two spaces and a line break, falls
    // back to the state's title.
    const Case cases[] = {
        {"software-music", [this] { playMusic(); }, Trailing::waveform, false, true, false,
         "Canción \u00B7 Artista"},
        {"software-focus", [this] { startFocus(); }, Trailing::pomodoroTime, true, false, false, "Escribir"},
        {"software-music-focus-musicfirst",
         [this] {
             h.settings.edit([](auto& s) { s.pomodoroPriorityMode = "music"; });
             playMusic();
             startFocus();
         },
         Trailing::waveform, true, true, false, "Canción \u00B7 Artista"},
        {"software-music-focus",
         [this] {
             playMusic();
             startFocus("  \n");
         },
         Trailing::pomodoroTime, true, false, false, nullptr},
        {"software-cleanup", [this] { h.context.cleanupProgress.set(0.42); }, Trailing::cleanupPercent, false,
         false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The cases share one harness, so each starts by clearing what an earlier one may have
        // left: track, timer, cleanup and priority.
        h.audio.play(std::nullopt);
        h.pomodoro.currentState().set(PomodoroState::idle());
        h.context.cleanupProgress.set(std::nullopt);
        h.settings.edit([](auto& s) { s.pomodoroPriorityMode = "focus"; });
        c.setUp();
        h.vm().recalculateCurrentSize();
        auto view = make();
        EXPECT_EQ(view->derived().trailing, c.trailing);
        // isVisibleTo asks whether the piece is hidden within the view, and so does not depend on
        // the state of the window around it.
        EXPECT_EQ(view->focusRing()->isVisibleTo(view.get()), c.focusRing);
        EXPECT_EQ(!view->coverRect().isEmpty(), c.cover);
        EXPECT_EQ(view->cleanupRing()->isVisibleTo(view.get()), c.cleanupRing);
        const std::string expected =
            c.text != nullptr ? std::string(c.text) : PomodoroState::work().localizedTitle();
        EXPECT_EQ(view->closedText().toStdString(), expected);
        save(*view, c.state);
        // Everything fits inside the insets.
        for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(view.get())) {
                // The insets are 12 points at either end of the 200 point row. Qt's right() is the
                // last pixel inside, one less than the true edge.
                EXPECT_GE(child->geometry().left(), 12) << child->metaObject()->className();
                EXPECT_LE(child->geometry().right(), 200 - 12) << child->metaObject()->className();
            }
        }
    }
}

TEST_F(ZodizClosedStateViewTests, PiecesWhoseContentGrowsAreGivenTheirNewWidth) {
    h.context.cleanupProgress.set(0.09);
    h.vm().recalculateCurrentSize();
    auto view = make();
    // Each step adds a digit to the text: from 9 to 10, then to 100.
    for (const double progress : {0.10, 1.0}) {
        SCOPED_TRACE(progress);
        h.context.cleanupProgress.set(progress);
        // A layout request is queued rather than handled on the spot, so the queue is emptied
        // before the width is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(view->cleanupPercent()->width(), view->cleanupPercent()->sizeHint().width());
    }

    h.context.cleanupProgress.set(std::nullopt);
    startFocus("Leer");
    h.vm().recalculateCurrentSize();
    // The new view is built before the old one is destroyed, so for a moment both watch the same
    // harness.
    view = make();
    const int before = view->pomodoroText()->width();
    // The size is not recalculated and the view is not resized here: the text's own change has to
    // bring about the new width.
    h.pomodoro.focusIntention().set("Leer con calma");
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(view->pomodoroText()->width(), before);
    EXPECT_EQ(view->pomodoroText()->width(), view->pomodoroText()->sizeHint().width());
}

TEST_F(ZodizClosedStateViewTests, HardwareWingsPutThePiecesBesideTheHousing) {
    housing();
    h.settings.edit([](auto& s) { s.pomodoroPriorityMode = "music"; });
    playMusic();
    startFocus();
    // Each wing is 44 points plus 24 for an extra piece, which makes 321 in all with the housing.
    closedWidth(185 + 2 * (44 + 24));
    auto view = make();
    EXPECT_TRUE(view->derived().hasWings);
    // The cover leads, 25 points in with one extra; the waveform and the
    // ring stand 13 points from the right edge.
    EXPECT_EQ(view->coverRect(), QRectF(25, 6, 20, 20));
    EXPECT_EQ(view->derived().trailing, Trailing::waveform);
    const QRect ring = view->focusRing()->geometry();
    // Adding 1 to right() gives the true edge, here 321 - 13 = 308. The waveform ends 6 points
    // before the ring begins.
    EXPECT_EQ(ring.right() + 1, view->width() - 13);
    EXPECT_EQ(view->waveform()->geometry().right() + 1 + 6, ring.left());
    EXPECT_TRUE(view->closedText().isEmpty()) << "the hardware notch shows no text";
    const QImage picture = save(*view, "hardware-music-focus");
    // The middle of the cover: 25 + 10 across and 6 + 10 down.
    EXPECT_TRUE(colorsClose(colorAt(picture, {35, 16}), QColor(220, 40, 40), 10)) << "the artwork";

    // With focus first the ring leads and the time takes the right.
    h.settings.edit([](auto& s) { s.pomodoroPriorityMode = "focus"; });
    // The wings shrink to 44 points each, 273 in all, as no extra is left to hold. The loop does
    // not advance before the checks, so the resize has to put the new arrangement in place at
    // once.
    closedWidth(185 + 2 * 44, view.get());
    EXPECT_TRUE(view->coverRect().isEmpty());
    EXPECT_EQ(view->focusRing()->geometry().left(), 13);
    EXPECT_TRUE(view->pomodoroTime()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->waveform()->isVisibleTo(view.get()));
    save(*view, "hardware-focus");

    // A cleanup with music: the ring trails as an extra, the percent waits.
    h.pomodoro.currentState().set(PomodoroState::idle());
    h.context.cleanupProgress.set(0.3);
    // The ring is an extra again, so the 24 points per wing come back.
    closedWidth(185 + 2 * (44 + 24), view.get());
    EXPECT_FALSE(view->coverRect().isEmpty());
    EXPECT_TRUE(view->cleanupRing()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->cleanupPercent()->isVisibleTo(view.get()));
    save(*view, "hardware-music-cleanup");
}

TEST_F(ZodizClosedStateViewTests, ACoverFallsBackToThePlayersIconThenToNothing) {
    housing();
    closedWidth(185 + 88);
    auto track = sampleTrack();
    h.audio.appIcon = artwork(40, 40, 220);
    h.audio.play(track);
    auto view = make();
    EXPECT_EQ(view->coverRect().size(), QSizeF(18, 18));
    save(*view, "hardware-music-appicon");
    h.audio.appIcon.reset();
    // The next track makes the view look for a cover again, and this time there is neither artwork
    // nor an icon to fall back on.
    h.audio.play(sampleTrack("Otra"));
    EXPECT_TRUE(view->coverRect().isEmpty());

    // A new cover fades in.
    playMusic();
    // The cover's rectangle is there at once; its appearance alone starts near zero and grows.
    EXPECT_LT(view->coverAppearance(), 0.1);
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(view->coverAppearance(), 1);
    EXPECT_FALSE(view->frameClock().isTicking());
}

TEST_F(ZodizClosedStateViewTests, AHiddenFocusPageShowsNoTimerAndCelebratesNothing) {
    h.registry.setPageVisible("pomodoro", false);
    startFocus();
    h.vm().recalculateCurrentSize();
    auto view = make();
    EXPECT_FALSE(view->isPomodoroActive());
    EXPECT_FALSE(view->focusRing()->isVisibleTo(view.get()));
    h.pomodoro.highlight().set(PomodoroHighlight{"Meta cumplida"});
    EXPECT_FALSE(view->highlightMessage());
    // With the page visible this step from work to a break would start a celebration.
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    EXPECT_FALSE(view->isCelebrating());
    EXPECT_EQ(view->derived().trailing, Trailing::brandMark);

    // Showing the page again brings the running timer back at once.
    h.registry.setPageVisible("pomodoro", true);
    // The timer stands at the short break by now, which counts as active just as work does.
    EXPECT_TRUE(view->isPomodoroActive());
    EXPECT_TRUE(view->focusRing()->isVisibleTo(view.get()));
}

TEST_F(ZodizClosedStateViewTests, AFinishedBlockBumpsAndShowsTheSealForItsTime) {
    housing();
    closedWidth(185 + 88);
    startFocus();
    auto view = make();
    view->show();
    // The view took over the running state when it was built. The later step to a break is judged
    // against it, and that is how a finished block is recognised.
    EXPECT_EQ(view->lastPomodoroState(), PomodoroState::work());
    h.pomodoro.highlight().set(PomodoroHighlight{"Ciclo completado"});
    EXPECT_EQ(view->derived().trailing, Trailing::highlightSeal);

    // A work block giving way to a break triggers both the view model's bump and the seal.
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    EXPECT_TRUE(h.vm().isBumping().get());
    EXPECT_TRUE(view->isCelebrating());
    ASSERT_NE(view->seal(), nullptr);
    EXPECT_TRUE(view->seal()->isVisibleTo(view.get()));
    // With wings the seal has 15 points; without them it has 13.
    EXPECT_EQ(view->seal()->pointSize(), 15);
    loop.advance(1);
    save(*view, "hardware-celebration");

    // A second block within the first one's time: the first end clears it.
    h.pomodoro.currentState().set(PomodoroState::work());
    h.pomodoro.currentState().set(PomodoroState::longBreak());
    // The second block ends 1 second after the first. The steps below reach 2.39 and then 2.41
    // seconds after the first, and the celebration ends between them. Had the second block started
    // the time afresh, it would last until about 3.4.
    loop.advance(1.39);
    EXPECT_TRUE(view->isCelebrating());
    loop.advance(0.02);
    EXPECT_FALSE(view->isCelebrating());
    ASSERT_NE(view->seal(), nullptr);
    EXPECT_TRUE(view->seal()->isVisibleTo(view.get())) << "it fades out";
    // The highlight symbol returns while the highlight lasts.
    EXPECT_EQ(view->derived().trailing, Trailing::highlightSeal);
    // Enough for the fade out, after which the view holds no seal at all.
    loop.advance(1);
    EXPECT_FALSE(view->isCelebrating());
    EXPECT_EQ(view->seal(), nullptr);
}

TEST_F(ZodizClosedStateViewTests, TheSealFadesInAndOutAlongTheMotionCurve) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        // Declared before the view, so the view is destroyed while this motion setting still
        // holds. It ends with each pass of the loop.
        const auto reduce = ViewTiming::installReducesMotion([reduceMotion] { return reduceMotion; });
        const TavrinAnimationCurve curve = TavrinMotion::standard(reduceMotion);
        // About half way along either curve.
        const double midway = reduceMotion ? curve.duration / 2 : 0.08;
        // On the second pass the timer still stands at the break of the first. The view has to be
        // made while work is running, or the next break would not count as a finished block.
        h.pomodoro.currentState().set(PomodoroState::idle());
        startFocus();
        h.vm().recalculateCurrentSize();
        auto view = make();

        h.pomodoro.currentState().set(PomodoroState::shortBreak());
        // Kept to show further down that the seal fading out is this very one and not a
        // replacement.
        ZodizCelebrationSeal* seal = view->seal();
        ASSERT_NE(seal, nullptr);
        EXPECT_TRUE(seal->isVisibleTo(view.get()));
        EXPECT_LT(view->pieceOpacity(seal), 0.05);
        loop.advance(midway);
        EXPECT_NEAR(view->pieceOpacity(seal), curve.progress(midway), 0.02);
        EXPECT_NEAR(view->pieceOpacity(seal), 0.5, 0.1);
        // While the opacity is between 0 and 1 the piece is drawn through an effect. Its value
        // dates from the last frame and may trail the computed one, so the bounds are wide.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(seal->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        // As of the last frame drawn.
        EXPECT_GT(effect->opacity(), 0.2);
        EXPECT_LT(effect->opacity(), 0.8);
        save(*view, reduceMotion ? "software-celebration-entering-reduced" : "software-celebration-entering");
        loop.advance(1.5);
        EXPECT_DOUBLE_EQ(view->pieceOpacity(seal), 1);
        EXPECT_EQ(seal->graphicsEffect(), nullptr) << "drawn straight once opaque";
        EXPECT_FALSE(view->frameClock().isTicking());

        // Its time up, it stays on screen until it has faded out.
        loop.advance(ZodizClosedStateRules::kCelebrationSeconds - 1.5 - midway);
        ASSERT_FALSE(view->isCelebrating());
        ASSERT_EQ(view->seal(), seal);
        loop.advance(midway);
        EXPECT_TRUE(seal->isVisibleTo(view.get()));
        EXPECT_NEAR(view->pieceOpacity(seal), 1 - curve.progress(midway), 0.02);
        loop.advance(1.5);
        // The view has let go of the seal, so the local pointer must not be used from here on.
        EXPECT_EQ(view->seal(), nullptr);
        EXPECT_FALSE(view->frameClock().isTicking());
        EXPECT_EQ(loop.pendingTimerCount(), 0U) << "nothing runs once the seal is gone";
    }
}

TEST_F(ZodizClosedStateViewTests, TheSealOnScreenKeepsItsLandingAndANewOnePopsAgain) {
    housing();
    closedWidth(185 + 88);
    startFocus();
    auto view = make();
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    ZodizCelebrationSeal* seal = view->seal();
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->pointSize(), 15);
    loop.advance(1);
    ASSERT_DOUBLE_EQ(seal->scale(), 1);

    // The wings fold away: the same seal, one size smaller, neither popping nor fading in afresh.
    closedWidth(185, view.get());
    EXPECT_EQ(view->seal(), seal);
    EXPECT_EQ(seal->pointSize(), 13);
    EXPECT_EQ(seal->size(), QSize(13, 13));
    EXPECT_DOUBLE_EQ(seal->scale(), 1);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(seal), 1);

    // A block ending while the seal fades out brings that seal back from where it stands.
    loop.advance(1.4 + 0.08);
    ASSERT_FALSE(view->isCelebrating());
    const double fading = view->pieceOpacity(seal);
    EXPECT_LT(fading, 0.9);
    h.pomodoro.currentState().set(PomodoroState::work());
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    EXPECT_EQ(view->seal(), seal);
    // No jump: the fade in starts from the opacity the fade out had reached, not from zero.
    EXPECT_NEAR(view->pieceOpacity(seal), fading, 0.02);
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(seal), 1);

    // Once gone, the next block's seal is a new one: it pops again.
    loop.advance(3);
    EXPECT_EQ(view->seal(), nullptr);
    h.pomodoro.currentState().set(PomodoroState::work());
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    ASSERT_NE(view->seal(), nullptr);
    EXPECT_TRUE(view->seal()->hasLanded());
    // A seal that was reused would still stand at 1. A new one starts from 0.4.
    EXPECT_LT(view->seal()->scale(), 0.5);
}

TEST_F(ZodizClosedStateViewTests, ACelebrationEndingAfterTheViewIsGoneWritesNothing) {
    startFocus();
    auto view = make();
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    ASSERT_TRUE(view->isCelebrating());
    // Destroyed in mid celebration, while the delay that ends it is still pending.
    view.reset();
    // The view's delays went with it.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    // Longer than a celebration: a callback left behind would run now, on a view that no longer
    // exists.
    loop.advance(3);

    // Nor does one removed while its seal fades out.
    view = make();
    // The timer was left at the break, so work has to start again before a further break can
    // finish a block.
    h.pomodoro.currentState().set(PomodoroState::work());
    h.pomodoro.currentState().set(PomodoroState::shortBreak());
    loop.advance(ZodizClosedStateRules::kCelebrationSeconds + 0.05);
    ASSERT_FALSE(view->isCelebrating());
    ASSERT_NE(view->seal(), nullptr);
    // This is the other thing that can be pending: not the delay, which has run out, but the frame
    // clock of the fade.
    ASSERT_TRUE(view->frameClock().isTicking());
    view.reset();
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    loop.advance(3);
}

TEST_F(ZodizClosedStateViewTests, AClickAnywhereOpensTheNotch) {
    playMusic();
    h.vm().recalculateCurrentSize();
    auto view = make();
    view->show();
    // On the waveform, where a piece lies, and on empty space at the edge.
    click(*view, view->waveform()->geometry().center());
    EXPECT_EQ(h.vm().state().get(), ZodizState::expanded);
    // Closed in between, so the second check can pass only through the second click.
    h.vm().close();
    // Inside the 12 point inset, where no piece stands.
    click(*view, {2, 2});
    EXPECT_EQ(h.vm().state().get(), ZodizState::expanded);
}

TEST_F(ZodizClosedStateViewTests, OutsideTextIsShownAsWritten) {
    h.audio.play(sampleTrack("<img src=\"x.png\"> & <b>Título</b>", ""));
    auto view = make();
    // The markup comes back character for character. An empty artist still leaves the separator,
    // with nothing after it.
    EXPECT_EQ(view->closedText().toStdString(), "<img src=\"x.png\"> & <b>Título</b> \u00B7 ");
    h.pomodoro.highlight().set(PomodoroHighlight{"<i>Meta</i>"});
    EXPECT_EQ(view->closedText().toStdString(), "<i>Meta</i>");
}

TEST_F(ZodizClosedStateViewTests, ClosedWithNothingPlayingNoClockTicks) {
    h.vm().recalculateCurrentSize();
    auto view = make();
    view->show();
    // Time for anything that began with the view to run out before the timers are counted.
    loop.advance(1);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    // A paused track shows still bars: nothing ticks either.
    playMusic(false);
    loop.advance(1);
    EXPECT_FALSE(view->waveform()->isOscillating());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    // Paused bars are dimmed to 0.45 of full opacity rather than hidden.
    EXPECT_NEAR(view->waveform()->barColor().alphaF(), 0.45, 0.01);
}

TEST_F(ZodizClosedStateViewTests, APausedTitleTooLongForTheRowRestsUntilPlayResumes) {
    const auto track =
        sampleTrack("Un título de canción tan largo que nunca cabe en la fila del notch cerrado",
                    "Una artista con un nombre también largo");
    h.audio.play(track, true);
    h.vm().recalculateCurrentSize();
    auto view = make();
    view->show();
    loop.advance(5);
    // A precondition: if the title fitted, the marquee would rest anyway and the checks after the
    // pause would prove nothing.
    ASSERT_TRUE(view->marquee()->isScrolling()) << "the title is meant to be too long";

    h.audio.isPlaying().set(false);
    loop.advance(1);
    EXPECT_TRUE(view->marquee()->isResting());
    EXPECT_FALSE(view->marquee()->frameClock().isTicking());
    // Pausing takes the title back to its beginning instead of stopping it half way.
    EXPECT_DOUBLE_EQ(view->marquee()->currentOffset(), 0);
    loop.advance(1);
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "a paused notch keeps no clock";

    h.audio.isPlaying().set(true);
    loop.advance(1);
    EXPECT_TRUE(view->marquee()->isScrolling());
}

TEST_F(ZodizClosedStateViewTests, AChangedGlyphScalesInAndTheOldLayoutFadesOut) {
    h.vm().recalculateCurrentSize();
    auto view = make();
    EXPECT_DOUBLE_EQ(view->glyphAppearance(), 1) << "the first frame is already settled";

    // The cup replaces the brand mark, and the glyph's appearance starts again from near zero.
    h.keepAwake.activateKeepAwake();
    EXPECT_LT(view->glyphAppearance(), 0.1);
    EXPECT_TRUE(view->frameClock().isTicking());
    loop.advance(0.1);
    save(*view, "software-keepawake-entering");
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(view->glyphAppearance(), 1);
    EXPECT_FALSE(view->frameClock().isTicking());

    // A screen with a housing: the software row gives way to the wings.
    housing();
    // The view does not follow the new screen by itself in this test; the resize is what gives it
    // the hardware layout.
    view->resize(view->sizeHint());
    EXPECT_TRUE(view->isHardwareLayout());
    // A picture of the old row stays visible over the change and is hidden once it has faded.
    EXPECT_TRUE(view->layoutSnapshot()->isVisible());
    loop.advance(1.5);
    EXPECT_FALSE(view->layoutSnapshot()->isVisible());
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "nothing runs once the change has settled";
}

TEST_F(ZodizClosedStateViewTests, AHighlightEasesInAndOutOverAThirdOfASecond) {
    h.vm().recalculateCurrentSize();
    auto view = make();
    h.pomodoro.highlight().set(PomodoroHighlight{"Meta cumplida"});
    // The line and the seal come in together, half way at half time.
    EXPECT_TRUE(view->marquee()->isVisibleTo(view.get()));
    EXPECT_LT(view->pieceOpacity(view->marquee()), 0.05);
    // The fade takes about 0.3 seconds and is even on both sides of its middle, so 0.15 gives 0.5.
    // The further 0.2 below goes past its end.
    loop.advance(0.15);
    EXPECT_NEAR(view->pieceOpacity(view->marquee()), 0.5, 0.02);
    EXPECT_NEAR(view->glyphAppearance(), 0.5, 0.02);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->marquee()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->opacity(), 0.5, 0.05);
    save(*view, "software-highlight-entering");
    loop.advance(0.2);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(view->marquee()), 1);
    EXPECT_EQ(view->marquee()->graphicsEffect(), nullptr) << "drawn straight once opaque";
    EXPECT_FALSE(view->frameClock().isTicking());

    // It leaves the same way, on screen until it has faded out.
    h.pomodoro.highlight().set(std::nullopt);
    loop.advance(0.15);
    // The text is no longer wanted, but hiding it now would cut the fade short.
    EXPECT_TRUE(view->marquee()->isVisibleTo(view.get()));
    EXPECT_NEAR(view->pieceOpacity(view->marquee()), 0.5, 0.02);
    loop.advance(0.2);
    EXPECT_FALSE(view->marquee()->isVisibleTo(view.get()));
    EXPECT_EQ(view->marquee()->graphicsEffect(), nullptr);
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    // Over a track's line the message is a new line: it fades in afresh.
    playMusic(false);
    // A track's line is at full opacity as soon as it appears, so the value near one half below
    // can come only from the message's own fade.
    ASSERT_EQ(view->pieceOpacity(view->marquee()), 1);
    h.pomodoro.highlight().set(PomodoroHighlight{"Otra meta"});
    EXPECT_EQ(view->closedText().toStdString(), "Otra meta");
    loop.advance(0.15);
    EXPECT_NEAR(view->pieceOpacity(view->marquee()), 0.5, 0.02);
}

TEST_F(ZodizClosedStateViewTests, ACleanupFadesItsPiecesInAndSlidesTheRestAlong) {
    // Paused, so that the bars' own motion keeps no timer of its own.
    playMusic(false);
    h.vm().recalculateCurrentSize();
    auto view = make();
    // Both are taken before the cleanup begins, as the starting point of the slide and the place
    // to return to.
    const QRect before = view->waveform()->geometry();
    const QRectF coverBefore = view->coverRect();

    h.context.cleanupProgress.set(0.2);
    EXPECT_TRUE(view->cleanupRing()->isVisibleTo(view.get()));
    EXPECT_LT(view->pieceOpacity(view->cleanupRing()), 0.05);
    EXPECT_EQ(view->waveform()->geometry(), before) << "it starts where it stood";
    // A short step, so that the ring is caught half faded in and the waveform on its way to the
    // right.
    loop.advance(0.08);
    const QRect during = view->waveform()->geometry();
    EXPECT_GT(view->pieceOpacity(view->cleanupRing()), 0.05);
    EXPECT_LT(view->pieceOpacity(view->cleanupRing()), 0.95);
    EXPECT_GT(during.left(), before.left());
    save(*view, "software-music-cleanup-entering");
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(view->cleanupRing()), 1);
    EXPECT_GT(view->waveform()->geometry().left(), during.left());
    EXPECT_GT(view->coverRect().left(), coverBefore.left()) << "the cover moved over too";
    EXPECT_FALSE(view->frameClock().isTicking());

    // Where it ends is where the row puts it when laid out afresh.
    const QRect settled = view->waveform()->geometry();
    // Qt sends no resize event when the size stays the same, so the height changes by one and back
    // to force a new layout.
    view->resize(view->width(), view->height() + 1);
    view->resize(view->sizeHint());
    EXPECT_EQ(view->waveform()->geometry(), settled);

    h.context.cleanupProgress.set(std::nullopt);
    loop.advance(0.05);
    EXPECT_TRUE(view->cleanupRing()->isVisibleTo(view.get())) << "fading out";
    loop.advance(1.5);
    EXPECT_FALSE(view->cleanupRing()->isVisibleTo(view.get()));
    // With the ring gone, the waveform is back exactly where it first stood.
    EXPECT_EQ(view->waveform()->geometry(), before);
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(ZodizClosedStateViewTests, OnTheHardwareNotchTheStatusGroupFollowsTheMusic) {
    housing();
    closedWidth(185 + 88);
    startFocus();
    auto view = make();
    // Music first has no effect while nothing plays: the time keeps its place.
    h.settings.edit([](auto& s) { s.pomodoroPriorityMode = "music"; });
    EXPECT_TRUE(view->pomodoroTime()->isVisibleTo(view.get()));

    // The music starts: the waveform takes the time's place, crossing it.
    playMusic();
    EXPECT_LT(view->pieceOpacity(view->waveform()), 0.05);
    EXPECT_GT(view->pieceOpacity(view->pomodoroTime()), 0.95);
    // The ring led on the left before. It is placed in the right wing at once and fades in there
    // from zero, instead of sliding over the housing.
    EXPECT_LT(view->pieceOpacity(view->focusRing()), 0.05);
    EXPECT_GT(view->focusRing()->geometry().left(), view->width() / 2);
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(view->waveform()), 1);
    EXPECT_FALSE(view->pomodoroTime()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->frameClock().isTicking());
    // The ring went over to the group as its extra: it came in there, it did not cross the housing.
    EXPECT_GT(view->focusRing()->geometry().left(), view->width() / 2);

    // Paused, the bars dim along the curve rather than at once.
    h.audio.isPlaying().set(false);
    // Read straight after the pause, when the dimming has only begun. The steps below find it part
    // of the way and then settled at 0.45.
    EXPECT_GT(view->waveform()->barColor().alphaF(), 0.9);
    loop.advance(0.08);
    EXPECT_LT(view->waveform()->barColor().alphaF(), 0.9);
    EXPECT_GT(view->waveform()->barColor().alphaF(), 0.5);
    loop.advance(1.5);
    EXPECT_NEAR(view->waveform()->barColor().alphaF(), 0.45, 0.01);
    EXPECT_FALSE(view->frameClock().isTicking()) << "still bars, settled: nothing ticks";
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(ZodizClosedStateViewTests, UnderReducedMotionTheMotionCurveIsTheShortOne) {
    // Installed before the view is made and kept to the end of the test, so both the view's first
    // layout and its later changes come under it.
    const auto reduce = ViewTiming::installReducesMotion([] { return true; });
    playMusic(false);
    h.vm().recalculateCurrentSize();
    auto view = make();

    // A cleanup's ring comes in along the short ease: half way at half its time.
    h.context.cleanupProgress.set(0.2);
    loop.advance(TavrinMotion::reduced().duration / 2);
    EXPECT_NEAR(view->pieceOpacity(view->cleanupRing()), 0.5, 0.05);
    // One and a half durations in all, well past the end of the ease.
    loop.advance(TavrinMotion::reduced().duration);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(view->cleanupRing()), 1);
    EXPECT_FALSE(view->frameClock().isTicking());
    h.context.cleanupProgress.set(std::nullopt);
    // The cleanup's pieces are gone before the highlight starts, so the clock and timer checks at
    // the end concern the highlight alone.
    loop.advance(1);

    // The highlight keeps its own third of a second.
    h.pomodoro.highlight().set(PomodoroHighlight{"Meta cumplida"});
    // The same 0.15 and 0.2 second steps as under full motion: reducing motion does not shorten
    // this fade.
    loop.advance(0.15);
    EXPECT_NEAR(view->pieceOpacity(view->marquee()), 0.5, 0.02);
    loop.advance(0.2);
    EXPECT_DOUBLE_EQ(view->pieceOpacity(view->marquee()), 1);
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
