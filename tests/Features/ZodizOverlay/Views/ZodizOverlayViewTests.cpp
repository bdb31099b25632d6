/*
 * Runs the whole notch overlay over a harness view model and checks which content it shows, where
 * it lies and how it moves from one state to the next. Changes to the model, settings, theme,
 * notices or HUD service mark a refresh as pending; the view's next turn applies it and starts the
 * transitions, which then run on virtual time. Two manual loops are involved, the fixture's for
 * the view and the harness's for the view model's own deferred work. Later tests install real page
 * services over fakes to see their pages inside the notch.
 */
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"

#include "App/TavrinModules.h"

#include "AppTextsFixture.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/Views/ZodizClipboardRow.h"
#include "Features/Clipboard/Views/ZodizClipboardView.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/Views/SensorsDashboardView.h"
#include "Features/Monitor/Views/ZodizPerformanceView.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizBottomHUDBarView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"
#include "Features/ZodizOverlay/Views/Components/ZodizHeaderBarView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizNoPagesView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizSystemHUDView.h"
#include "OverlayTestSupport.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightPulseView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/FoundationFixtures.h"

#include "Support/ViewRendering.h"
#include "Views/Components/ZodizViewFakes.h"
#include <fstream>

#include <QImage>
#include <QRegion>

#include <memory>

namespace {

using namespace tavrin::testing;
using C = ZodizOverlayView::Content;
using P = ZodizPage;

class ZodizOverlayViewTests : public ZodizViewTest {
protected:
    // The size is worked out last, from the plain screen just chosen. A test that switches to a
    // camera housing has to ask for it again before it builds a view.
    ZodizOverlayViewTests() {
        harness.vm().setHUDService(&hud);
        harness.usePlainScreen();
        harness.vm().recalculateCurrentSize();
    }

    // Without an argument the view follows the fixture's theme, which a test can set directly.
    // Passing a publisher lets a theme resolver drive it instead; that publisher has to outlive
    // the view.
    std::unique_ptr<ZodizOverlayView> make(platform::Published<TavrinTheme>* themes = nullptr) {
        auto view = std::make_unique<ZodizOverlayView>(ZodizOverlayView::Dependencies{
            .viewModel = harness.vm(),
            .zodizTheme = themes != nullptr ? *themes : theme,
            .quickActions = {.caffeine = harness.keepAwake,
                             .permissions = permissions,
                             .perform = [](const TavrinAction&) { return true; },
                             .openSettings = [] {}},
            // The pages as the modules build them, over what the harness installed.
            .pageViews = &TavrinModules::zodizPageView});
        view->resize(view->sizeHint());
        // Shown, as the panel shows it: a hidden view's frame clock never ticks.
        view->show();
        return view;
    }
    // The turn's refresh, then every transition to its end.
    void settle(ZodizOverlayView& view, double seconds = 1) {
        // Advancing by zero runs the waiting refresh without moving the clock. That refresh starts
        // the transitions, so their time begins here and the second advance can carry them to the
        // end.
        loop.advance(0);
        loop.advance(seconds);
        // A test has no panel around the view, so it takes up the newly wanted size itself.
        view.resize(view.sizeHint());
    }
    QImage render(ZodizOverlayView& view, const char* state) {
        const QImage picture = renderWidget(view, view.sizeHint());
        saveViewImage(picture, QStringLiteral("ZodizOverlayView"), QString::fromLatin1(state));
        return picture;
    }
    // What the HUD service does on a volume change.
    void showVolume(float level) {
        hud.triggerHUD(HUDType::volume, level, false);
        // The fake service merely publishes, so the model has to be put into its HUD state
        // separately. Tests that call triggerHUD alone leave an open notch open and get the bar at
        // its bottom instead of the band.
        harness.vm().showHUD();
    }

    AppTexts texts;
    OverlayHarness harness;
    FakeHUDService hud;
    // These hand out services owned by the harness, so they come after it. Members are destroyed
    // in reverse, which ends both installations before the services go.
    Installation audioInstalled = SharedInstance<AudioMediaServiceProtocol>::install(harness.audio);
    Installation sharingInstalled = SharedInstance<ShelfSharingServiceProtocol>::install(harness.sharing);
    FakePermissionManager permissions;
    platform::Published<TavrinTheme> theme{TavrinTheme::dark()};
};

TEST_F(ZodizOverlayViewTests, ClosedIdleFillsThePanelAndTicksNothing) {
    auto view = make();
    settle(*view);
    // The surface of 200 by 32 plus the panel's margin: 44 on each side and 44 below, none above.
    // That is why the surface starts at x 44 and y 0.
    EXPECT_EQ(view->sizeHint(), QSize(288, 76));
    EXPECT_EQ(view->content(), C::closed);
    EXPECT_NE(qobject_cast<ZodizClosedStateView*>(view->contentView()), nullptr);
    EXPECT_EQ(view->surfaceRect(), QRectF(44, 0, 200, 32));
    EXPECT_EQ(view->contentHost()->geometry(), QRect(44, 0, 200, 32));
    EXPECT_EQ(view->background()->outlineRect(), QRectF(44, 0, 200, 32));
    const QImage picture = render(*view, "closed-idle");
    // The body at the surface, the panel's margin clear but for the shadow.
    EXPECT_EQ(colorAt(picture, {144, 10}).alpha(), 255);
    EXPECT_LT(colorAt(picture, {2, 74}).alpha(), 20);

    // Idle: ten seconds pass without a frame or a refresh.
    const int refreshes = view->refreshCount();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->frameClock().isTicking());
    loop.advance(10);
    EXPECT_EQ(view->refreshCount(), refreshes);
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_FALSE(view->background()->isAnimating());
}

