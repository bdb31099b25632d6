/*
 * Puts volume and brightness events into a fake HUD service and checks the row that the view draws
 * for them: symbol, level bar, percentage, colours and entrance. The view reads the service's
 * current event when it is built and follows later ones in place. A click on its symbol goes back
 * to the service, where the fake counts mutes. The entrance runs on the manual loop, so a test
 * that wants the row at rest settles it first, and one that checks the entrance publishes its
 * event afterwards.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizSystemHUDView.h"

#include "AppTextsFixture.h"
#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "ZodizViewFakes.h"

#include <QAbstractButton>
#include <QImage>

#include <limits>

namespace {

using namespace tavrin::testing;

// The band the root view gives the row: the usual HUD width, 46 high.
constexpr QSize kBand{320, 46};

class ZodizSystemHUDViewTests : public ZodizViewTest {
protected:
    // Shown at the band's size, past its entrance.
    void settle(ZodizSystemHUDView& view) {
        view.resize(kBand);
        view.show();
        // A second is longer than the entrance, so pictures taken after this show the row at full
        // strength.
        loop.advance(1);
    }
    QImage render(ZodizSystemHUDView& view, const char* state) {
        const QImage picture = renderWidget(view, kBand);
        saveViewImage(picture, QStringLiteral("ZodizSystemHUDView"), QString::fromLatin1(state));
        return picture;
    }

    AppTexts texts;
    FakeHUDService hud;
};

TEST_F(ZodizSystemHUDViewTests, RowShowsSymbolBarAndPercentOfTheEvent) {
    struct Case {
        const char* state;
        HUDType type;
        float value;
        bool muted;
        const char* symbol;
        const char* percent;
        TavrinRGB circle;
    };
    const TavrinTheme& theme = TavrinTheme::dark();
    const TavrinRGB rest = theme.brandColors.rest;
    const Case cases[] = {
        {"volume", HUDType::volume, 0.5F, false, "speaker.wave.2.fill", "50%", theme.neutrals.control},
        {"volume-muted", HUDType::volume, 0.7F, true, "speaker.slash.fill", "70%", theme.neutrals.control},
        {"volume-full", HUDType::volume, 1, false, "speaker.wave.2.fill", "100%", theme.neutrals.control},
        {"volume-tiny", HUDType::volume, 0.004F, false, "speaker.wave.2.fill", "0%", theme.neutrals.control},
        {"brightness", HUDType::brightness, 0.3F, false, "sun.max.fill", "30%",
         rest.withAlpha(rest.alpha * 0.18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Published before the view exists, so the row must come from the current value and not
        // from a change it was told of.
        hud.activeHUDEvent().set(SystemHUDEvent(c.type, c.value, c.muted, 0));
        ZodizSystemHUDView view(hud);
        ViewEnvironment::setTheme(&view, theme);
        settle(view);
        const QImage picture = render(view, c.state);
        EXPECT_EQ(view.symbolName().toStdString(), c.symbol);
        // The share is rounded to a whole percent: 0.004 gives 0.4 and so 0%. A muted 0.7 still
        // reads 70%; the symbol is what tells of the mute.
        EXPECT_EQ(view.percentText().toStdString(), c.percent);
        EXPECT_EQ(view.iconButton()->accessibleName().toStdString(),
                  loc(c.type == HUDType::volume ? "music.volume" : "hud.brightness"));
        // 320 − 2 × 16 − 24 − 40 − 2 × 12: the bar takes what is left.
        EXPECT_EQ(view.levelBar()->geometry().width(), 200);
        // Side padding, circle and gap: the bar starts at 52.
        EXPECT_EQ(view.levelBar()->geometry().left(), 16 + 24 + 12);
        EXPECT_NEAR(view.levelBar()->value(), c.value, 1e-6);
        EXPECT_EQ(view.percentRect().width(), 40);
        // Near the circle's rim, clear of the symbol.
        const QPoint rim(16 + 3, kBand.height() / 2);
        // The point (19, 23) lies three pixels inside the circle, which begins at 16, at half the
        // band's height. The tolerance of 24 leaves room for blending at the edge.
        EXPECT_TRUE(colorsClose(colorAt(picture, rim), toQColor(c.circle), 24))
            << colorAt(picture, rim).name(QColor::HexArgb).toStdString();
    }
}

TEST_F(ZodizSystemHUDViewTests, OnlyAVolumeRowMutesOnAClickOfItsSymbol) {
    hud.activeHUDEvent().set(SystemHUDEvent(HUDType::volume, 0.5F, false, 0));
    ZodizSystemHUDView view(hud);
    view.resize(kBand);
    static_cast<QAbstractButton*>(view.iconButton())->click();
    EXPECT_EQ(hud.mutes, 1);
    hud.activeHUDEvent().set(SystemHUDEvent(HUDType::brightness, 0.5F, false, 0));
    // The same view takes up the new event without being rebuilt. The click that follows must
    // leave the count at 1.
    EXPECT_EQ(view.symbolName().toStdString(), "sun.max.fill");
    static_cast<QAbstractButton*>(view.iconButton())->click();
    EXPECT_EQ(hud.mutes, 1);
}

TEST_F(ZodizSystemHUDViewTests, TheRowPopsInWhenAnEventArrivesThenRests) {
    ZodizSystemHUDView view(hud);
    // Settled while there is no event, so the one published next is an arrival and not the state
    // the view opened with.
    settle(view);
    EXPECT_FALSE(view.isAppearing());
    hud.activeHUDEvent().set(SystemHUDEvent(HUDType::volume, 0.5F, false, 0));
    EXPECT_TRUE(view.isAppearing());
    // The entrance starts from nothing: before any time passes the row is there but leaves no
    // visible pixel.
    EXPECT_TRUE(opaqueBounds(renderWidget(view, kBand)).isEmpty());
    loop.advance(1);
    EXPECT_FALSE(view.isAppearing());
    // The effect is taken off at rest rather than kept at full strength, so later repaints no
    // longer go through it.
    EXPECT_EQ(view.graphicsEffect(), nullptr);
    EXPECT_FALSE(opaqueBounds(renderWidget(view, kBand)).isEmpty());
    // A new event in place of the shown one swaps at once, without another entrance.
    hud.activeHUDEvent().set(SystemHUDEvent(HUDType::brightness, 0.2F, false, 0));
    EXPECT_FALSE(view.isAppearing());
}

TEST_F(ZodizSystemHUDViewTests, WithoutAnEventItDrawsNothingAndTakesNoRoom) {
    ZodizSystemHUDView view(hud);
    EXPECT_EQ(view.sizeHint(), QSize(0, 0));
    // Rendered at the band's full size although the view asks for none, so an empty picture is not
    // just a matter of missing room.
    const QImage picture = render(view, "none");
    EXPECT_TRUE(opaqueBounds(picture).isEmpty());
    EXPECT_TRUE(view.percentText().isEmpty());
}

TEST_F(ZodizSystemHUDViewTests, ALevelThatIsNoNumberShowsAsZero) {
    SystemHUDEvent event(HUDType::volume, 0.5F, false, 0);
    // Written into the field after construction, so nothing the constructor does with its argument
    // can keep the value out of the event.
    event.value = std::numeric_limits<float>::quiet_NaN();
    hud.activeHUDEvent().set(event);
    ZodizSystemHUDView view(hud);
    settle(view);
    render(view, "volume-nan");
    EXPECT_EQ(view.percentText().toStdString(), "0%");
    // NaN equals nothing, itself included, so this would fail if it reached the bar.
    EXPECT_EQ(view.levelBar()->value(), 0);
}

} // namespace
