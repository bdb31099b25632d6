/*
 * Checks the surfaces and text pieces that panels are built from: cards, window cards, badges,
 * captions, empty states and the text block under them. Widgets take their theme, text scale and
 * notch or window context from the widget they sit in, so tests change those on the host or on a
 * place of their own and then look at size hints, geometry and rendered pixels. Hover effects run
 * on the fixture's loop, which advance moves by hand. Geometry is read after a resize, or after a
 * layout has been activated, because a new context alone does not promise new positions.
 */
#include "ButtonViewTestSupport.h"
#include "ControlTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

using namespace tavrin::testing;
using controltest::onGround;

// Text that Qt would take for markup: shown letter for letter, it is wider
// than the one word markup would leave.
const QString kMarkup = QStringLiteral("<b>Informe</b> <img src=\"x.png\">");

class TavrinSurfacesViewTests : public ButtonViewTest {
protected:
    TavrinSurfacesViewTests() {
        // Opaque fills so a sampled pixel shows a state's colour plainly.
        theme = opaqueTheme();
        // The three fills lean to blue, red and green in turn, so a sample cannot mistake one
        // state for another.
        theme.neutrals.card = {0.10, 0.12, 0.30, 1};
        theme.neutrals.windowCard = {0.30, 0.10, 0.12, 1};
        theme.neutrals.cardRaised = {0.12, 0.40, 0.14, 1};
        ViewEnvironment::setTheme(&host, theme);
    }

    // A content widget that draws nothing, of a fixed size.
    static QWidget* blank(QSize size) {
        auto* widget = new QWidget;
        // Without this the widget could cover the card's fill, which tests sample through it.
        widget->setAttribute(Qt::WA_TranslucentBackground);
        widget->setFixedSize(size);
        return widget;
    }

    static void enter(QWidget& widget) { hover(widget, true); }
    static void leave(QWidget& widget) { hover(widget, false); }

    // Time passes only as far as the test says, so a hover can be stopped partway without waiting.
    void advance(double seconds) { loop.advance(seconds); }

    // Measures the string letter by letter at text scale 1, tags included, as one unbroken line.
    static double literalWidth(const QString& text, const TavrinTextStyle& style) {
        return QFontMetricsF(TavrinFont::font(style)).horizontalAdvance(text);
    }

    TavrinTheme theme;
};

TEST_F(TavrinSurfacesViewTests, ACardIsItsContentPlusThePaddingOfItsContext) {
    TavrinCard notch(blank({100, 40}), std::nullopt, 14, false, false, &host);
    // No padding was given, so the context decides: 12 on each side in the notch (100 + 24 by 40 +
    // 24), and 16 in a window, as the next check shows after the context changes on the living
    // card.
    EXPECT_EQ(notch.sizeHint(), QSize(124, 64));
    ViewEnvironment::setIsWindow(&host, true);
    EXPECT_EQ(notch.sizeHint(), QSize(132, 72));

    // Padding 0: the content reaches the inside of the border, which stays
    // drawn over it.
    auto* filled = new QWidget;
    // Unlike blank, this content paints itself solid blue, so the pixels tell where it covers the
    // card and where the border covers it.
    filled->setFixedSize(100, 40);
    filled->setAutoFillBackground(true);
    QPalette palette = filled->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    filled->setPalette(palette);
    TavrinCard flush(filled, 0.0, 14, false, false, &host);
    flush.resize(flush.sizeHint());
    // A padding of 0.0 is a choice of the caller, distinct from std::nullopt, and leaves the
    // content the card's whole rectangle.
    EXPECT_EQ(flush.content()->geometry(), flush.rect());
    const QImage picture = renderWidget(flush);
    saveViewImage(picture, QStringLiteral("TavrinCard"), QStringLiteral("flush"));
    EXPECT_TRUE(colorsClose(colorAt(picture, {50, 20}), QColor(0, 0, 255), 2));
    // The edge is smoothed, so its pixel is a blend. Comparing distances asks which colour
    // prevails without needing an exact value.
    EXPECT_LT(controltest::colourDistance(colorAt(picture, {50, 0}), toQColor(theme.neutrals.hairline)),
              controltest::colourDistance(colorAt(picture, {50, 0}), QColor(0, 0, 255)));

    // Selecting grows the border inward: nothing moves or resizes.
    TavrinCard card(blank({80, 30}), 10.0, 14, false, false, &host);
    card.resize(card.sizeHint());
    const QRect before = card.content()->geometry();
    card.setSelected(true);
    // 80 + 2 * 10 by 30 + 2 * 10, the same as before the selection. If the deeper border took
    // room, cards in a grid would shift whenever one was selected.
    EXPECT_EQ(card.sizeHint(), QSize(100, 50));
    EXPECT_EQ(card.content()->geometry(), before);
}