TEST_F(ZodizOverlayViewTests, ClosedWithACameraHousingTakesItsSize) {
    harness.useHardwareZodiz(zodizScreen(185, 32));
    harness.vm().recalculateCurrentSize();
    auto view = make();
    settle(*view);
    // The housing's own width, no wings while nothing is going on.
    EXPECT_EQ(view->sizeHint(), QSize(185 + 88, 32 + 44));
    render(*view, "closed-idle-housing");
}

TEST_F(ZodizOverlayViewTests, ChangesOfOneTurnAreAppliedOnce) {
    auto view = make();
    settle(*view);
    const int before = view->refreshCount();
    harness.vm().selectPage(P::text);
    harness.vm().isPinned().set(true);
    theme.set(TavrinTheme::light());
    harness.settings.edit([](TavrinSettings& s) { s.artworkParticlesEnabled = true; });
    harness.notices.show("hola");
    // Five changes from five sources have come in, and none has been applied yet. The zero advance
    // then runs a single refresh, which has to read the latest theme and not the one in force when
    // the first change arrived.
    EXPECT_TRUE(view->isRefreshPending());
    EXPECT_EQ(view->refreshCount(), before);
    loop.advance(0);
    EXPECT_EQ(view->refreshCount(), before + 1);
    EXPECT_EQ(ViewEnvironment::theme(view.get()), TavrinTheme::light());
}

