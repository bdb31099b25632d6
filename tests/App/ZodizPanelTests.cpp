#include "App/Root/X11NativeWindows.h"
#include "App/ZodizPanel.h"

#include "App/RebuildOnLanguageChange.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/ZodizOverlay/OverlayTestSupport.h"
#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"
#include "Features/ZodizOverlay/Views/Components/ZodizViewFakes.h"
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"
#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/X11PanelWindow.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/InMemorySettings.h"
#include "Support/PaintCounter.h"
#include "Support/QtTestApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

namespace {

// The Qt rectangle of a frame given in global bottom-left coordinates, worked
// out here from the primary screen rather than through the panel.
QRect qtRect(platform::Rect frame) {
    const QRect primary = platform::QtScreenCoordinates::primaryGeometry();
    return QRect(static_cast<int>(frame.x), primary.bottom() + 1 - static_cast<int>(frame.y + frame.height),
                 static_cast<int>(frame.width), static_cast<int>(frame.height));
}

// The display server's own, as the application has them.
const NativeWindows& nativeWindows() {
    static const AppRoot::X11NativeWindows native;
    return native;
}

// The display server's own, with no compositing manager until one starts.
class WithoutCompositor final : public NativeWindows {
public:
    platform::Rect toSystem(const QRect& rect) const override { return real().toSystem(rect); }
    QRect toQt(const platform::Rect& rect) const override { return real().toQt(rect); }
    void setInputRegion(QWindow& window, const QRegion& region) const override {
        real().setInputRegion(window, region);
    }
    void setBoundingRegion(QWindow& window, const std::optional<QRegion>& region) const override {
        real().setBoundingRegion(window, region);
    }
    CompositingWatch watchCompositing(std::function<void(bool compositing)> onChange) const override {
        onChange_ = std::move(onChange);
        return {false, nullptr};
    }
    std::uint32_t keyboardFocus() const override { return real().keyboardFocus(); }
    void giveKeyboardTo(std::uint32_t window) const override { real().giveKeyboardTo(window); }
    std::unique_ptr<platform::ScrollWheelMonitor> monitorScrollWheel(QWidget& window) const override {
        return real().monitorScrollWheel(window);
    }

    void startCompositor() const { onChange_(true); }

private:
    static const NativeWindows& real() { return nativeWindows(); }
    mutable std::function<void(bool)> onChange_;
};

std::unique_ptr<ZodizPanel> makePanel(platform::Rect contentRect = {0, 0, 200, 32}) {
    qtTestApp();
    return std::make_unique<ZodizPanel>(nativeWindows(), contentRect, std::make_unique<QWidget>());
}

TEST(ZodizPanel, IsAFramelessToolAboveOthersThatShowsWithoutTakingFocus) {
    auto panel = makePanel();
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const auto flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::X11BypassWindowManagerHint,
                            Qt::WindowDoesNotAcceptFocus, Qt::NoDropShadowWindowHint}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(panel->isVisible());

    panel->orderFrontRegardless();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_NE(QGuiApplication::focusWindow(), panel->windowHandle());
    panel->orderOut();
    EXPECT_FALSE(panel->isVisible());
}

TEST(ZodizPanel, StartsAtItsContentRectAndReportsItsFrameInGlobalCoordinates) {
    auto panel = makePanel({0, 0, 200, 32});
    EXPECT_EQ(panel->geometry(), qtRect({0, 0, 200, 32}));
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 0, 200, 32}));

    const platform::Rect placed{300, 500, 288, 76};
    panel->setFrame(placed, 0);
    EXPECT_EQ(panel->geometry(), qtRect(placed));
    EXPECT_EQ(panel->frame(), placed);
    EXPECT_FALSE(panel->animationTarget());
}

