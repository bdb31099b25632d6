/*
 * Builds suggestion bars on a themed window host and checks which buttons appear, where they sit,
 * how the text gives way to them, and which colours reach the screen. The make helper wires the
 * bar's callbacks to two counters in the fixture, so a simulated click shows up as a count. Bars
 * have no layout around them: make sizes each one from its own heightForWidth, and a test that
 * changes the text scale afterwards has to resize the bar itself.
 */
#include "SurfaceViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSuggestionBar.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>

namespace {

using namespace tavrin::testing;
using namespace surfaceviewtest;
using controltest::black;
using controltest::onGround;
using controltest::renderOn;

class TavrinSuggestionBarTests : public ButtonViewTest {
protected:
    // The host is shown here because a child's show() has no visible effect while its parent is
    // hidden.
    TavrinSuggestionBarTests() {
        ViewEnvironment::setTheme(&host, theme);
        ViewEnvironment::setIsWindow(&host, true);
        host.show();
    }

    // A callback that is not asked for is passed on default-constructed, which the bar takes as
    // having none. The action title is separate, so a test can give a title without a callback or
    // the reverse.
    TavrinSuggestionBar* make(const QString& text, std::optional<QString> actionTitle, bool withAction,
                              bool withDismiss, int width = 480) {
        TavrinSuggestionBar::Action action;
        if (withAction) {
            action = [this] { ++actions; };
        }
        TavrinSuggestionBar::Action dismiss;
        if (withDismiss) {
            dismiss = [this] { ++dismissals; };
        }
        auto* bar = new TavrinSuggestionBar(text, QStringLiteral("lightbulb"), std::move(actionTitle),
                                            std::move(action), QStringLiteral("Descartar"),
                                            std::move(dismiss), &host);
        bar->resize(width, bar->heightForWidth(width));
        bar->show();
        return bar;
    }