TEST_F(ZodizOverlayViewTests, ARepaintOfAnyPartDrawsItAsAWholeRepaintDoes) {
    // What a frame of the waveform, a bar or a line does: repaint a small
    // rectangle. What is left out of it must leave that rectangle as it was.
    tavrin::testing::MonitorPageServices monitor;
    // Installed before the view is built, so the monitor page can find its service. It is declared
    // after the fake and before the view, so on leaving the view goes first, then the
    // installation, then the fake.
    const Installation installed = SystemMonitorService::install(monitor.monitor);
    harness.audio.play(sampleTrack("Una canción con un título largo", "Artista"));
    harness.vm().recalculateCurrentSize();
    auto view = make();
    // The empty value stands for the closed notch and is traced as -1. The open pages come after
    // it because expand is not undone between rounds.
    for (const auto page : {std::optional<P>(), std::optional(P::music), std::optional(P::systemMonitor)}) {
        SCOPED_TRACE(page ? static_cast<int>(*page) : -1);
        if (page) {
            harness.vm().selectPage(*page);
            harness.vm().expand();
        }
        settle(*view);
        if (page == P::systemMonitor) {
            // Its cards outline themselves, with corners of their own.
            ASSERT_NE(qobject_cast<ZodizPerformanceView*>(view->pageView()), nullptr);
        }
        const QImage whole = renderWidget(*view);
        // The reference picture is taken after the transitions have ended, so a difference can
        // come from partial painting and not from movement between the two renderings.
        const QSize tile(16, 14);
        int differing = 0;
        // The steps of 11 and 13 are smaller than the 14 by 16 tile, so neighbours overlap by
        // three pixels and no strip is left unchecked: the tile at x 0 reaches 15 and the next
        // starts at 13.
        for (int y = 0; y < view->height(); y += 11) {
            for (int x = 0; x < view->width(); x += 13) {
                const QRect part(QPoint(x, y), tile);
                QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
                picture.fill(Qt::transparent);
                // The part's corner is also the target offset, so its pixels land where they lie
                // in the whole view. DrawChildren without the window background leaves untouched
                // places transparent, as the picture was filled.
                view->render(&picture, part.topLeft(), QRegion(part), QWidget::DrawChildren);
                // Tiles at the right and bottom edges reach beyond the view. Copying outside an
                // image yields transparent pixels on both sides, so those places count as equal.
                differing += differingPixels(picture.copy(part), whole.copy(part));
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ZodizOverlayViewTests, OpeningRevealsTheOpenLayoutBlurredOnlyWhileItComesIn) {
    auto view = make();
    settle(*view);
    harness.vm().expand();
    loop.advance(0);
    EXPECT_EQ(view->content(), C::expanded);
    // The open surface of 520 by 220 with the same margins: 520 + 88 and 220 + 44. The view asks
    // for this size at once, before the content has come in.
    EXPECT_EQ(view->sizeHint(), QSize(608, 264));
    ASSERT_NE(view->headerBar(), nullptr);
    // Before its short delay the content is hidden and fully blurred; then it clears.
    EXPECT_DOUBLE_EQ(view->revealBlurRadius(), 8);
    // 0.04 s uses up the delay and 0.13 s falls within the reveal, so the blur must lie strictly
    // between 8 and 0 while frames are still running.
    loop.advance(0.04 + 0.13);
    EXPECT_GT(view->revealBlurRadius(), 0);
    EXPECT_LT(view->revealBlurRadius(), 8);
    EXPECT_TRUE(view->frameClock().isTicking());
    loop.advance(0.5);
    EXPECT_EQ(view->revealBlurRadius(), 0);
    // A finished reveal takes its effect off the content, and the old content is let go. Keeping
    // either would mean extra drawing on a notch at rest.
    EXPECT_EQ(view->contentView()->graphicsEffect(), nullptr);
    EXPECT_EQ(view->leavingView(), nullptr);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->frameClock().isTicking());
    // Both bottom corners round at 20 once open.
    const QRegion mask = view->contentHost()->mask();
    // With a radius of 20, a point one pixel in from the left and near the bottom falls outside
    // the arc. At x 21 the arc has ended and the point is inside.
    EXPECT_FALSE(mask.contains(QPoint(1, view->contentHost()->height() - 2)));
    EXPECT_TRUE(mask.contains(QPoint(21, view->contentHost()->height() - 2)));
    view->resize(view->sizeHint());
    render(*view, "expanded-pages");
    EXPECT_EQ(view->headerBar()->activePages(),
              ZodizOverlayViewModel::pages(harness.settings.settings(), harness.registry));
    // The music page, given the open notch's width less 32.
    auto* music = qobject_cast<ZodizMusicPlayerCardView*>(view->pageView());
    ASSERT_NE(music, nullptr);
    // 520 - 32 = 488, taken from the model's size so that the check follows the default width.
    EXPECT_EQ(music->availableWidth(), harness.vm().expandedSize().get().width - 32);
}

TEST_F(ZodizOverlayViewTests, TheMusicPageFollowsTheWidthAndHoldDelaySettings) {
    auto view = make();
    settle(*view);
    // The pointer is over the notch, so the model's own turn keeps it open.
    harness.hover.isHovered().set(true);
    // The model's deferred work runs on the harness's loop, apart from the one that settle
    // advances. Without this turn the model would not yet have acted on the hover.
    harness.loop.advance(0);
    harness.vm().expand();
    settle(*view);
    auto* music = qobject_cast<ZodizMusicPlayerCardView*>(view->pageView());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->layoutClass(), ZodizMusicPlayerCardView::LayoutClass::wide);

    // Narrower while the page is open: the card is built again, narrow.
    harness.settings.edit([](TavrinSettings& s) { s.expandedWidth = 460; });
    harness.loop.advance(0);
    settle(*view);
    // The card may have been replaced, so the earlier pointer must not be used again. The new
    // width is 460 - 32 = 428.
    music = qobject_cast<ZodizMusicPlayerCardView*>(view->pageView());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->availableWidth(), 428);
    EXPECT_EQ(music->layoutClass(), ZodizMusicPlayerCardView::LayoutClass::narrow);

    // No turn of the model's loop is needed here: the delay changes no size, and the view's own
    // refresh brings it to the page.
    harness.settings.edit([](TavrinSettings& s) { s.marqueeHoldDelay = 4; });
    settle(*view);
    music = qobject_cast<ZodizMusicPlayerCardView*>(view->pageView());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->marqueeHoldDelay(), 4);

    // Anything else leaves the card as it is.
    harness.settings.edit([](TavrinSettings& s) { s.artworkParticlesEnabled = true; });
    settle(*view);
    // Compares addresses: the same card has to survive, since building it again for an unrelated
    // setting would throw away what it holds.
    EXPECT_EQ(view->pageView(), music);
}

TEST_F(ZodizOverlayViewTests, TheOpenNotchTakesUpTheLightEffectSettingsAsTheyChange) {
    auto view = make();
    settle(*view);
    harness.hover.isHovered().set(true);
    harness.loop.advance(0);
    harness.vm().expand();
    settle(*view);
    ASSERT_EQ(view->content(), C::expanded);
    EXPECT_EQ(view->background()->effectView(), nullptr);

    // Each write of the appearance card, one at a time, as the user makes them.
    harness.settings.edit([](TavrinSettings& s) { s.artworkParticlesEnabled = true; });
    settle(*view);
    EXPECT_NE(dynamic_cast<ArtworkParticlesView*>(view->background()->effectView()), nullptr);
    harness.settings.edit([](TavrinSettings& s) { s.lightEffectStyle = "waves"; });
    settle(*view);
    EXPECT_NE(dynamic_cast<LightWavesView*>(view->background()->effectView()), nullptr);
    harness.settings.edit([](TavrinSettings& s) { s.lightEffectStyle = "pulse"; });
    settle(*view);
    EXPECT_NE(dynamic_cast<LightPulseView*>(view->background()->effectView()), nullptr);
    // The style still says pulse; the flag alone decides that no effect is left.
    harness.settings.edit([](TavrinSettings& s) { s.artworkParticlesEnabled = false; });
    settle(*view);
    EXPECT_EQ(view->background()->effectView(), nullptr);
}