TEST(ZodizPanel, AnimatesToTheNewFrameAndTurnsInMidFlight) {
    auto panel = makePanel();
    panel->setFrame({300, 500, 288, 76}, 0);
    panel->orderFrontRegardless();

    const platform::Rect open{140, 312, 608, 264};
    panel->setFrame(open, 0.28);
    ASSERT_EQ(panel->animationTarget(), qtRect(open));
    EXPECT_EQ(panel->geometry(), qtRect({300, 500, 288, 76})) << "moves over time, not at once";

    // A second frame before the first is reached wins, from where the panel is.
    processEventsUntil([&] { return panel->geometry() != qtRect({300, 500, 288, 76}); }, 1000);
    const platform::Rect closed{200, 500, 288, 76};
    panel->setFrame(closed, 0.28);
    ASSERT_TRUE(processEventsUntil([&] { return !panel->animationTarget(); }, 3000));
    EXPECT_EQ(panel->geometry(), qtRect(closed));
    EXPECT_EQ(panel->frame(), closed);

    // Ease in and out, not linear.
    const QEasingCurve curve = ZodizPanel::frameCurve();
    EXPECT_LT(curve.valueForProgress(0.25), 0.2);
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 0.01);
    EXPECT_GT(curve.valueForProgress(0.75), 0.8);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1.0), 1.0);
}

TEST(ZodizPanel, OnlyTheOverlayTakesClicksTheShadowMarginsLetThemThrough) {
    auto panel = makePanel();
    panel->setFrame({300, 500, 288, 76}, 0);
    EXPECT_EQ(panel->inputRect(), QRect(44, 0, 200, 32));
    EXPECT_EQ(platform::X11PanelWindow::inputRegion(*panel->windowHandle()), QRegion(44, 0, 200, 32));

    panel->setFrame({140, 312, 608, 264}, 0);
    EXPECT_EQ(platform::X11PanelWindow::inputRegion(*panel->windowHandle()), QRegion(44, 0, 520, 220));
}

// The application's own panels, over a plain settings store, a fake desktop
// and a manual loop.
class ApplicationPanel : public ::testing::Test {
protected:
    ApplicationPanel() { qtTestApp(); }

    ZodizPanel* make(const NativeWindows& native = nativeWindows()) {
        made_ =
            ZodizPanel::factory(native, localization, themes, overlay.vm(),
                                ZodizQuickActionServices{.caffeine = overlay.keepAwake,
                                                         .permissions = permissions,
                                                         .perform = [](const TavrinAction&) { return false; },
                                                         .openSettings = [] {}})({0, 0, 200, 32});
        return dynamic_cast<ZodizPanel*>(made_.get());
    }

    tavrin::testing::InMemorySettings settings;
    std::shared_ptr<platform::testing::FakeSystemLocale> systemLocale =
        std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"es-ES"},
                                                              platform::Locale("de_DE"));
    // The application's own manager, which sets the process-wide locale.
    LocalizationManager localization{settings, systemLocale, nullptr, nullptr, /*publishesGlobally=*/true};
    platform::testing::FakeSystemAppearance desktop;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    TavrinThemeResolver themes{settings, desktop, loop};
    tavrin::testing::OverlayHarness overlay;
    tavrin::testing::FakePermissionManager permissions;

    // What the resolver posts, then the overlay's one refresh of that turn.
    void settle() {
        loop.runPending();
        loop.advance(0);
    }

    // The panel shown at the closed notch's frame, and the background of its overlay.
    ZodizBackground* showClosed(ZodizPanel& panel) {
        panel.setFrame(kClosedFrame, 0);
        panel.orderFrontRegardless();
        settle();
        auto* view = panel.findChild<ZodizOverlayView*>();
        return view != nullptr ? view->background() : nullptr;
    }

    static constexpr platform::Rect kClosedFrame{300, 500, 288, 76};
    static constexpr platform::Rect kOpenFrame{140, 312, 608, 264};

private:
    std::shared_ptr<ZodizPanelWindow> made_;
};

TEST_F(ApplicationPanel, HostsTheOverlayRebuiltOnEachLanguageChangeInTheChosenLocale) {
    auto* panel = make();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 0, 200, 32}));

    auto* host = qobject_cast<RebuildOnLanguageChange*>(panel->content());
    ASSERT_NE(host, nullptr);
    QPointer<QWidget> first = host->content();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("zodizOverlay"));
    EXPECT_NE(qobject_cast<ZodizOverlayView*>(first.data()), nullptr);
    EXPECT_FALSE(first->autoFillBackground()) << "the overlay draws on a transparent panel";
    EXPECT_EQ(first->locale().language(), QLocale::Spanish);

    localization.setLanguage("en", false);
    // Out of sight at once, gone once the event loop has it back: the change
    // may come from a control of the old tree.
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisibleTo(host));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(host->content(), nullptr);
    EXPECT_NE(qobject_cast<ZodizOverlayView*>(host->content()), nullptr);
    // English with the system's region, as numbers and dates are formatted.
    EXPECT_EQ(host->content()->locale(), QLocale(QLocale::English, QLocale::Germany));

    // The setting changed in the store takes the same way.
    settings.edit([](TavrinSettings& s) { s.appLanguage = "es"; });
    ASSERT_NE(host->content(), nullptr);
    EXPECT_EQ(host->content()->locale().language(), QLocale::Spanish);
}