TEST_F(TavrinSurfacesViewTests, CardColoursByContextSelectionAndHover) {
    struct Case {
        const char* state;
        bool isWindow, isSelected, hovered;
        TavrinRGB fill, border;
    };
    // Context and hover decide the fill, and selection decides the border. Contrast strengthens
    // the hairline of a card that is not selected, but the accent border of a selected one stays
    // as it is.
    const Case cases[] = {
        {"notch", false, false, false, theme.neutrals.card, theme.neutrals.hairline},
        {"window", true, false, false, theme.neutrals.windowCard, theme.neutrals.hairline},
        {"window-hovered", true, false, true, theme.neutrals.cardRaised, theme.neutrals.strongLine},
        {"window-selected", true, true, false, theme.neutrals.windowCard, theme.brandColors.accent},
        {"window-selected-hovered", true, true, true, theme.neutrals.cardRaised, theme.brandColors.accent},
        {"notch-selected", false, true, false, theme.neutrals.card, theme.brandColors.accent},
        {"notch-contrast", false, false, false, theme.neutrals.card, theme.neutrals.strongLine},
        {"notch-selected-contrast", false, true, false, theme.neutrals.card, theme.brandColors.accent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        QWidget place;
        TavrinTheme themed = theme;
        // The case name carries the contrast flag: a state has to end in "contrast" to get it, so
        // renaming a case can change what it tests.
        themed.increaseContrast = std::string_view(c.state).ends_with("contrast");
        ViewEnvironment::setTheme(&place, themed);
        ViewEnvironment::setIsWindow(&place, c.isWindow);
        // Interactive in each case, since a card that is not would ignore the hover.
        TavrinCard card(blank({120, 60}), std::nullopt, 14, c.isSelected, true, &place);
        card.resize(card.sizeHint());
        if (c.hovered) {
            enter(card);
            // Long enough for the hover to finish; a shorter step would sample a blend of the two
            // looks.
            advance(0.2);
        }
        const QImage picture = renderWidget(card);
        saveViewImage(picture, QStringLiteral("TavrinCard"), QString::fromLatin1(c.state));
        // The content draws nothing, so the centre shows the card's fill.
        EXPECT_TRUE(near(colorAt(picture, {card.width() / 2, card.height() / 2}), c.fill));
        // The middle of the top edge: the border, 2 deep when selected
        // (edges are smoothed, so the line shows mostly, not wholly).
        const QColor edge = colorAt(picture, {card.width() / 2, 0});
        const QColor second = colorAt(picture, {card.width() / 2, 1});
        EXPECT_LT(controltest::colourDistance(edge, toQColor(c.border)),
                  controltest::colourDistance(edge, toQColor(c.fill)));
        // An equality, so it works both ways: row 1 must be nearer the border colour when selected
        // and nearer the fill when not.
        EXPECT_EQ(controltest::colourDistance(second, toQColor(c.border)) <
                      controltest::colourDistance(second, toQColor(c.fill)),
                  c.isSelected);
        EXPECT_FALSE(card.frameClock().isTicking());
    }
}

TEST_F(TavrinSurfacesViewTests, OnlyAnInteractiveCardFollowsThePointerAndItsClockRestsAfterwards) {
    host.show();
    TavrinCard still(blank({60, 30}), 8.0, 14, false, false, &host);
    still.show();
    enter(still);
    // A card that is not interactive does not even record the pointer, so it has no hover to
    // animate and keeps its rest look.
    EXPECT_FALSE(still.isHovered());
    EXPECT_EQ(still.look(), TavrinCardStyle::look(theme, false, false, false));

    TavrinCard lifting(blank({60, 30}), 8.0, 14, false, true, &host);
    lifting.show();
    enter(lifting);
    EXPECT_TRUE(lifting.frameClock().isTicking());
    // A moment inside the animation: the amount has left 0 and not reached 1. The next 0.2 seconds
    // carry it past the end.
    advance(0.075);
    const double midway = lifting.hoverAmount();
    EXPECT_GT(midway, 0.3);
    EXPECT_LT(midway, 1);
    advance(0.2);
    EXPECT_EQ(lifting.look().fill, theme.neutrals.cardRaised);
    // A clock that kept ticking after the animation would wake the program for nothing, so it has
    // to stop at both ends, raised and at rest.
    EXPECT_FALSE(lifting.frameClock().isTicking());
    leave(lifting);
    advance(0.2);
    EXPECT_EQ(lifting.look(), TavrinCardStyle::look(theme, false, false, false));
    EXPECT_FALSE(lifting.frameClock().isTicking());

    // A hovered card that stops being interactive shows its rest look at once.
    enter(lifting);
    advance(0.2);
    // No time is advanced after this call: the rest look has to come at once, not through an
    // animation.
    lifting.setInteractive(false);
    EXPECT_EQ(lifting.look(), TavrinCardStyle::look(theme, false, false, false));
}

TEST_F(TavrinSurfacesViewTests, ACardPaintsItsSurfaceOncePerSizeAndLookWhateverRepaintsOnIt) {
    host.show();
    auto* content = blank({60, 30});
    TavrinCard card(content, 8.0, 14, false, false, &host);
    card.show();
    // The first paint waits in the event queue; without this the count would be read before
    // anything was drawn.
    QApplication::processEvents();
    const int painted = card.surfacePaintCount();
    ASSERT_EQ(painted, 2) << "the fill and the outline";

    // Qt merges pending updates of a widget, so events are processed inside the loop to get
    // separate repaints instead of a single one.
    for (int i = 0; i < 5; ++i) {
        content->update();
        QApplication::processEvents();
    }
    EXPECT_EQ(card.surfacePaintCount(), painted) << "a changing content copies the surface under it";
    // Rendering to an image asks for another paint at the same size and look. The surface must
    // still be visible in it, and the count after the next change shows that it was not painted
    // again for this.
    const QImage image = renderWidget(card);
    EXPECT_TRUE(
        colorsClose(colorAt(image, {card.width() / 2, card.height() / 2}), toQColor(theme.card()), 2));

    card.setSelected(true);
    QApplication::processEvents();
    // Selecting changes the border alone, so the count goes from 2 to 3.
    EXPECT_EQ(card.surfacePaintCount(), painted + 1) << "a new outline, the same fill";
    card.resize(card.width() + 10, card.height());
    QApplication::processEvents();
    // A new size makes both the fill and the outline stale, adding two more: 2 + 1 + 2 = 5.
    EXPECT_EQ(card.surfacePaintCount(), painted + 3);
}

TEST_F(TavrinSurfacesViewTests, AWindowCardSpansTheWidthWithItsItemsAtTheLeadingEdge) {
    host.resize(400, 200);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* narrow = blank({50, 20});
    // Items of different widths, both far narrower than the card, show that it neither stretches
    // nor centres them.
    auto* card = new TavrinWindowCard({narrow, blank({70, 20})});
    layout->addWidget(card);
    layout->addStretch();
    host.show();
    // Runs the layout now, so the geometry below does not depend on when Qt would get to it.
    layout->activate();
    EXPECT_EQ(card->width(), 400);
    EXPECT_EQ(narrow->mapTo(card, QPoint(0, 0)), QPoint(18, 18));
    EXPECT_EQ(card->card()->padding(), 18.0);
    // Padding, first item, the gap of 14, second item, padding: 90 in all.
    EXPECT_EQ(card->height(), 18 + 20 + 14 + 20 + 18);
    // In the notch it takes the notch fill; its padding stays 18.
    const QImage notch = renderWidget(*card);
    saveViewImage(notch, QStringLiteral("TavrinWindowCard"), QStringLiteral("notch"));
    // x = 300 is far to the right of the items, the wider of which ends at 18 + 70 = 88, so the
    // pixel is bare fill.
    EXPECT_TRUE(near(colorAt(notch, {300, 30}), theme.neutrals.card));
    // The same card changes context while it is shown. Unlike a plain card without a set padding,
    // it must not take another one, so the item stays at 18, 18.
    ViewEnvironment::setIsWindow(&host, true);
    layout->activate();
    const QImage window = renderWidget(*card);
    saveViewImage(window, QStringLiteral("TavrinWindowCard"), QStringLiteral("window"));
    EXPECT_TRUE(near(colorAt(window, {300, 30}), theme.neutrals.windowCard));
    EXPECT_EQ(narrow->mapTo(card, QPoint(0, 0)), QPoint(18, 18));
}

// Narrower than its items' preferred widths, a window card is as tall as
// its wrapped items, and each item gets the height its lines need there.
TEST_F(TavrinSurfacesViewTests, AWindowCardKeepsAWrappingItemWhole) {
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* note = new TavrinFootnote(
        QStringLiteral(
            "En una pantalla sin cámara en el borde las alas empiezan apagadas; enciéndelas aquí."),
        QStringLiteral("info.circle"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a Qt layout does not ask the widget for a height that depends on its width
    // and would give the note its preferred height, too little once it wraps.
    policy.setHeightForWidth(true);
    note->setSizePolicy(policy);
    auto* card = new TavrinWindowCard({blank({50, 20}), note});
    layout->addWidget(card);
    layout->addStretch();
    // Leaves the items 300 - 2 * 18 = 264 points, less than the note needs on one line.
    host.resize(300, 400);
    host.show();
    layout->activate();
    QCoreApplication::processEvents();
    // Guards the checks below: if the note fitted on one line, they would pass without testing any
    // wrapping.
    ASSERT_GT(note->heightForWidth(note->width()), note->sizeHint().height())
        << "the note wraps at this width";
    EXPECT_EQ(note->height(), note->heightForWidth(note->width()));
    // The fixed parts come to 70, and the rest is the height the note really got.
    EXPECT_EQ(card->height(), 18 + 20 + 14 + note->height() + 18);
}

// A text whose width rounded up is the width it is given stays on one
// line: the text layout would break its last letter off.
TEST_F(TavrinSurfacesViewTests, ATextGivenItsNaturalWidthKeepsOneLine) {
    for (const TavrinTextStyle& style : {TavrinTextStyle::body, TavrinTextStyle::bodyStrong,
                                         TavrinTextStyle::callout, TavrinTextStyle::headline}) {
        // Whether the rounding matters depends on the fraction a word's width leaves in a given
        // font, so twelve words in four styles give 48 chances to meet it.
        for (const char* word : {"Dark", "Light", "Liquid", "System", "Oscuro", "Claro", "Líquido", "Sistema",
                                 "Night", "Glass", "Auto", "Wide medium"}) {
            PlainTextBlock block(QString::fromUtf8(word), style, {}, &host);
            EXPECT_EQ(block.lines(block.naturalWidth()), QStringList{QString::fromUtf8(word)})
                << word << " at " << style.size;
            // 1000 is far more than these words need, so its height is that of a single line.
            // Measuring must agree with the line breaking checked above, or a layout would reserve
            // room for a second, empty line.
            EXPECT_EQ(block.heightForWidth(block.naturalWidth()), block.heightForWidth(1000)) << word;
        }
    }
}

TEST_F(TavrinSurfacesViewTests, EyebrowsStayOnOneLineAndFootnotesWrap) {
    const QString text = QStringLiteral("Uso reciente del procesador en las últimas horas");
    TavrinEyebrow eyebrow(text, std::nullopt, &host);
    eyebrow.resize(90, eyebrow.sizeHint().height());
    // Asking for 90, far less than the text needs, leads to a cut with an ellipsis instead of a
    // second line.
    const QStringList shown = eyebrow.lines(90);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().endsWith(QChar(0x2026)));
    // An eyebrow's height does not depend on its width, so a narrow column cannot make a header
    // grow.
    EXPECT_EQ(eyebrow.heightForWidth(90), eyebrow.heightForWidth(1000));
    saveViewImage(renderWidget(eyebrow), QStringLiteral("TavrinEyebrow"), QStringLiteral("truncated"));

    TavrinFootnote footnote(text, QStringLiteral("info.circle"), &host);
    // At 2000 the note has one line. More than twice that height at 90 means that it wraps to
    // several.
    EXPECT_GT(footnote.heightForWidth(90), 2 * footnote.heightForWidth(2000));
    footnote.resize(140, footnote.heightForWidth(140));
    saveViewImage(renderWidget(footnote), QStringLiteral("TavrinFootnote"), QStringLiteral("wrapped"));

    // Text scale 1.1: eyebrow 12.5 and footnote 13 points.
    ViewEnvironment::setTextScale(&host, 1.1);
    // Both captions already exist when the scale changes, so they have to update their fonts
    // themselves; the note's symbol grows along with its text.
    EXPECT_DOUBLE_EQ(eyebrow.font().pointSizeF(), TavrinFont::font(TavrinTextStyle::label, 1.1).pointSizeF());
    EXPECT_DOUBLE_EQ(footnote.textBlock()->font().pointSizeF(),
                     TavrinFont::font(TavrinTextStyle::callout, 1.1).pointSizeF());
    EXPECT_DOUBLE_EQ(footnote.symbol()->pointSize(), 13);
}

TEST_F(TavrinSurfacesViewTests, CaptionColoursFollowTheThemeUnlessTheCallerChose) {
    const TavrinRGB chosen{0.95, 0.3, 0.1, 1};
    TavrinEyebrow plain(QStringLiteral("AHORA"), std::nullopt, &host);
    // A colour given by the caller is fixed, while std::nullopt leaves the choice to the theme.
    TavrinEyebrow coloured(QStringLiteral("AHORA"), chosen, &host);
    TavrinFootnote footnote(QStringLiteral("Nota"), QStringLiteral("info.circle"), &host);
    EXPECT_EQ(plain.color(), theme.neutrals.textTertiary);
    EXPECT_EQ(footnote.textBlock()->color(), theme.neutrals.textTertiary);
    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    // Increased contrast moves captions up one step, from the tertiary to the secondary text
    // colour. The symbol moves with its text, and the caller's own colour does not change.
    EXPECT_EQ(plain.color(), theme.neutrals.textSecondary);
    EXPECT_EQ(footnote.textBlock()->color(), theme.neutrals.textSecondary);
    EXPECT_EQ(footnote.symbol()->color(), toQColor(theme.neutrals.textSecondary));
    EXPECT_EQ(coloured.color(), chosen);

    // A note that warns takes another role of the theme, and follows it too.
    footnote.setColorRole([](const TavrinTheme& t) { return t.warningText(); });
    EXPECT_EQ(footnote.textBlock()->color(), contrast.warningText());
    // The role is a function of the theme, not a stored colour, so the new theme yields a new
    // warning colour without setting the role again.
    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    EXPECT_EQ(footnote.textBlock()->color(), TavrinTheme::light().warningText());
    EXPECT_EQ(footnote.symbol()->color(), toQColor(TavrinTheme::light().warningText()));
}

TEST_F(TavrinSurfacesViewTests, TextThatLooksLikeMarkupShowsLiterally) {
    TavrinEyebrow eyebrow(kMarkup, std::nullopt, &host);
    TavrinBadge badge(kMarkup, TavrinBadge::Kind::neutral, std::nullopt, &host);
    TavrinEmptyState empty(QStringLiteral("tray"), kMarkup, kMarkup, nullptr, &host);
    TavrinFootnote footnote(kMarkup, QStringLiteral("info.circle"), &host);
    EXPECT_EQ(eyebrow.lines(1000), QStringList{kMarkup});
    EXPECT_EQ(empty.titleBlock()->lines(1000), QStringList{kMarkup});
    EXPECT_EQ(empty.messageBlock()->lines(1000), QStringList{kMarkup});
    EXPECT_EQ(footnote.textBlock()->lines(1000), QStringList{kMarkup});
    // shownText depends on the badge's width, so it needs its full size before the comparison.
    badge.resize(badge.sizeHint());
    EXPECT_EQ(badge.shownText(), kMarkup);

    // What reaches the screen is as wide as the brackets and quotes.
    eyebrow.resize(eyebrow.sizeHint());
    const QImage picture = renderWidget(eyebrow);
    saveViewImage(picture, QStringLiteral("TavrinEyebrow"), QStringLiteral("markup"));
    const double literal = literalWidth(kMarkup, TavrinTextStyle::label);
    // Ink is a little narrower than the measured advance, because glyphs leave blank space at
    // their sides; the 8 allows for that.
    EXPECT_GT(opaqueBounds(picture).width(), literal - 8);
    // Shows that the check above means something: the literal text is over twice as wide as the
    // one word, so a rendering that dropped the tags could not pass it.
    EXPECT_GT(literal, 2 * literalWidth(QStringLiteral("Informe"), TavrinTextStyle::label));
    const QImage badgePicture = renderWidget(badge);
    saveViewImage(badgePicture, QStringLiteral("TavrinBadge"), QStringLiteral("markup"));
    // 16 is the badge's horizontal padding, 8 on each side of the text.
    EXPECT_GE(badge.width(), literalWidth(kMarkup, TavrinBadgeStyle::textStyle) + 16);
}

TEST_F(TavrinSurfacesViewTests, BadgesAre18HighInEveryKindAndTakeTheirColours) {
    const TavrinRGB ground{1, 1, 1, 1};
    const struct {
        TavrinBadge::Kind kind;
        const char* name;
    } kinds[] = {{TavrinBadge::Kind::neutral, "neutral"}, {TavrinBadge::Kind::accent, "accent"},
                 {TavrinBadge::Kind::success, "success"}, {TavrinBadge::Kind::warning, "warning"},
                 {TavrinBadge::Kind::danger, "danger"},   {TavrinBadge::Kind::rest, "rest"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        TavrinBadge badge(QStringLiteral("Riesgo bajo"), k.kind, QStringLiteral("checkmark"), &host);
        EXPECT_EQ(badge.sizeHint().height(), 18);
        badge.resize(badge.sizeHint());
        // Rendered on white, and compared with the fill laid over the same white, so that a
        // translucent fill can be checked too.
        const QImage picture = controltest::renderOn(badge, ground);
        saveViewImage(picture, QStringLiteral("TavrinBadge"), QString::fromLatin1(k.name));
        const TavrinBadgeColors colors = TavrinBadgeStyle::colors(theme, k.kind);
        // Inside the capsule, left of the symbol.
        EXPECT_TRUE(controltest::colourAt(picture, {5, 9}, onGround(colors.fill, ground), 4));
    }

    TavrinBadge plain(QStringLiteral("3"), TavrinBadge::Kind::accent, std::nullopt, &host);
    const double text = std::ceil(literalWidth(QStringLiteral("3"), TavrinBadgeStyle::textStyle));
    // The text width is rounded up before the padding is added; rounding down could leave the text
    // a fraction short and cut it.
    EXPECT_EQ(plain.sizeHint(), QSize(static_cast<int>(text) + 16, 18));
    TavrinBadge withSymbol(QStringLiteral("3"), TavrinBadge::Kind::accent, QStringLiteral("flame.fill"),
                           &host);
    // A symbol adds 13 to the width, 9 and 4, and nothing to the height.
    EXPECT_EQ(withSymbol.sizeHint().width(), plain.sizeHint().width() + 9 + 4);

    ViewEnvironment::setTextScale(&host, 1.3);
    // Scaling the text widens the badge but leaves it 18 high, so badges keep rows at an even
    // height.
    EXPECT_EQ(plain.sizeHint().height(), 18);
    EXPECT_GT(plain.sizeHint().width(), static_cast<int>(text) + 16);
}

TEST_F(TavrinSurfacesViewTests, ABadgeDrawsALineBreakInItsTextAsASpaceOnItsOneLine) {
    const TavrinRGB ground{1, 1, 1, 1};
    TavrinBadge spaced(QStringLiteral("Uno Dos"), TavrinBadge::Kind::neutral, std::nullopt, &host);
    spaced.resize(spaced.sizeHint());
    const QImage expected = controltest::renderOn(spaced, ground);
    // A carriage return with its line feed counts as one break and gives one space, not two. The
    // Unicode line separator is included because Qt's text layout breaks lines on it as well.
    for (const QString& text :
         {QStringLiteral("Uno\nDos"), QStringLiteral("Uno\r\nDos"),
          QStringLiteral("Uno") + QChar(QChar::LineSeparator) + QStringLiteral("Dos")}) {
        SCOPED_TRACE(text.toStdString());
        TavrinBadge badge(text, TavrinBadge::Kind::neutral, std::nullopt, &host);
        EXPECT_EQ(badge.sizeHint(), spaced.sizeHint());
        badge.resize(badge.sizeHint());
        EXPECT_EQ(badge.shownText(), QStringLiteral("Uno Dos"));
        // No differing pixel means that the break leaves no trace: no stray glyph, no extra gap.
        EXPECT_EQ(differingPixels(controltest::renderOn(badge, ground), expected), 0);
        // The replacement affects what is drawn; the caller gets back the text it set.
        EXPECT_EQ(badge.text(), text);
    }
    TavrinBadge cut(QStringLiteral("Archivos\nde registro antiguos"), TavrinBadge::Kind::neutral,
                    std::nullopt, &host);
    // 20 narrower than it needs. The space has to be in place before the text is cut, so the kept
    // part reads across the former break.
    cut.resize(cut.sizeHint().width() - 20, 18);
    EXPECT_TRUE(cut.shownText().startsWith(QStringLiteral("Archivos de ")));
    EXPECT_TRUE(cut.shownText().endsWith(QChar(0x2026)));
}

TEST_F(TavrinSurfacesViewTests, ABadgeWithLessRoomCutsItsTextAndFollowsTheTheme) {
    TavrinBadge badge(QStringLiteral("Archivos de registro antiguos"), TavrinBadge::Kind::warning,
                      std::nullopt, &host);
    // A little above the smallest width the badge accepts, and still too little for the whole
    // text.
    badge.resize(badge.minimumSizeHint().width() + 40, 18);
    EXPECT_TRUE(badge.shownText().endsWith(QChar(0x2026)));
    // A minimum below the preferred width is what lets a layout squeeze the badge at all.
    EXPECT_LT(badge.minimumSizeHint().width(), badge.sizeHint().width());
    saveViewImage(renderWidget(badge), QStringLiteral("TavrinBadge"), QStringLiteral("truncated"));

    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    EXPECT_EQ(badge.colors(), TavrinBadgeStyle::colors(TavrinTheme::light(), TavrinBadge::Kind::warning));
}

TEST_F(TavrinSurfacesViewTests, AnEmptyStateKeepsTwoMessageLinesInTheNotchAndAllInTheWindow) {
    const QString message =
        QStringLiteral("Copia un texto o una imagen en cualquier aplicación y aparecerá aquí "
                       "para que puedas pegarlo de nuevo más tarde sin buscarlo otra vez.");
    // Each context gets its own place, because setting it on the shared host would affect both
    // widgets. This one never has the window flag set, which makes it the notch.
    QWidget notchPlace;
    ViewEnvironment::setTheme(&notchPlace, theme);
    auto* notch = new TavrinEmptyState(QStringLiteral("doc.on.clipboard"), QStringLiteral("Nada copiado"),
                                       message, nullptr, &notchPlace);
    notch->resize(200, 220);
    const QStringList notchLines = notch->messageBlock()->lines(200);
    // Stops the test here if the count is wrong, so that back() is not called on an empty list.
    ASSERT_EQ(notchLines.size(), 2);
    EXPECT_TRUE(notchLines.back().endsWith(QChar(0x2026)));
    saveViewImage(renderWidget(*notch), QStringLiteral("TavrinEmptyState"), QStringLiteral("notch"));

    QWidget windowPlace;
    ViewEnvironment::setTheme(&windowPlace, theme);
    ViewEnvironment::setIsWindow(&windowPlace, true);
    auto* window = new TavrinEmptyState(QStringLiteral("doc.on.clipboard"), QStringLiteral("Nada copiado"),
                                        message, nullptr, &windowPlace);
    window->resize(200, 220);
    // The same text at the same width, so the context alone explains the extra lines and the
    // missing ellipsis.
    EXPECT_GT(window->messageBlock()->lines(200).size(), 2);
    EXPECT_FALSE(window->messageBlock()->lines(200).back().endsWith(QChar(0x2026)));
    saveViewImage(renderWidget(*window), QStringLiteral("TavrinEmptyState"), QStringLiteral("window"));
    EXPECT_EQ(window->tile()->size(), QSize(40, 40));
}

TEST_F(TavrinSurfacesViewTests, AnEmptyStateSitsInTheMiddleWithItsActionBelowTheTexts) {
    // Created without a parent and handed to the empty state, which places it in its own
    // coordinates, so its geometry can be compared with the title's.
    auto* button = new TavrinSecondaryButton(QStringLiteral("Escanear"), {});
    TavrinEmptyState empty(QStringLiteral("sparkles"), QStringLiteral("Sin resultados"), std::nullopt, button,
                           &host);
    empty.resize(500, 400);
    host.show();
    empty.show();
    const QRect tile = empty.tile()->geometry();
    const QRect title = empty.titleBlock()->geometry();
    // No message was given, so there is no block for it, and the action follows the title directly
    // with the usual gap.
    EXPECT_EQ(empty.messageBlock(), nullptr);
    // QRect::center() rounds down: a tile 40 wide covers 230 to 269 and reports 249, which is 250
    // - 1, while an odd width has a true middle column at 250.
    EXPECT_EQ(tile.center().x(), 250 - 1 + (tile.width() % 2));
    // bottom() is the last row inside the tile, so + 1 gives the first row below it and 8 is the
    // gap.
    EXPECT_EQ(title.top(), tile.bottom() + 1 + 8);
    EXPECT_EQ(button->geometry().top(), title.bottom() + 1 + 8);
    // Centred vertically: as much room above the tile as below the action.
    EXPECT_NEAR(tile.top(), 400 - (button->geometry().bottom() + 1), 1);
    // A minimum of zero lets the container be any size; an empty state must not force its panel to
    // grow.
    EXPECT_EQ(empty.minimumSizeHint(), QSize(0, 0));
    const QImage picture = renderWidget(empty);
    saveViewImage(picture, QStringLiteral("TavrinEmptyState"), QStringLiteral("action"));
    // No background of its own.
    EXPECT_EQ(colorAt(picture, {5, 5}).alpha(), 0);
}

TEST_F(TavrinSurfacesViewTests, ALongTitleWrapsCentredInANarrowContainer) {
    TavrinEmptyState empty(QStringLiteral("tray"),
                           QStringLiteral("La bandeja está vacía y no hay archivos recientes que mostrar"),
                           std::nullopt, nullptr, &host);
    empty.resize(150, 300);
    host.show();
    empty.show();
    // At least three lines: the two-line limit for the message in the notch does not hold for the
    // title.
    EXPECT_GE(empty.titleBlock()->lines(150).size(), 3);
    // The block stays inside the container, so centring it cannot push its ends out of view.
    EXPECT_LE(empty.titleBlock()->width(), 150);
    EXPECT_EQ(empty.titleBlock()->alignment(), Qt::AlignHCenter);
}

TEST_F(TavrinSurfacesViewTests, LineSpacingGoesBetweenLinesOnly) {
    PlainTextBlock text(QStringLiteral("One two three four five six seven eight nine ten eleven twelve"),
                        TavrinTextStyle::body, {}, &host);
    // Line heights are rounded up to whole points one by one, so the total is a multiple of this
    // and not a rounded sum.
    const int line = static_cast<int>(std::ceil(QFontMetricsF(text.font()).height()));
    // Counted before the spacing is set; spacing changes the height but not where the lines break.
    const int lines = static_cast<int>(text.lines(120).size());
    ASSERT_GE(lines, 3);
    text.setLineSpacing(3);
    // Four lines of 16, for example, would give 4 * 16 + 3 * 3 = 73, with nothing added above the
    // first or below the last.
    EXPECT_EQ(text.heightForWidth(120), lines * line + (lines - 1) * 3);
    // One line has no gap to add.
    EXPECT_EQ(text.heightForWidth(text.naturalWidth()), line);
}

TEST_F(TavrinSurfacesViewTests, ACappedTextIsMeasuredAtItsCapInALayout) {
    // Centred under a cap, as the notch's idle hero sets its hint: the
    // layout offers its whole width, the block takes only the cap.
    QWidget column(&host);
    auto* stack = new QVBoxLayout(&column);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* text =
        new PlainTextBlock(QStringLiteral("The notch follows whatever plays on this computer, from any "
                                          "player or browser tab you use."),
                           TavrinTextStyle::body, {}, &column);
    text->setMaximumWidth(200);
    stack->addWidget(text, 0, Qt::AlignHCenter);
    const int natural = text->naturalWidth();
    // The cap has to be tighter than the text, or it would have no effect and the checks below
    // would prove nothing.
    ASSERT_GT(natural, 200);
    // Wide enough for the text on one line, so only the cap can make it wrap.
    column.resize(natural + 50, 400);
    host.show();
    column.show();
    stack->activate();
    EXPECT_EQ(text->width(), 200);
    EXPECT_GE(text->height(), text->heightForWidth(200));
    // The layout asks for the height at the width it offers. Answering for that width would give
    // one line, and the text, wrapped at 200, would lose its remaining lines.
    EXPECT_EQ(text->heightForWidth(natural + 50), text->heightForWidth(200));
}

} // namespace