// What the appearance settings write reaches the open notch within a turn,
// through the resolver as in the program: its look and its text size.
TEST_F(ZodizOverlayViewTests, TheOpenNotchFollowsTheStyleAndTextSizeSettings) {
    platform::testing::FakeSystemAppearance desktop;
    // The resolver works on the same loop as the view, so one advance serves both. It is declared
    // before the view because the view follows its publisher until destroyed.
    TavrinThemeResolver resolver(harness.settings, desktop, loop);
    auto view = make(&resolver.zodizThemePublisher());
    harness.hover.isHovered().set(true);
    harness.loop.advance(0);
    harness.vm().expand();
    settle(*view);
    QWidget* page = view->pageView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ViewEnvironment::textScale(page), 1.0);
    EXPECT_EQ(ViewEnvironment::theme(page).appearance, TavrinAppearance::dark);

    harness.settings.edit([](TavrinSettings& s) { s.zodizTextSize = "large"; });
    harness.settings.edit([](TavrinSettings& s) { s.zodizTheme = "light"; });
    // Two rounds without moving time: work posted during the first, such as a refresh after the
    // resolver's new theme, gets its turn in the second.
    loop.advance(0);
    loop.advance(0);
    // Fetched again, because the refresh may have built a new page in place of the old one.
    page = view->pageView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ViewEnvironment::textScale(page), 1.1);
    EXPECT_EQ(ViewEnvironment::theme(page).appearance, TavrinAppearance::light);
    EXPECT_EQ(view->content(), C::expanded);
}