TEST_F(ApplicationPanel, WearsTheNotchThemeWhichFollowsTheCoverAndTheSettings) {
    auto* panel = make();
    ASSERT_NE(panel, nullptr);
    auto* host = qobject_cast<RebuildOnLanguageChange*>(panel->content());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(ViewEnvironment::theme(host->content()), themes.zodizTheme());

    // A colourful cover while a track plays: the notch takes its colours, the windows do not.
    platform::Published<std::optional<ArtworkColors>> artwork{
        ArtworkColors{TavrinRGB::fromHex(0xE02020, 1), TavrinRGB::fromHex(0x801010, 1)}};
    platform::Published<bool> hasTrack{true};
    themes.observeMusic(artwork, hasTrack);
    settle();
    ASSERT_EQ(themes.zodizTheme().accentVivid, TavrinRGB::fromHex(0xE02020, 1));
    EXPECT_EQ(ViewEnvironment::theme(host->content()), themes.zodizTheme());
    EXPECT_NE(ViewEnvironment::theme(host->content()), themes.theme());

    // A new tree after a language change sits in the same theme.
    localization.setLanguage("en", false);
    EXPECT_EQ(ViewEnvironment::theme(host->content()), themes.zodizTheme());

    settings.edit([](TavrinSettings& s) { s.zodizTheme = "light"; });
    settle();
    EXPECT_EQ(ViewEnvironment::theme(host->content()).appearance, TavrinAppearance::light);
    EXPECT_EQ(ViewEnvironment::theme(host->content()), themes.zodizTheme());
}

TEST_F(ApplicationPanel, OpenAndCloseMoveTheWindowOnTheNotchsFramesWithoutABlurForEach) {
    auto* panel = make();
    ASSERT_NE(panel, nullptr);
    const platform::Rect closed = kClosedFrame;
    const platform::Rect open = kOpenFrame;
    ZodizBackground* background = showClosed(*panel);
    ASSERT_NE(background, nullptr);
    auto* view = panel->findChild<ZodizOverlayView*>();
    tavrin::testing::PaintCounter paints(background);
    // Frame by frame, as the screen would show them: how often the window
    // changed its frame, and how often the notch's frame (what takes clicks)
    // moved.
    struct Run final {
        int windowChanges = 0;
        int notchMoves = 0;
    };
    const auto run = [&](double seconds) {
        Run out;
        QRect last = panel->geometry();
        platform::Rect lastFrame = panel->frame();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            loop.advance(1.0 / 60);
            QCoreApplication::processEvents();
            out.windowChanges += panel->geometry() != last ? 1 : 0;
            out.notchMoves += panel->frame() != lastFrame ? 1 : 0;
            last = panel->geometry();
            lastFrame = panel->frame();
        }
        return out;
    };
    run(0.5);
    const int atRest = background->shadowBlurCount();

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        const int blurs = background->shadowBlurCount();
        // The pointer reaches the notch: the model opens it, and the panel is
        // sent to its open frame as its coordinator does.
        overlay.vm().expand();
        settle();
        panel->setFrame(open, ZodizPanelCoordinator::kRepositionSeconds);
        // The window takes the larger frame at once and holds it: no frame on
        // the way reallocates it, and each repaints only what the notch reaches.
        EXPECT_EQ(panel->geometry(), qtRect(open));
        EXPECT_EQ(panel->frame(), closed) << "the notch starts where it was";
        const auto first = run(2.0 / 60);
        EXPECT_LT(paints.lastArea(), panel->width() * panel->height() / 2);
        const auto opening = run(0.2);
        EXPECT_EQ(first.windowChanges + opening.windowChanges, 0);
        EXPECT_GE(first.notchMoves + opening.notchMoves, 8)
            << "the notch's frame, and what takes clicks, follow the notch's own frames";
        EXPECT_EQ(panel->inputRect().translated(panel->geometry().topLeft()),
                  QRect(qtRect(panel->frame()))
                      .adjusted(ZodizPanel::kShadowMargin, 0, -ZodizPanel::kShadowMargin,
                                -ZodizPanel::kShadowMargin));
        auto* reveal = qobject_cast<ZodizContentReveal*>(view->contentView()->graphicsEffect());
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->sourceDrawCount(), 1) << "the content coming in is drawn once";
        run(1);
        EXPECT_EQ(panel->geometry(), qtRect(open));

        overlay.vm().close();
        settle();
        panel->setFrame(closed, ZodizPanelCoordinator::kRepositionSeconds);
        EXPECT_EQ(panel->geometry(), qtRect(open)) << "the larger frame is held until the end";
        const auto closing = run(1);
        EXPECT_EQ(closing.windowChanges, 1);
        EXPECT_GE(closing.notchMoves, 10);
        EXPECT_EQ(panel->geometry(), qtRect(closed));
        EXPECT_EQ(panel->frame(), closed);
        // A prototype for each radius the first time, none ever after.
        EXPECT_LE(background->shadowBlurCount() - blurs, cycle == 0 ? 3 : 0);
    }
    EXPECT_LE(background->shadowBlurCount() - atRest, 3);

    // At rest nothing is drawn again.
    const int before = paints.count();
    run(1);
    EXPECT_EQ(paints.count(), before);
}

