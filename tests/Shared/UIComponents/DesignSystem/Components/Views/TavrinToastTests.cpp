/*
 * Checks a toast pill, and the variant that draws itself in the opposite appearance to its window,
 * by geometry, rendered pixels, simulated input and accessibility calls. Toasts are built under
 * the fixture's host, which hands them its theme, and are sized by hand because no layout does it.
 * Pixel tests locate their sample points from the pill's own rectangle, since the widget is larger
 * than the pill by its shadow margins. Tests of clicks and visibility show the host first, and a
 * counter records how often the action ran.
 */
#include "SurfaceViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <memory>

namespace {

using namespace tavrin::testing;
using namespace surfaceviewtest;
using controltest::onGround;
using controltest::renderOn;
using Kind = TavrinToast::Kind;

// The helpers leave every toast parented to the host, so tests may build several and need not
// delete them. The host comes from the base fixture.
class TavrinToastTests : public ButtonViewTest {
protected:
    // Leaving out the title or the action is how tests ask for a toast without a button. The toast
    // gets its preferred size here; a test that needs wrapping resizes it afterwards.
    TavrinToast* make(const QString& text, Kind kind, std::optional<QString> title = std::nullopt,
                      TavrinToast::Action action = {}) {
        auto* toast = new TavrinToast(text, kind, std::move(title), std::move(action), &host);
        toast->resize(toast->sizeHint());
        return toast;
    }
    // Rounded up to a whole pixel, so a font height of 16.2 counts as 17. The pill heights below
    // are multiples of this plus a fixed 14.
    static double lineHeight() {
        return std::ceil(QFontMetricsF(TavrinFont::font(TavrinTextStyle::callout)).height());
    }
    // Raised by the action lambdas that tests pass to make().
    int runs = 0;
};

TEST_F(TavrinToastTests, ThePillHugsOneLineAndGrowsForASecondOneCutAtItsEnd) {
    TavrinToast* shortToast = make(QStringLiteral("Copiado"), Kind::success);
    EXPECT_DOUBLE_EQ(shortToast->pillRect().height(), 14 + lineHeight());
    EXPECT_EQ(shortToast->shownLines(), QStringList{QStringLiteral("Copiado")});

    const QString longText = QStringLiteral("Se movieron a la papelera los archivos del escritorio y las "
                                            "descargas que llevaban meses sin abrirse, más unos cuantos");
    TavrinToast* longToast = make(longText, Kind::info);
    const QMargins margins = TavrinToast::shadowMargins();
    // The shadow margins belong to the widget's width, so they are added on top to leave the pill
    // itself 220 wide.
    const int narrow = 220 + margins.left() + margins.right();
    // Height depends on width once the text wraps, so it has to be asked for at the new width; the
    // size from make() fits a different one.
    longToast->resize(narrow, longToast->heightForWidth(narrow));
    const QStringList lines = longToast->shownLines();
    ASSERT_EQ(lines.size(), 2);
    // U+2026 is the single ellipsis character. Its presence shows that the text was cut, not
    // merely that it filled two lines.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    // Only the line part doubles; the 14 around the lines stays as it was for the short toast.
    EXPECT_DOUBLE_EQ(longToast->pillRect().height(), 14 + 2 * lineHeight());
    const QImage image = renderWidget(*longToast);
    saveViewImage(image, QStringLiteral("TavrinToast"), QStringLiteral("two-lines"));
}

TEST_F(TavrinToastTests, AnActionShowsOnlyWithBothItsTitleAndItsAction) {
    // A title with nothing to run gives no button, and neither does an action with no title to
    // show.
    EXPECT_EQ(make(QStringLiteral("Borrado"), Kind::danger, QStringLiteral("Deshacer"))->actionButton(),
              nullptr);
    EXPECT_EQ(make(QStringLiteral("Borrado"), Kind::danger, std::nullopt, [] {})->actionButton(), nullptr);
    TavrinToast* both = make(QStringLiteral("Borrado"), Kind::danger, QStringLiteral("Deshacer"), [] {});
    ASSERT_NE(both->actionButton(), nullptr);
    // The reference toast has the same text and kind, so the extra width comes from the action.
    // Asking for more than 8 rules out a mere rounding difference.
    EXPECT_GT(both->sizeHint().width(),
              make(QStringLiteral("Borrado"), Kind::danger)->sizeHint().width() + 8);
}

TEST_F(TavrinToastTests, FillOutlineAndSymbolColoursByKindAndContrast) {
    const TavrinTheme theme = surfaceTheme();
    // The theme goes on the host, not on the toasts, so every toast built below takes it from its
    // parent.
    ViewEnvironment::setTheme(&host, theme);
    const struct {
        Kind kind;
        const char* name;
        TavrinRGB symbol;
    } cases[] = {{Kind::success, "success", theme.successText()},
                 {Kind::warning, "warning", theme.warningText()},
                 {Kind::danger, "danger", theme.dangerText()},
                 {Kind::info, "info", theme.textSecondary()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinToast* toast = make(QStringLiteral("Hecho"), c.kind);
        const QImage image = renderOn(*toast, controltest::black);
        saveViewImage(image, QStringLiteral("TavrinToast"), QString::fromLatin1(c.name),
                      QStringLiteral("dark"));
        const QRectF pill = toast->pillRect();
        const int midY = static_cast<int>(pill.center().y());
        // Six pixels in from the left is still bare fill, as the symbol's box starts at 12. The
        // fill is blended with the black ground first, since the image shows the two together.
        EXPECT_TRUE(controltest::colourAt(image, {static_cast<int>(pill.left()) + 6, midY},
                                          onGround(theme.cardRaised(), controltest::black)));
        // The top row at the pill's centre is its outline, clear of the rounded ends. The line
        // colour is compared unblended, under a wide tolerance of 40.
        EXPECT_TRUE(controltest::colourAt(image,
                                          {static_cast<int>(pill.center().x()), static_cast<int>(pill.top())},
                                          toQColor(theme.neutrals.hairline), 40));
        // A 12 by 12 box starting 12 in from the left and centred on the pill's middle row.
        const QRect symbol(static_cast<int>(pill.left()) + 12, midY - 6, 12, 12);
        EXPECT_TRUE(showsColour(image, symbol, toQColor(c.symbol)));
        // The notice text is the primary text for every kind.
        const QRect text(static_cast<int>(pill.left()) + 31, static_cast<int>(pill.top()) + 5, 40,
                         static_cast<int>(pill.height()) - 10);
        EXPECT_TRUE(showsColour(image, text, toQColor(theme.textPrimary())));
    }

    TavrinTheme contrastTheme = theme;
    contrastTheme.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrastTheme);
    TavrinToast* contrast = make(QStringLiteral("Hecho"), Kind::info);
    const QImage image = renderOn(*contrast, controltest::black);
    const QRectF pill = contrast->pillRect();
    // Same sample point as in the loop, now expecting the stronger line.
    EXPECT_TRUE(controltest::colourAt(image,
                                      {static_cast<int>(pill.center().x()), static_cast<int>(pill.top())},
                                      toQColor(theme.neutrals.strongLine), 40));
}

TEST_F(TavrinToastTests, MarkupInTheTextShowsLiterally) {
    const QString markup = QStringLiteral("<b>Hola</b> &amp; <img src=\"x.png\">");
    TavrinToast* toast = make(markup, Kind::info, QStringLiteral("<i>Ver</i>"), [] {});
    // One line holding the exact string: neither tags nor the entity may be consumed or decoded.
    EXPECT_EQ(toast->shownLines(), QStringList{markup});
    const QImage image = renderOn(*toast, controltest::black);
    saveViewImage(image, QStringLiteral("TavrinToast"), QStringLiteral("markup"));
    // The ink of the text reaches as far as the whole literal text, tags
    // included, and the action's title keeps its brackets too.
    const QRectF pill = toast->pillRect();
    const QFont font = TavrinFont::font(TavrinTextStyle::callout);
    const int textLeft = static_cast<int>(pill.left()) + 31;
    const QRect textArea(textLeft, static_cast<int>(pill.top()) + 4,
                         static_cast<int>(textWidth(markup, font)) + 2, static_cast<int>(pill.height()) - 8);
    // The search for ink needs the colour to ignore, so it uses the toast's own fill as it appears
    // on black.
    const QColor ground = onGround(toast->look().fill, controltest::black);
    // Interpreted as rich text, only the short greeting and an ampersand would be drawn, and the
    // ink would end far left of this mark. Reaching past the start of the image tag needs the
    // literal characters.
    EXPECT_GT(inkRightEdge(image, textArea, ground),
              textLeft + textWidth(QStringLiteral("<b>Hola</b> &amp; <img"), font));
    EXPECT_EQ(toast->actionButton()->text(), QStringLiteral("<i>Ver</i>"));
    // The measured width can be fractional while widget widths are whole, so floor() tolerates
    // losing the fraction.
    EXPECT_GE(toast->actionButton()->width(),
              std::floor(
                  textWidth(QStringLiteral("<i>Ver</i>"), TavrinFont::font(TavrinTextStyle::calloutStrong))));
}

TEST_F(TavrinToastTests, TheActionRunsOncePerClickAndTheToastStays) {
    TavrinToast* toast =
        make(QStringLiteral("Tarea borrada"), Kind::success, QStringLiteral("Deshacer"), [this] { ++runs; });
    host.show();
    // Becomes null if the toast is deleted, so the check further down can detect that without
    // touching freed memory.
    QPointer<TavrinToast> alive(toast);
    QAbstractButton* button = toast->actionButton();
    ASSERT_NE(button, nullptr);
    click(*button);
    EXPECT_EQ(runs, 1);
    click(*button);
    EXPECT_EQ(runs, 2);
    key(*button, Qt::Key_Space);
    EXPECT_EQ(runs, 3);
    // A click on the pill beside the button is no action.
    controltest::clickAt(*toast, toast->pillRect().topLeft().toPoint() + QPoint(20, 10));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_TRUE(button->isVisible());

    // At rest and under the pointer alike, nothing ticks.
    auto* base = static_cast<TavrinButtonBase*>(button);
    hover(*button, true);
    EXPECT_FALSE(base->frameClock().isTicking());
    hover(*button, false);
    EXPECT_FALSE(base->frameClock().isTicking());
}

TEST_F(TavrinToastTests, AssistiveToolsMeetOneElementWhosePressIsTheAction) {
    TavrinToast* toast =
        make(QStringLiteral("Tarea borrada"), Kind::success, QStringLiteral("Deshacer"), [this] { ++runs; });
    host.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toast);
    ASSERT_NE(accessible, nullptr);
    // The inner button is not exposed as a child. Its title is joined to the toast's name instead,
    // and its action becomes the toast's own press.
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_EQ(accessible->child(0), nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Tarea borrada, Deshacer"));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(toast->isVisible());
    // A disabled toast offers nothing to press.
    toast->setEnabled(false);
    // Asked through the interface fetched before disabling, so the list must be worked out at each
    // call and not remembered.
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Leaving the press out of the list is not enough: a tool that calls it anyway must have no
    // effect either.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(runs, 1);

    // A title without an action, so the title stays out of the spoken name and no press is
    // offered.
    TavrinToast* plain = make(QStringLiteral("Copiado"), Kind::info, QStringLiteral("Deshacer"));
    QAccessibleInterface* quiet = QAccessible::queryAccessibleInterface(plain);
    EXPECT_EQ(quiet->childCount(), 0);
    EXPECT_EQ(quiet->text(QAccessible::Name), QStringLiteral("Copiado"));
    EXPECT_FALSE(quiet->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(TavrinToastTests, TheWindowToastDrawsInTheOppositeAppearanceAndFollowsTheWindow) {
    // Pairs the window's appearance with the one its toast must take. Both dark and liquid windows
    // get a light toast; a light window gets a dark one.
    struct Case {
        TavrinAppearance window, toast;
        const char* name;
    };
    const Case cases[] = {{TavrinAppearance::light, TavrinAppearance::dark, "light"},
                          {TavrinAppearance::dark, TavrinAppearance::light, "dark"},
                          {TavrinAppearance::liquid, TavrinAppearance::light, "liquid"}};
    QWidget window;
    // A second root is needed because a toast takes its theme from its ancestors: this one carries
    // the opposite theme for an ordinary toast to serve as the expected picture.
    QWidget reference;
    auto* windowToast = new TavrinWindowToast(
        QStringLiteral("Historial vaciado"), Kind::success, QStringLiteral("Deshacer"), [] {}, &window);
    auto* plain = new TavrinToast(
        QStringLiteral("Historial vaciado"), Kind::success, QStringLiteral("Deshacer"), [] {}, &window);
    auto* inverted = new TavrinToast(
        QStringLiteral("Historial vaciado"), Kind::success, QStringLiteral("Deshacer"), [] {}, &reference);
    // The same three toasts are used throughout, so each pass after the first also tests that they
    // follow a theme change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewEnvironment::setTheme(&window, TavrinTheme::builtIn(c.window));
        ViewEnvironment::setTheme(&reference, TavrinTheme::builtIn(c.toast));
        EXPECT_EQ(ViewEnvironment::theme(windowToast->toast()).appearance, c.toast);
        EXPECT_EQ(ViewEnvironment::accentRole(windowToast->toast()), TavrinAccentRole::brand);
        // All three take the window toast's size, so the images can be compared pixel by pixel.
        const QSize size = windowToast->sizeHint();
        const TavrinRGB ground = TavrinTheme::builtIn(c.window).window();
        windowToast->resize(size);
        plain->resize(size);
        inverted->resize(size);
        const QImage shown = renderOn(*windowToast, ground);
        saveViewImage(shown, QStringLiteral("TavrinWindowToast"), QString::fromLatin1(c.name));
        // Pixel for pixel the toast of the opposite theme, shadow included;
        // a plain toast in the same window keeps the window's own theme.
        EXPECT_EQ(differingPixels(shown, renderOn(*inverted, ground), 1), 0);
        // The contrary check: without it, a window toast that ignored its inversion could pass if
        // both themes happened to render alike.
        EXPECT_GT(differingPixels(shown, renderOn(*plain, ground), 8), 100);
    }
}

} // namespace