TEST_F(ZodizOverlayViewTests, ARemovalGoesOnFromWhereTheEntranceStands) {
    auto view = make();
    settle(*view);
    // A quick hover in and out: the open layout leaves half revealed, never at full strength.
    harness.vm().expand();
    loop.advance(0);
    // Past the 0.04 s delay and 0.1 s into the reveal, which is neither its start nor its end.
    loop.advance(0.04 + 0.1);
    // The blur runs from 8 when hidden to 0 when fully shown, so dividing by 8 gives the share
    // still missing: a radius of 4 would be 0.5. The effect's amount counts the same way, 0 for
    // fully shown and 1 for gone.
    const double revealed = view->revealBlurRadius() / 8;
    ASSERT_GT(revealed, 0.1);
    ASSERT_LT(revealed, 0.9);
    QWidget* open = view->contentView();
    harness.vm().close();
    loop.advance(0);
    ASSERT_EQ(view->leavingView(), open);
    auto* leaving = qobject_cast<ZodizContentReveal*>(open->graphicsEffect());
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->style(), ZodizContentReveal::Style::reveal);
    // The removal has to begin about where the entrance stood. An amount near 0 would mean that
    // half-revealed content jumped to full strength before leaving.
    EXPECT_GE(leaving->amount(), revealed - 0.05);
    double previous = leaving->amount();
    for (int frame = 0; frame < 3 && view->leavingView() != nullptr; ++frame) {
        loop.advance(1.0 / 60);
        // The effect belongs to the leaving view and goes with it, so the view is checked again
        // after the advance and before the effect is read.
        if (view->leavingView() != nullptr) {
            EXPECT_GE(leaving->amount(), previous);
            previous = leaving->amount();
        }
    }

    // Back in while the closed view still waits out its delay: it is not flashed either.
    QWidget* closed = view->contentView();
    ASSERT_NE(qobject_cast<ZodizClosedStateView*>(closed), nullptr);
    harness.vm().expand();
    loop.advance(0);
    // The closed view may already have been dropped, which is fine. If it is still leaving, it
    // must do so at 1, fully hidden, because it had not begun to show.
    if (view->leavingView() != nullptr) {
        ASSERT_EQ(view->leavingView(), closed);
        auto* fade = qobject_cast<ZodizContentReveal*>(closed->graphicsEffect());
        ASSERT_NE(fade, nullptr);
        EXPECT_DOUBLE_EQ(fade->amount(), 1);
    }
    settle(*view);
    EXPECT_EQ(view->leavingView(), nullptr);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ZodizOverlayViewTests, TheClosedViewLeavesEasingIn) {
    auto view = make();
    settle(*view);
    QWidget* closed = view->contentView();
    harness.vm().expand();
    loop.advance(0);
    ASSERT_EQ(view->leavingView(), closed);
    auto* fade = qobject_cast<ZodizContentReveal*>(closed->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    // The closed view was at rest and fully shown, so its removal starts from 0, unlike one that
    // interrupts an entrance.
    EXPECT_EQ(fade->amount(), 0);
    // Three frames into its 0.08 s: slow at first, well behind an even ease.
    loop.advance(3.0 / 60 + 1e-6);
    // 0.05 of 0.08 s is 0.625 of the time. An even fade would stand at 0.625 and the easing curve
    // gives less. The extra microsecond keeps rounding from leaving the third frame just short of
    // due.
    EXPECT_NEAR(fade->amount(), TavrinMotion::easeInTiming(0.05 / 0.08), 0.02);
}

TEST_F(ZodizOverlayViewTests, ReducedMotionOpensWithAFadeAndNoBlur) {
    // Reduced motion is set both in ViewTiming and in the harness, so that neither side still asks
    // for full movement.
    const Installation reduce = ViewTiming::installReducesMotion([] { return true; });
    harness.reduceMotion = true;
    auto view = make();
    settle(*view);
    harness.vm().expand();
    loop.advance(0);
    // Read before any time passes, at the point where the ordinary opening stands at its full blur
    // of 8.
    EXPECT_EQ(view->revealBlurRadius(), 0);
    loop.advance(0.1);
    EXPECT_EQ(view->revealBlurRadius(), 0);
    settle(*view);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ZodizOverlayViewTests, NoVisiblePageShowsTheNoPagesView) {
    // With all modules off the model has no page to list, which calls for the help view and not
    // for an empty area.
    for (const auto id : TavrinModuleIDs::allCases) {
        harness.registry.setActive(id, false);
    }
    auto view = make();
    harness.vm().expand();
    settle(*view);
    ASSERT_NE(view->pageView(), nullptr);
    EXPECT_NE(qobject_cast<ZodizNoPagesView*>(view->pageView()), nullptr);
    render(*view, "expanded-nopages");
    // A hidden active page among visible ones leaves the area empty.
    harness.registry.setActive(TavrinModuleID::clipboard, true);
    // Music is the active page while clipboard is the one module switched on. Since a visible page
    // exists, the help view no longer applies, and the hidden page is not built either.
    harness.vm().activePage().set(P::music);
    settle(*view);
    EXPECT_EQ(view->pageView(), nullptr);
}

TEST_F(ZodizOverlayViewTests, StateContentFirstMatchWins) {
    auto view = make();
    showVolume(0.6F);
    settle(*view);
    EXPECT_EQ(view->content(), C::hudBand);
    // The HUD surface of 300 by 42 plus 88 and 44. Centring the 46-high band in it gives (42 - 46)
    // / 2 = -2, so two pixels are cut at the top and two at the bottom.
    EXPECT_EQ(view->sizeHint(), QSize(388, 86));
    EXPECT_NE(qobject_cast<ZodizSystemHUDView*>(view->contentView()), nullptr);
    // Without a housing the 46-high band sits centred in the 42-high HUD.
    EXPECT_EQ(view->contentView()->geometry(), QRect(0, -2, 300, 46));
    render(*view, "hud-volume");

    // The HUD is still up, so this shows the order of choice: a notice comes before a HUD band.
    harness.notices.show("Copiado");
    settle(*view);
    EXPECT_EQ(view->content(), C::noticeBand);
    harness.notices.dismiss();
    // The notice is gone and the HUD setting is off, but the model is still in its HUD state with
    // the 300 by 42 size. Neither band matches, so the choice falls through to the open layout.
    harness.settings.edit([](TavrinSettings& s) { s.enableSystemHUD = false; });
    settle(*view);
    EXPECT_EQ(view->content(), C::expanded);
    // Drawn inside the HUD's size, the open layout sits centred on it, not from its top.
    EXPECT_EQ(view->contentView()->geometry(), QRect((300 - 520) / 2, (42 - 220) / 2, 520, 220));
}

TEST_F(ZodizOverlayViewTests, BandsStartBelowAHousing) {
    harness.useHardwareZodiz(zodizScreen(185, 32));
    harness.vm().recalculateCurrentSize();
    auto view = make();
    showVolume(0.3F);
    settle(*view);
    // The height is the housing's 32 plus the band's 46, which makes 78 before the margin. The
    // band therefore starts at y 32, clear of the housing.
    EXPECT_EQ(view->sizeHint(), QSize(320 + 88, 78 + 44));
    EXPECT_EQ(view->contentView()->geometry(), QRect(0, 32, 320, 46));
    render(*view, "hud-volume-housing");
}

TEST_F(ZodizOverlayViewTests, BottomItemSkipsAVolumeBarOnTheMusicPage) {
    auto view = make();
    harness.vm().expand();
    harness.vm().selectPage(P::music);
    settle(*view);
    // Published on the service without calling showHUD, so the model stays expanded and the event
    // is a matter for the bottom of the open notch.
    hud.activeHUDEvent().set(SystemHUDEvent(HUDType::volume, 0.4F, false, 0));
    hud.isHUDVisible().set(true);
    settle(*view);
    EXPECT_EQ(view->bottomItem(), nullptr);
    // Nothing but the page changes. The bar that then appears shows that the event was live all
    // along and had been held back because of the music page.
    harness.vm().selectPage(P::text);
    settle(*view);
    ASSERT_NE(view->bottomItem(), nullptr);
    EXPECT_NE(qobject_cast<ZodizBottomHUDBarView*>(view->bottomItem()), nullptr);
    EXPECT_EQ(view->bottomItem()->geometry().bottom(), view->contentView()->height() - 1);
    render(*view, "expanded-volume-bar");
    // The volume event is still visible, so the notice has to win the shared place at the bottom.
    harness.notices.show("Hecho");
    settle(*view);
    const auto* capsule = qobject_cast<ZodizNoticeCapsule*>(view->bottomItem());
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->notice().text, "Hecho");
}