TEST_F(ApplicationPanel, WithoutACompositorTheWindowIsCutToTheNotchAndPaintsNoShadow) {
    const WithoutCompositor native;
    auto* panel = make(native);
    ASSERT_NE(panel, nullptr);
    ZodizBackground* background = showClosed(*panel);
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->isShadowShown());
    const auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            loop.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
    };
    run(0.5);

    tavrin::testing::PaintCounter paints(background);
    overlay.vm().expand();
    settle();
    panel->setFrame(kOpenFrame, ZodizPanelCoordinator::kRepositionSeconds);
    // The window takes its larger frame at once, and all of it is painted
    // that once; from then on, what each frame moves.
    run(1.0 / 60);
    paints.forgetPainted();
    // Where the outline and its border stood on each frame of the opening,
    // its overshoot included.
    QRegion reached;
    for (int frame = 0; frame < 60; ++frame) {
        reached += background->outlineRect().toAlignedRect().adjusted(-3, -3, 3, 3);
        run(1.0 / 60);
    }
    reached += background->outlineRect().toAlignedRect().adjusted(-3, -3, 3, 3);
    EXPECT_EQ(platform::X11PanelWindow::boundingRegion(*panel->windowHandle()), panel->outlineRegion());
    ASSERT_EQ(background->outlineRect().toAlignedRect().size(), QSize(520, 220));
    // The window held at its open frame, nothing beyond the outline was
    // painted, where the cut shows nothing.
    EXPECT_GT(paints.count(), 8);
    EXPECT_TRUE((paints.paintedRegion() - reached).isEmpty())
        << "painted beyond the outline: " << paints.paintedRegion().boundingRect().width() << "x"
        << paints.paintedRegion().boundingRect().height();

    // A compositing manager starts: the window is whole again and the shadow is drawn.
    const int before = paints.count();
    native.startCompositor();
    run(0.1);
    EXPECT_TRUE(background->isShadowShown());
    EXPECT_EQ(platform::X11PanelWindow::boundingRegion(*panel->windowHandle()), std::nullopt);
    EXPECT_GT(paints.count(), before);
    EXPECT_FALSE((paints.paintedRegion() - reached).isEmpty()) << "the shadow beyond the outline";
}

TEST(RebuildOnLanguageChange, ALocaleReachesQtByItsLanguageAndRegion) {
    const struct {
        const char* identifier;
        QLocale::Language language;
        QLocale::Territory territory;
    } cases[] = {
        {"en_DE", QLocale::English, QLocale::Germany},
        {"es_US@calendar=gregorian", QLocale::Spanish, QLocale::UnitedStates},
        {"en_US_POSIX", QLocale::English, QLocale::UnitedStates},
        {"es_ES", QLocale::Spanish, QLocale::Spain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const QLocale locale = RebuildOnLanguageChange::qtLocale(platform::Locale(c.identifier));
        EXPECT_EQ(locale.language(), c.language);
        EXPECT_EQ(locale.territory(), c.territory);
    }
    // Qt knows no Spanish for Germany: the language still carries over.
    EXPECT_EQ(RebuildOnLanguageChange::qtLocale(platform::Locale("es_DE")).language(), QLocale::Spanish);
}

} // namespace
