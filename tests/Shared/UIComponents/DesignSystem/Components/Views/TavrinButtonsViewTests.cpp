/*
 * Checks how the primary, secondary, icon and text buttons size themselves, draw, animate and
 * answer input, and how the shared press effect paints a face. The buttons are children of the
 * fixture's host, and theme, text scale and window context are set on that host, not on the
 * buttons. A test sends pointer or key input, moves time on by hand with loop.advance, then reads
 * pixels of a rendered image or the colours in face(). That order matters: a value read before
 * time has advanced belongs to an animation still under way.
 */
#include "ButtonViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinPressStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Support/ViewRendering.h"

#include <QPainter>
#include <memory>

namespace {

using namespace tavrin::testing;

// Buttons are locals of each test body, so they are destroyed before the fixture and its host, and
// each one leaves its parent's child list as it goes.
class TavrinButtonsViewTests : public ButtonViewTest {
protected:
    // Shared by the buttons that received count(), so a test that drives several of them has to
    // reset it in between.
    int runs = 0;
    // The returned action captures the fixture by pointer and must not outlive it.
    TavrinButtonBase::Action count() {
        return [this] { ++runs; };
    }
};

TEST_F(TavrinButtonsViewTests, DefaultSizesFollowTheWindowContextAndAGivenSizeWins) {
    for (const bool isWindow : {false, true}) {
        SCOPED_TRACE(isWindow ? "window" : "notch");
        // The context is set before the buttons are built, and those of the first pass are gone by
        // the time it changes.
        ViewEnvironment::setIsWindow(&host, isWindow);
        // Without a caption the button is square: 34 by 34 in the notch, 32 by 32 in a window.
        TavrinPrimaryButton symbolOnly(std::nullopt, QStringLiteral("play.fill"), false, false, std::nullopt,
                                       {}, &host);
        TavrinPrimaryButton captioned(QStringLiteral("Limpiar"), {}, &host);
        TavrinSecondaryButton secondary(QStringLiteral("Cancelar"), {}, &host);
        TavrinIconButton icon(QStringLiteral("xmark"), QStringLiteral("Cerrar"), {}, &host);
        // The explicit 40 has to hold in both passes, while the icon button above moves between 26
        // and 28.
        TavrinIconButton sized(QStringLiteral("xmark"), QStringLiteral("Cerrar"), false, false, 40.0,
                               std::nullopt, {}, &host);
        // The given 22 replaces only the default height of 30 or 28; the width is not checked.
        TavrinSecondaryButton fixed(QStringLiteral("Ok"), std::nullopt, false, false, 22.0, {}, &host);

        const int primaryHeight = isWindow ? 32 : 34;
        EXPECT_EQ(symbolOnly.sizeHint(), QSize(primaryHeight, primaryHeight));
        EXPECT_EQ(captioned.sizeHint().height(), primaryHeight);
        EXPECT_GT(captioned.sizeHint().width(), 28 + 20);
        EXPECT_EQ(secondary.sizeHint().height(), isWindow ? 28 : 30);
        EXPECT_EQ(icon.sizeHint(), isWindow ? QSize(28, 28) : QSize(26, 26));
        EXPECT_DOUBLE_EQ(icon.symbolSize(), isWindow ? 12 : 11);
        EXPECT_EQ(sized.sizeHint(), QSize(40, 40));
        EXPECT_EQ(fixed.sizeHint().height(), 22);
    }
}

TEST_F(TavrinButtonsViewTests, ACaptionFillsTheWidthOnlyWhenAsked) {
    TavrinPrimaryButton hugging(QStringLiteral("Guardar"), {}, &host);
    // The two flags are loading and fill-width, in that order, so this button differs from the
    // first only in the second flag.
    TavrinPrimaryButton filling(QStringLiteral("Guardar"), std::nullopt, false, true, std::nullopt, {},
                                &host);
    EXPECT_EQ(hugging.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(filling.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(hugging.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // A larger text scale widens the caption row.
    const int notchWidth = hugging.sizeHint().width();
    // The button already exists when the scale changes, so its size hint must follow the host's
    // current scale and not one remembered from construction.
    ViewEnvironment::setTextScale(&host, 1.3);
    EXPECT_GT(hugging.sizeHint().width(), notchWidth);
}

TEST_F(TavrinButtonsViewTests, PrimaryStatesDrawTheirFill) {
    const TavrinTheme theme = TavrinTheme::dark();
    const TavrinRGB accent = theme.role(TavrinAccentRole::brand).buttonFill;
    TavrinPrimaryButton button(QStringLiteral("Empezar"), QStringLiteral("play.fill"), false, false,
                               std::nullopt, count(), &host);
    host.show();
    // Half-way down the 34-pixel notch height and left of the symbol and caption, so the pixel
    // shows pure fill.
    const QPoint sample(5, 17);

    const QImage resting = render(button);
    saveViewImage(resting, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("resting"));
    EXPECT_TRUE(near(colorAt(resting, sample), accent));

    // Hovering starts an animation that moves only with the loop. Half a second is enough to
    // finish it, after which the frame clock must stop too, or an idle button would keep asking
    // for frames.
    hover(button, true);
    EXPECT_TRUE(button.isAnimating());
    loop.advance(0.5);
    EXPECT_FALSE(button.isAnimating());
    EXPECT_FALSE(button.frameClock().isTicking());
    const QImage hovered = render(button);
    saveViewImage(hovered, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("hovered"));
    EXPECT_TRUE(near(colorAt(hovered, sample), TavrinButtonColors::lightened(accent)));

    // The pointer is still over the button, so the pressed colour builds on the hovered one: the
    // accent is lightened first, then darkened by 0.06.
    press(button, QRectF(button.rect()).center());
    loop.advance(0.5);
    EXPECT_DOUBLE_EQ(button.pressEffect().pressedAmount(), 1);
    const QImage pressed = render(button);
    saveViewImage(pressed, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("pressed"));
    EXPECT_TRUE(near(colorAt(pressed, sample),
                     TavrinPressStyle::brightened(TavrinButtonColors::lightened(accent), -0.06)));
    // Shrunk about the centre: the outermost column is no longer fully covered.
    EXPECT_LT(colorAt(pressed, {0, 17}).alpha(), colorAt(hovered, {0, 17}).alpha() - 40);
    // The action is counted before time advances, so it has to run on the release itself and not
    // when the press animation ends.
    release(button, QRectF(button.rect()).center());
    EXPECT_EQ(runs, 1);
    loop.advance(0.5);
    EXPECT_DOUBLE_EQ(button.pressEffect().pressedAmount(), 0);

    // The pointer leaves before the button is disabled, so the first disabled picture holds no
    // hover colour. Hovering again afterwards proves that the neutral fill does not react.
    hover(button, false);
    button.setEnabled(false);
    loop.advance(0.5);
    const QImage disabled = render(button);
    saveViewImage(disabled, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("disabled"));
    // Neutral fill at full opacity, hovered or not.
    EXPECT_TRUE(near(colorAt(disabled, sample), theme.control(), 8));
    hover(button, true);
    loop.advance(0.5);
    // The resolved colours are compared here without rendering, so no pixel tolerance is needed.
    EXPECT_EQ(button.face().fill, theme.control());
    EXPECT_EQ(button.face().title, theme.textTertiary());
}

// The theme is a copy with its player colours replaced by a distinct red, so a button that ignored
// the role and used the brand fill would fail the pixel check.
TEST_F(TavrinButtonsViewTests, PrimaryWithTheArtworkRoleTakesThePlayerColours) {
    TavrinTheme theme = TavrinTheme::dark();
    theme.player.buttonFill = {0.8, 0.1, 0.3, 1};
    theme.player.buttonInk = {1, 1, 1, 1};
    // The role travels with the theme through the host; the button itself is given no role.
    ViewEnvironment::setTheme(&host, theme, TavrinAccentRole::artwork);
    TavrinPrimaryButton button(QStringLiteral("Abrir"), {}, &host);
    const QImage picture = render(button);
    saveViewImage(picture, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("artwork"));
    EXPECT_TRUE(near(colorAt(picture, {5, 17}), theme.player.buttonFill));
}

TEST_F(TavrinButtonsViewTests, ClickSpaceAndEnterRunTheActionAndDisabledRefusesThem) {
    TavrinSecondaryButton secondary(QStringLiteral("Deshacer"), count(), &host);
    TavrinIconButton icon(QStringLiteral("xmark"), QStringLiteral("Cerrar"), count(), &host);
    TavrinTextButton text(QStringLiteral("Más información"), count(), &host);
    TavrinPrimaryButton loading(QStringLiteral("Enviando"), std::nullopt, true, false, std::nullopt, count(),
                                &host);
    // The list type is spelled out because the four addresses have different pointer types and a
    // bare braced list could not deduce a common one.
    for (TavrinButtonBase* button :
         std::initializer_list<TavrinButtonBase*>{&secondary, &icon, &text, &loading}) {
        SCOPED_TRACE(button->metaObject()->className());
        // No layout manages these buttons, so each has to be given the size it asks for before it
        // is clicked.
        button->resize(button->sizeHint());
        // All four share one counter. For each button it climbs 1, 2, 3 with click, Space and
        // Return, and must still be 3 after the same inputs on the disabled button.
        runs = 0;
        // Loading does not disable the primary button.
        click(*button);
        EXPECT_EQ(runs, 1);
        key(*button, Qt::Key_Space);
        EXPECT_EQ(runs, 2);
        key(*button, Qt::Key_Return);
        EXPECT_EQ(runs, 3);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);

        // Disabling comes after the enabled inputs, so the refusal is tested on a button already
        // known to respond.
        button->setEnabled(false);
        click(*button);
        key(*button, Qt::Key_Space);
        key(*button, Qt::Key_Return);
        EXPECT_EQ(runs, 3);
    }
}

TEST_F(TavrinButtonsViewTests, TheIconButtonAnswersClicksOnlyInsideItsCircle) {
    TavrinIconButton icon(QStringLiteral("gearshape"), QStringLiteral("Ajustes"), count(), &host);
    // At 26 by 26 the circle has radius 13 around (13, 13). The point (1, 1) is 12 away on both
    // axes, about 17 in all, so it misses the circle although it lies inside the widget's
    // rectangle.
    icon.resize(icon.sizeHint());
    click(icon, {1, 1});
    EXPECT_EQ(runs, 0);
    click(icon, {13, 13});
    EXPECT_EQ(runs, 1);
}

// A caption doubles as the accessible name. A symbol alone gives none, so the caller has to supply
// one, while the icon button takes a label and uses it for both name and tooltip.
TEST_F(TavrinButtonsViewTests, AccessibleNamesAndTooltips) {
    TavrinPrimaryButton captioned(QStringLiteral("Limpiar ahora"), {}, &host);
    TavrinPrimaryButton symbolOnly(std::nullopt, QStringLiteral("play.fill"), false, false, std::nullopt, {},
                                   &host);
    TavrinSecondaryButton secondary(QStringLiteral("Cancelar"), {}, &host);
    TavrinIconButton icon(QStringLiteral("xmark"), QStringLiteral("Descartar"), {}, &host);
    EXPECT_EQ(captioned.accessibleName(), QStringLiteral("Limpiar ahora"));
    EXPECT_TRUE(symbolOnly.accessibleName().isEmpty());
    EXPECT_EQ(secondary.text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(secondary.toolTip().isEmpty());
    EXPECT_EQ(icon.accessibleName(), QStringLiteral("Descartar"));
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Descartar"));

    // A label from outside (a track title) that looks like markup shows as written.
    const QString markup = QStringLiteral("<img src=\"cover.png\"> <b>Live</b>");
    TavrinIconButton outside(QStringLiteral("play.fill"), markup, {}, &host);
    // Qt may read a tooltip that looks like markup as rich text, so the check is on what the user
    // sees. The accessible name is plain text and must match character for character.
    EXPECT_EQ(tavrin::testing::toolTipAsShown(outside.toolTip()), markup);
    EXPECT_EQ(outside.accessibleName(), markup);
}

TEST_F(TavrinButtonsViewTests, TheSpinnerTurnsOnlyWhileLoadingAndShown) {
    TavrinPrimaryButton button(QStringLiteral("Buscando"), QStringLiteral("magnifyingglass"), true, false,
                               std::nullopt, {}, &host);
    // Spinning is the button's state and ticking is whether frames are requested. The state holds
    // even while hidden, but frames also need the button to be visible.
    EXPECT_TRUE(button.isSpinning());
    // Hidden: no frames at all.
    EXPECT_FALSE(button.frameClock().isTicking());
    host.show();
    EXPECT_TRUE(button.frameClock().isTicking());
    const QImage first = render(button);
    saveViewImage(first, QStringLiteral("TavrinPrimaryButton"), QStringLiteral("loading"));
    // The two renders differ only in the quarter second between them, so a difference means that
    // the spinner really turned.
    loop.advance(0.25);
    EXPECT_TRUE(framesDiffer(first, render(button)));

    host.hide();
    EXPECT_FALSE(button.frameClock().isTicking());
    host.show();
    // Loading is switched off while the host is shown, so it is the end of loading, not hiding,
    // that stops the clock.
    button.setLoading(false);
    EXPECT_FALSE(button.isSpinning());
    EXPECT_FALSE(button.frameClock().isTicking());
    // The caption stays where loading left it: the spinner only stood in for the symbol.
    EXPECT_EQ(button.title(), QStringLiteral("Buscando"));
}

TEST_F(TavrinButtonsViewTests, ReduceMotionUsesTheShortPlainEase) {
    bool reduce = false;
    // The callback reads the local flag by reference, so flipping the flag later changes the
    // answer without installing anything again.
    const auto reduceMotion = ViewTiming::installReducesMotion([&] { return reduce; });
    TavrinSecondaryButton full(QStringLiteral("A"), {}, &host);
    TavrinSecondaryButton reduced(QStringLiteral("B"), {}, &host);
    // The flag is flipped between the two hovers. The first button must keep the curve it started
    // with, which shows that the choice is made when an animation begins.
    hover(full, true);
    reduce = true;
    hover(reduced, true);
    // Sampled early on purpose: once both curves had finished, the two amounts would be equal and
    // tell nothing.
    loop.advance(0.05);
    EXPECT_NEAR(full.hoverAmount(), TavrinMotion::hover().progress(0.05), 1e-9);
    EXPECT_NEAR(reduced.hoverAmount(), TavrinMotion::reduced().progress(0.05), 1e-9);
    EXPECT_NE(full.hoverAmount(), reduced.hoverAmount());
}

TEST_F(TavrinButtonsViewTests, SecondaryAndIconFadeWhenDisabledYetTheirBorderFollowsThePointer) {
    const TavrinTheme theme = opaqueTheme();
    ViewEnvironment::setTheme(&host, theme);
    TavrinSecondaryButton secondary(QStringLiteral("Quitar"), QStringLiteral("trash"), true, false,
                                    std::nullopt, {}, &host);
    TavrinIconButton icon(QStringLiteral("trash"), QStringLiteral("Quitar"), false, true, std::nullopt,
                          std::nullopt, {}, &host);
    // Pairs each button with a point on its plain fill, clear of the glyph, and a point on its top
    // edge, because the 30-high secondary and the 26-wide icon button need different coordinates.
    struct Face {
        TavrinButtonBase* button;
        const char* name;
        QPoint fill;
        QPoint border;
    };
    for (const Face& face : {Face{&secondary, "TavrinSecondaryButton", {4, 15}, {20, 0}},
                             Face{&icon, "TavrinIconButton", {13, 6}, {13, 0}}}) {
        SCOPED_TRACE(face.name);
        const QImage enabled = render(*face.button);
        saveViewImage(enabled, QString::fromUtf8(face.name), QStringLiteral("destructive"));
        EXPECT_TRUE(near(colorAt(enabled, face.fill), theme.control()));
        EXPECT_TRUE(near(colorAt(enabled, face.border), theme.hairline(), 40));

        // Disabled first and hovered afterwards, so any change in the border comes from a pointer
        // arriving over a disabled button.
        face.button->setEnabled(false);
        hover(*face.button, true);
        loop.advance(0.5);
        const QImage disabled = render(*face.button);
        saveViewImage(disabled, QString::fromUtf8(face.name), QStringLiteral("disabled-hovered"));
        // The enabled fill is opaque in this theme, so the whole fade shows up as alpha: 0.45 is
        // about 115 of 255.
        EXPECT_NEAR(colorAt(disabled, face.fill).alphaF(), 0.45, 0.02);
        const QColor border = colorAt(disabled, face.border);
        // Comparing two channels tells the hovered border's hue even though the fade has changed
        // its strength.
        EXPECT_GT(border.green(), border.red());
    }
    // Disabling lowers the opacity and does not swap the colour, so the destructive title keeps
    // its danger colour.
    EXPECT_EQ(secondary.face().title, theme.dangerText());
}

TEST_F(TavrinButtonsViewTests, SwitchingActiveRecoloursTheSymbolAtOnceWhileTheFillAnimates) {
    const TavrinTheme theme = TavrinTheme::dark();
    TavrinIconButton icon(QStringLiteral("pin.fill"), QStringLiteral("Fijar"), {}, &host);
    host.show();
    const QImage inactive = render(icon);
    saveViewImage(inactive, QStringLiteral("TavrinIconButton"), QStringLiteral("resting"));

    // With a motion given, the fill travels while the symbol jumps. After 0.05 s the symbol has
    // its final colour, but the fill must equal neither its start nor its end.
    icon.setActive(true, TavrinMotion::standard());
    loop.advance(0.05);
    const TavrinButtonFace during = icon.face();
    EXPECT_EQ(during.symbol, theme.accentText());
    EXPECT_NE(during.fill, theme.accentSoft());
    EXPECT_NE(during.fill, theme.control());

    loop.advance(2);
    EXPECT_EQ(icon.face().fill, theme.accentSoft());
    const QImage active = render(icon);
    saveViewImage(active, QStringLiteral("TavrinIconButton"), QStringLiteral("active"));
    EXPECT_TRUE(framesDiffer(inactive, active));

    // A tint wins over every state for the symbol.
    icon.setTint(QColor(10, 200, 30));
    // 10, 200 and 30 are 0A, C8 and 1E in hex, the same colour as the tint. The button is still
    // active here, so the tint has to beat the active symbol colour.
    EXPECT_TRUE(near(toQColor(icon.face().symbol), TavrinRGB::fromHex(0x0AC81E, 1), 1));
    const QImage tinted = render(icon);
    saveViewImage(tinted, QStringLiteral("TavrinIconButton"), QStringLiteral("tinted"));

    // Without a motion the change lands at once, so no time is advanced before the check. The tint
    // is still set, which shows that it leaves the fill alone.
    icon.setActive(false);
    EXPECT_EQ(icon.face().fill, theme.control());
}

TEST_F(TavrinButtonsViewTests, TheTextButtonUnderlinesUnderThePointerUnlessDisabled) {
    TavrinTextButton link(QStringLiteral("Ver detalles"), {}, &host);
    const QImage plain = render(link);
    saveViewImage(plain, QStringLiteral("TavrinTextButton"), QStringLiteral("resting"));
    hover(link, true);
    // No animation: the underline is there at once.
    EXPECT_TRUE(link.face().underlined);
    const QImage underlined = render(link);
    saveViewImage(underlined, QStringLiteral("TavrinTextButton"), QStringLiteral("hovered"));
    EXPECT_TRUE(framesDiffer(plain, underlined));

    // The pointer is still over the link, so the underline can only have gone because of the
    // disabled state.
    link.setEnabled(false);
    const QImage disabled = render(link);
    saveViewImage(disabled, QStringLiteral("TavrinTextButton"), QStringLiteral("disabled"));
    EXPECT_FALSE(link.face().underlined);
    // Without the underline the drawn area may be no taller than it was with it.
    EXPECT_LT(opaqueBounds(disabled).height(), opaqueBounds(underlined).height() + 1);

    // The flag after the title marks the button as destructive.
    TavrinTextButton danger(QStringLiteral("Borrar todo"), true, {}, &host);
    saveViewImage(render(danger), QStringLiteral("TavrinTextButton"), QStringLiteral("destructive"));
    EXPECT_EQ(danger.face().title, TavrinTheme::dark().dangerText());
}

TEST_F(TavrinButtonsViewTests, AThemeChangeRedrawsWithTheNewColours) {
    TavrinSecondaryButton button(QStringLiteral("Cambiar"), {}, &host);
    const QImage dark = render(button);
    // The button was built and drawn under the previous theme and is not told of the change
    // directly; both its face and its next render must pick it up through the host.
    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    EXPECT_EQ(button.face().title, TavrinTheme::light().textPrimary());
    const QImage light = render(button);
    saveViewImage(light, QStringLiteral("TavrinSecondaryButton"), QStringLiteral("resting"),
                  QStringLiteral("light"));
    EXPECT_TRUE(framesDiffer(dark, light));
}

TEST_F(TavrinButtonsViewTests, ThePressEffectDarkensAndShrinksAnyFaceAndKeepsItsTransparency) {
    // A face of another view's own: a half-transparent band over an opaque one.
    const auto drawFace = [](QPainter& painter) {
        painter.fillRect(QRectF(0, 0, 100, 20), QColor(200, 100, 50));
        painter.fillRect(QRectF(0, 20, 100, 20), QColor(200, 100, 50, 128));
    };
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared before its alpha is measured.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved and read.
        QPainter painter(&image);
        // At 98 % the 100 by 40 face becomes 98 by 39.2, so its left edge moves in by 1 pixel and
        // its top edge by 0.4, which uncovers the corner pixel.
        TavrinPressEffect::paint(painter, QRectF(0, 0, 100, 40), TavrinPressStyle::look(true), drawFace);
    }
    saveViewImage(image, QStringLiteral("TavrinPressStyle"), QStringLiteral("pressed"));
    // 0.06 of full scale darker on every channel: 15 steps of 255.
    EXPECT_TRUE(colorsClose(colorAt(image, {50, 10}), QColor(185, 85, 35), 2));
    // Row 30 lies in the half-transparent band, row 10 in the opaque one. Alpha must stay near
    // 128: darkening by laying black over the face would have raised it.
    const QColor translucent = colorAt(image, {50, 30});
    EXPECT_NEAR(translucent.alpha(), 128, 2);
    EXPECT_TRUE(colorsClose(translucent, QColor(185, 85, 35, translucent.alpha()), 3));
    // 2 % smaller about the centre: the corner pixel is no longer covered.
    EXPECT_LT(colorAt(image, {0, 0}).alpha(), 128);

    // At rest the face is drawn untouched.
    QImage resting(100, 40, QImage::Format_ARGB32_Premultiplied);
    resting.fill(Qt::transparent);
    {
        QPainter painter(&resting);
        TavrinPressEffect::paint(painter, QRectF(0, 0, 100, 40), TavrinPressStyle::look(false), drawFace);
    }
    // An exact comparison is possible because the resting look neither scales nor recolours.
    EXPECT_EQ(colorAt(resting, {0, 0}), QColor(200, 100, 50));
}

} // namespace