TEST_F(ZodizOverlayViewTests, TheNoticePillLeavesTheEmptyMusicPagesButtonsFree) {
    auto view = make();
    harness.vm().expand();
    harness.vm().selectPage(P::music);
    settle(*view);
    harness.notices.show("Se copió el archivo");
    settle(*view);
    const auto* capsule = qobject_cast<ZodizNoticeCapsule*>(view->bottomItem());
    ASSERT_NE(capsule, nullptr);
    auto* music = qobject_cast<ZodizMusicPlayerCardView*>(view->pageView());
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->emptyState(), nullptr);
    render(*view, "expanded-music-empty-notice");
    // Both rectangles are brought into the view's coordinates before they are compared. Rounding
    // the pill outward to whole pixels makes even a partly covered row count as an overlap.
    const QRect pill(capsule->mapTo(view.get(), capsule->pillRect().toAlignedRect().topLeft()),
                     capsule->pillRect().toAlignedRect().size());
    int checked = 0;
    for (auto* button : music->emptyState()->findChildren<TavrinSecondaryButton*>()) {
        const QRect frame(button->mapTo(view.get(), QPoint(0, 0)), button->size());
        EXPECT_FALSE(frame.intersects(pill)) << "the pill " << pill.y() << "–" << pill.bottom()
                                             << " covers a button " << frame.y() << "–" << frame.bottom();
        EXPECT_TRUE(view->rect().contains(frame));
        ++checked;
    }
    // Without this the test would pass on an empty state that has no buttons at all.
    EXPECT_GT(checked, 0);
}

TEST_F(ZodizOverlayViewTests, TheNoticeShowsInTheBandClosedAndInThePillOpenAlwaysTheLatestOne) {
    auto view = make();
    settle(*view);
    harness.notices.show("Se movieron 2 GB", TavrinNoticeAction::openTrash);
    settle(*view);
    EXPECT_EQ(view->content(), C::noticeBand);
    auto* band = qobject_cast<ZodizNoticeView*>(view->contentView());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->notice().text, "Se movieron 2 GB");
    ASSERT_NE(band->button(), nullptr);
    render(*view, "notice-band");

    // A newer notice in the same place replaces the view at once.
    harness.notices.show("Otra limpieza", TavrinNoticeAction::openTrash);
    settle(*view);
    // The band is fetched again because the newer notice brings its own view; the earlier pointer
    // may no longer be valid.
    band = qobject_cast<ZodizNoticeView*>(view->contentView());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->notice().text, "Otra limpieza");

    // The button reaches the centre the overlay reads.
    band->button()->click();
    // One click gives exactly one action, and it also ends the notice: after the next refresh the
    // notch is back to its closed content.
    EXPECT_EQ(harness.notices.performed, std::vector<TavrinNoticeAction>{TavrinNoticeAction::openTrash});
    settle(*view);
    EXPECT_EQ(view->content(), C::closed);

    harness.vm().expand();
    harness.vm().selectPage(P::text);
    settle(*view);
    harness.notices.show("Uno");
    settle(*view);
    ASSERT_NE(qobject_cast<ZodizNoticeCapsule*>(view->bottomItem()), nullptr);
    // The capsule has to be replaced although the kind of bottom item stays the same, so a
    // comparison by kind alone would leave the old text up.
    harness.notices.show("Dos");
    settle(*view);
    const auto* pill = qobject_cast<ZodizNoticeCapsule*>(view->bottomItem());
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->notice().text, "Dos");
    render(*view, "expanded-notice-capsule");
}

TEST_F(ZodizOverlayViewTests, ThePillWithAButtonTakesThePointerOnlyOverItselfAndItsShadow) {
    auto view = make();
    harness.vm().expand();
    harness.vm().selectPage(P::music);
    settle(*view);
    harness.notices.show("Hecho", TavrinNoticeAction::openTrash);
    settle(*view);
    auto* capsule = qobject_cast<ZodizNoticeCapsule*>(view->bottomItem());
    ASSERT_NE(capsule, nullptr);
    auto* card = view->findChild<ZodizMusicPlayerCardView*>();
    ASSERT_NE(card, nullptr);
    QWidget* layout = view->contentView();
    // Moved from the capsule's coordinates into those of the layout, where the checks below are
    // made. A shadow with blur 6 shifted down by 2 reaches 4 above the pill, 8 below it and 6 to
    // either side.
    const QRectF pill = capsule->pillRect().translated(capsule->pos());

    // The pill keeps its place: centred, 6 above the notch's bottom, 24 clear of either side at most.
    EXPECT_NEAR(pill.center().x(), layout->width() / 2.0, 0.5);
    // QRectF's bottom is top plus height, so no pixel is subtracted here as it is for QRect
    // elsewhere in these tests.
    EXPECT_DOUBLE_EQ(pill.bottom(), layout->height() - 6);
    EXPECT_GE(pill.left(), 24);
    // Its shadow (blur 6, 2 down) is inside the widget, not cut flat at its edges.
    EXPECT_TRUE(QRectF(capsule->geometry()).contains(pill.adjusted(-6, -4, 6, 8)))
        << "pill " << pill.top() << ".." << pill.bottom() << ", widget " << capsule->geometry().top() << ".."
        << capsule->geometry().bottom() + 1;

    // Beside the pill the music card beneath still answers the pointer.
    for (const double x : {pill.left() - 12, pill.right() + 12}) {
        const QPoint beside(static_cast<int>(x), static_cast<int>(pill.center().y()));
        // childAt gives the deepest child at a point, so the card or something inside it may
        // answer. Twelve pixels out is beyond the shadow's six, and a capsule that caught the
        // pointer across its whole width would be found here instead.
        QWidget* hit = layout->childAt(beside);
        EXPECT_TRUE(hit == card || card->isAncestorOf(hit))
            << "at " << beside.x() << "," << beside.y() << ": "
            << (hit != nullptr ? hit->metaObject()->className() : "nothing");
    }
    // The button still takes its click.
    QWidget* onButton = layout->childAt(capsule->button()->geometry().center() + capsule->pos());
    ASSERT_EQ(onButton, capsule->button());
    capsule->button()->click();
    EXPECT_EQ(harness.notices.performed, std::vector<TavrinNoticeAction>{TavrinNoticeAction::openTrash});
    render(*view, "expanded-music-notice-capsule");
}