    TavrinTheme theme = surfaceTheme();
    int actions = 0;
    int dismissals = 0;
};

TEST_F(TavrinSuggestionBarTests, ButtonsShowOnlyWithWhatTheyNeedInTheirOrder) {
    // The action button needs both a title and a callback. Either one alone leaves it out, so
    // there is never a button that does nothing or one without words.
    EXPECT_EQ(make(QStringLiteral("Activa el foco"), QStringLiteral("Activar"), false, false)->actionButton(),
              nullptr);
    EXPECT_EQ(make(QStringLiteral("Activa el foco"), std::nullopt, true, false)->actionButton(), nullptr);
    TavrinSuggestionBar* bare = make(QStringLiteral("Activa el foco"), std::nullopt, false, false);
    EXPECT_EQ(bare->dismissButton(), nullptr);
    const TavrinSuggestionBarFrames plain = bare->frames(480);
    // With no buttons the text column runs to the trailing margin of 8, so it ends at 472.
    EXPECT_DOUBLE_EQ(plain.textX + plain.textWidth, 480 - 8);

    TavrinSuggestionBar* both = make(QStringLiteral("Activa el foco"), QStringLiteral("Activar"), true, true);
    ASSERT_NE(both->actionButton(), nullptr);
    ASSERT_NE(both->dismissButton(), nullptr);
    const QRect action = both->actionButton()->geometry();
    const QRect dismiss = both->dismissButton()->geometry();
    EXPECT_LT(both->frames(480).textX + both->frames(480).textWidth, action.left());
    // QRect::right() is the last column inside the rectangle, so the first column after it is
    // right() + 1. The gap between the buttons is 12, and the dismiss button ends 8 before the
    // bar's edge.
    EXPECT_EQ(action.right() + 1 + 12, dismiss.left());
    EXPECT_EQ(dismiss.right() + 1, 480 - 8);
    EXPECT_EQ(action.height(), 28);
    EXPECT_EQ(dismiss.height(), 28);
    const QImage image = renderOn(*both, black);
    saveViewImage(image, QStringLiteral("TavrinSuggestionBar"), QStringLiteral("both-buttons"));

    controltest::clickAt(*both, action.center());
    EXPECT_EQ(actions, 1);
    controltest::clickAt(*both, dismiss.center());
    EXPECT_EQ(dismissals, 1);
    // This point is on the text, outside both buttons. The sum staying at 2 shows that the bar
    // itself is not clickable.
    controltest::clickAt(*both, {60, 24});
    EXPECT_EQ(actions + dismissals, 2);
    // Nothing of the bar's runs a frame clock at rest.
    EXPECT_FALSE(both->actionButton()->frameClock().isTicking());
    EXPECT_FALSE(both->dismissButton()->frameClock().isTicking());
}

TEST_F(TavrinSuggestionBarTests, OneLineIs48HighAndALongTextIsCutAfterTwoLines) {
    TavrinSuggestionBar* oneLine =
        make(QStringLiteral("Activa el foco"), QStringLiteral("Activar"), true, true);
    EXPECT_EQ(oneLine->height(), 48);

    const QString longText = QStringLiteral("Tienes más de dos gigas de cachés de navegadores y aplicaciones "
                                            "que no abres desde hace meses: el limpiador puede recuperarlos");
    // At 360 wide, both buttons leave too little room for this text on two lines, which forces the
    // cut.
    TavrinSuggestionBar* cut = make(longText, QStringLiteral("Abrir el limpiador"), true, true, 360);
    const QStringList lines = cut->shownLines();
    ASSERT_EQ(lines.size(), 2);
    // 0x2026 is the ellipsis character, the sign that text was left out.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    // The action keeps its whole title; the text gives way.
    EXPECT_EQ(cut->actionButton()->width(), cut->actionButton()->sizeHint().width());
    EXPECT_GT(cut->actionButton()->width(),
              textWidth(QStringLiteral("Abrir el limpiador"), TavrinFont::font(TavrinTextStyle::bodyMedium)));
    saveViewImage(renderOn(*cut, black), QStringLiteral("TavrinSuggestionBar"), QStringLiteral("two-lines"));

    // At a large text scale two lines need more than 48: the bar grows.
    ViewEnvironment::setTextScale(&host, 1.6);
    const int tall = cut->heightForWidth(360);
    EXPECT_GT(tall, 48);
    // make sized the bar for the old scale, so it takes its new height only through this call.
    cut->resize(360, tall);
    const double textHeight =
        2 * std::ceil(QFontMetricsF(TavrinFont::font(TavrinTextStyle::body, 1.6)).height());
    EXPECT_GE(tall, textHeight);
    saveViewImage(renderOn(*cut, black), QStringLiteral("TavrinSuggestionBar"), QStringLiteral("large-text"));
}

TEST_F(TavrinSuggestionBarTests, ColoursAndContrast) {
    TavrinSuggestionBar* bar = make(QStringLiteral("Activa el foco"), std::nullopt, false, false);
    const QImage image = renderOn(*bar, black);
    saveViewImage(image, QStringLiteral("TavrinSuggestionBar"), QStringLiteral("text-only"));
    // x = 8 is left of the symbol, which lies between 16 and 30, so the sample holds the fill
    // alone.
    EXPECT_TRUE(controltest::colourAt(image, {8, 24}, onGround(theme.windowCard(), black)));
    // The middle of the top edge, away from the rounded corners. The border is smoothed into the
    // fill there, hence the wide tolerance of 40.
    EXPECT_TRUE(controltest::colourAt(image, {240, 0}, toQColor(theme.neutrals.hairline), 40));
    // Glyph pixels cannot be predicted one by one, so the text area, and then the symbol's, is
    // searched for the colour.
    EXPECT_TRUE(showsColour(image, {42, 10, 80, 28}, toQColor(theme.textSecondary())));
    EXPECT_TRUE(showsColour(image, {16, 17, 14, 14}, toQColor(theme.textSecondary())));

    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    const QImage strong = renderOn(*bar, black);
    // The contrast theme differs from the first in its flag alone, so both lines can be looked up
    // in the original: the border gets stronger while the fill stays.
    EXPECT_TRUE(controltest::colourAt(strong, {240, 0}, toQColor(theme.neutrals.strongLine), 40));
    EXPECT_TRUE(controltest::colourAt(strong, {8, 24}, onGround(theme.windowCard(), black)));
}

TEST_F(TavrinSuggestionBarTests, MarkupShowsLiterallyInTheTextAndTheDismissTooltip) {
    const QString text = QStringLiteral("<b>Activa</b> el <img src=\"foco.png\">");
    // Built directly because make fixes the dismiss title. The empty lambda is still a callback,
    // so the dismiss button exists.
    auto* bar = new TavrinSuggestionBar(
        text, QStringLiteral("lightbulb"), std::nullopt, {}, QStringLiteral("<i>Descartar</i>"), [] {},
        &host);
    bar->resize(480, 48);
    EXPECT_EQ(bar->shownLines(), QStringList{text});
    // Qt tooltips take a string that looks like markup for rich text, so the comparison uses the
    // text as shown, not the raw property.
    EXPECT_EQ(toolTipAsShown(bar->dismissButton()->toolTip()), QStringLiteral("<i>Descartar</i>"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar->dismissButton())->text(QAccessible::Name),
              QStringLiteral("<i>Descartar</i>"));
    const QImage image = renderOn(*bar, black);
    saveViewImage(image, QStringLiteral("TavrinSuggestionBar"), QStringLiteral("markup"));
    const QColor ground = onGround(theme.windowCard(), black);
    // The text starts at x = 42. Ink beyond the width of the prefix with its tags proves that the
    // tags were drawn; read as markup, the line would be much shorter.
    EXPECT_GT(
        inkRightEdge(image, {42, 6, 400, 36}, ground),
        42 + textWidth(QStringLiteral("<b>Activa</b> el <img"), TavrinFont::font(TavrinTextStyle::body)));
}

} // namespace