TEST_F(ZodizOverlayViewTests, TheBottomBarLeavesAsItCameThenGoes) {
    struct Case {
        const char* name;
        bool reduceMotion;
        bool noticeTakesItsPlace;
        ZodizContentReveal::Style style;
    };
    const Case cases[] = {
        {"hidden", false, false, ZodizContentReveal::Style::slideFromBottom},
        {"notice", false, true, ZodizContentReveal::Style::slideFromBottom},
        {"reduced", true, false, ZodizContentReveal::Style::fade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so each case brings its own motion setting and the next
        // starts without it.
        const Installation reduce = ViewTiming::installReducesMotion([&c] { return c.reduceMotion; });
        harness.reduceMotion = c.reduceMotion;
        // The harness outlives the rounds, and the notice case leaves its notice showing. Without
        // this the following case would open with a capsule where it expects the bar.
        harness.notices.dismiss();
        auto view = make();
        harness.vm().expand();
        harness.vm().selectPage(P::text);
        settle(*view);
        hud.triggerHUD(HUDType::brightness, 0.7F, false);
        settle(*view);
        ASSERT_NE(qobject_cast<ZodizBottomHUDBarView*>(view->bottomItem()), nullptr);
        // Searches the widget tree, because a bar on its way out is no longer the bottom item but
        // is still a child of the content.
        const auto bars = [&view] { return view->contentView()->findChildren<ZodizBottomHUDBarView*>(); };

        if (c.noticeTakesItsPlace) {
            harness.notices.show("Hecho");
        } else {
            hud.dismissHUD();
        }
        loop.advance(0);
        // Exactly one bar: the one that was shown is itself leaving, with no second bar built for
        // the removal.
        ASSERT_EQ(bars().size(), 1);
        ZodizBottomHUDBarView* leaving = bars().front();
        EXPECT_NE(view->bottomItem(), leaving);
        EXPECT_EQ(view->leavingBottomItem(), leaving);
        // The effect moves the picture and not the widget, so the bar's frame stays at the bottom
        // while it leaves.
        EXPECT_EQ(leaving->geometry().bottom(), view->contentView()->height() - 1);
        auto* effect = qobject_cast<ZodizContentReveal*>(leaving->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->style(), c.style);
        // The bar was fully shown, so leaving begins close to 0 and has passed 0.3 a tenth of a
        // second later.
        EXPECT_LT(effect->amount(), 0.1);
        loop.advance(0.1);
        EXPECT_GT(effect->amount(), 0.3);
        loop.advance(1);
        // The bar has left the tree and is not merely hidden, so bars from earlier events do not
        // pile up in the content.
        EXPECT_TRUE(bars().empty());
        EXPECT_FALSE(view->isAnimating());
    }
}

TEST_F(ZodizOverlayViewTests, AHUDServiceThatJoinsLateIsFollowed) {
    harness.vm().setHUDService(nullptr);
    auto view = make();
    harness.vm().expand();
    harness.vm().selectPage(P::text);
    settle(*view);
    // The service arrives after the view was built and has no event yet. The view has to start
    // following it now, or the event on the next line would go unseen.
    harness.vm().setHUDService(&hud);
    hud.triggerHUD(HUDType::brightness, 0.4F, false);
    settle(*view);
    EXPECT_NE(qobject_cast<ZodizBottomHUDBarView*>(view->bottomItem()), nullptr);
}

TEST_F(ZodizOverlayViewTests, AHUDBandBuiltBeforeTheServiceJoinedGetsItsRow) {
    harness.vm().setHUDService(nullptr);
    auto view = make();
    harness.vm().showHUD();
    settle(*view);
    ASSERT_EQ(view->content(), C::hudBand);
    // With no service there is nothing to build a row from, so a named placeholder fills the band.
    // The content kind is already right, which means that a later refresh cannot rely on the kind
    // changing to know that it must rebuild.
    EXPECT_EQ(view->contentView()->objectName(), QStringLiteral("zodizHUDSlot"));
    harness.vm().setHUDService(&hud);
    hud.triggerHUD(HUDType::volume, 0.4F, false);
    // A single turn without time is enough: the placeholder gives way in the refresh itself and
    // does not wait for a transition.
    loop.advance(0);
    EXPECT_NE(qobject_cast<ZodizSystemHUDView*>(view->contentView()), nullptr);
}

TEST_F(ZodizOverlayViewTests, AccentFollowsTheStateAndThePriorityMode) {
    auto view = make();
    harness.audio.play(sampleTrack("Canción"));
    harness.pomodoro.currentState().set(PomodoroState::work());
    // Music and a work session are both under way, so the closed notch has two candidates for its
    // accent. It stays with brand until the open music page asks for the artwork's colour.
    harness.vm().isPomodoroActive().set(true);
    settle(*view);
    EXPECT_EQ(view->accentRole(), TavrinAccentRole::brand);
    EXPECT_EQ(ViewEnvironment::accentRole(view->contentView()), TavrinAccentRole::brand);
    harness.vm().expand();
    harness.vm().selectPage(P::music);
    settle(*view);
    EXPECT_EQ(ViewEnvironment::accentRole(view->contentView()), TavrinAccentRole::artwork);
    EXPECT_EQ(view->background()->targetStyle().glow.has_value(), true);
}

TEST_F(ZodizOverlayViewTests, TheBumpGrowsTheSurfaceFromItsTopEdge) {
    auto view = make();
    settle(*view);
    harness.vm().bump();
    loop.advance(0);
    loop.advance(0.1);
    const QRectF bumped = view->surfaceRect();
    EXPECT_GT(bumped.width(), 200);
    // Growth goes sideways and down, never away from the screen's top edge. The centre stays at 44
    // + 200 / 2 = 144, as at rest.
    EXPECT_EQ(bumped.top(), 0);
    EXPECT_NEAR(bumped.center().x(), 144, 0.5);
    // The view model ends its bump on its own loop.
    harness.loop.advance(0.2);
    settle(*view);
    EXPECT_EQ(view->surfaceRect(), QRectF(44, 0, 200, 32));
    EXPECT_FALSE(view->isAnimating());
}

} // namespace

namespace {

// The monitor's page fills its place once the root has installed the
// monitor service, and samples only while it is on screen.
TEST_F(ZodizOverlayViewTests, ThePerformancePageShowsTheMonitorWhileOpen) {
    tavrin::testing::MonitorPageServices monitor;
    const Installation installed = SystemMonitorService::install(monitor.monitor);
    // Selected before the notch opens, so the monitor page is the first one built and the count
    // below cannot come from a page that was shown earlier.
    harness.vm().selectPage(P::systemMonitor);
    auto view = make();
    harness.vm().expand();
    settle(*view);
    ASSERT_EQ(harness.vm().activePage().get(), P::systemMonitor);
    auto* page = qobject_cast<ZodizPerformanceView*>(view->pageView());
    ASSERT_NE(page, nullptr);
    render(*view, "expanded-performance");
    EXPECT_EQ(page->dashboard()->cards().size(), 3U);
    // The page registers as a viewer while it is on screen. Switching pages has to bring the count
    // back to 0 with the overlay still alive, or sampling would go on for a page nobody sees.
    EXPECT_EQ(monitor.monitor.viewers(), 1);
    harness.vm().selectPage(P::music);
    settle(*view);
    EXPECT_EQ(monitor.monitor.viewers(), 0);
}

TEST_F(ZodizOverlayViewTests, TheTextPageShowsTheClipboardHistory) {
    platform::testing::FakePasteboard pasteboard;
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    tavrin::testing::TempDir dir;
    ClipboardMonitorService clipboard({pasteboard, loop, clock, background, bootTimers, nullptr,
                                       dir.path() / "clipboard_history.json", nullptr});
    // Put straight into the history, so no pasteboard change is needed. The item is dated 60
    // seconds back on the virtual clock, which keeps its age the same on each run.
    clipboard.items().set({TextItem("A", "hola", clock.now() - 60, false)});
    // Installed before the view and declared after the service, so the page finds the history when
    // it is built and the installation ends while the service still exists.
    const Installation installed = ClipboardMonitorService::install(clipboard);
    harness.vm().selectPage(P::text);
    auto view = make();
    harness.vm().expand();
    settle(*view);
    auto* page = qobject_cast<ZodizClipboardView*>(view->pageView());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 1U);
    EXPECT_EQ(page->rows().front()->item().content, "hola");
    render(*view, "expanded-clipboard");
}

TEST_F(ZodizOverlayViewTests, TheFileShelfPageShowsTheSharedShelfAsARow) {
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::FakeMountTable mounts;
    tavrin::testing::TempDir dir;
    platform::testing::NoFileBookmarks bookmarks;
    FileShelfService shelf(dir.path() / "fileshelf.json", dir.path(),
                           {background, loop, clock, bookmarks, mounts});
    // The temporary stream closes at the end of this statement, so the file is written and
    // complete before the shelf is asked to add it.
    std::ofstream(dir / "a.pdf") << "a";
    shelf.addItems({dir / "a.pdf"});
    const Installation installed = FileShelfService::install(shelf);
    harness.vm().selectPage(P::fileShelf);
    auto view = make();
    harness.vm().expand();
    settle(*view);
    auto* page = qobject_cast<ZodizFileShelfView*>(view->pageView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->layout(), ZodizFileShelfView::Layout::gallery);
    ASSERT_EQ(page->cards().size(), 1U);
    render(*view, "expanded-fileshelf");
}

} // namespace
